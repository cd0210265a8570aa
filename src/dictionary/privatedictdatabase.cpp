#include "privatedictdatabase.h"

#include "dictcontext.h"

CPrivateDictDatabase::CPrivateDictDatabase(CDictContext& context) : CDictDatabase(context)
{
    m_secondary = true;
}

void CPrivateDictDatabase::LoadCategories()
{
    m_savedCategories = context().categories;
    if (Open(m_privatePath))
        Close();
}

void CPrivateDictDatabase::RestoreCategories()
{
    context().categories = m_savedCategories;
}
