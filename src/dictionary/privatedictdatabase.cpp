/*
 * Lends the document's category list to the private dictionary for a while, and copies single
 * records into that dictionary. LoadCategories and RestoreCategories form a pair around the saved
 * list and selection; AddRecord opens and closes the file by itself and needs only the private
 * path.
 */
#include "privatedictdatabase.h"

#include "dictcontext.h"
#include "soundlookupstate.h"
#include "soundpack.h"

CPrivateDictDatabase::CPrivateDictDatabase(CDictContext& context) : CDictDatabase(context) {
    m_secondary = true;
}

bool CPrivateDictDatabase::LoadCategories() {
    // Saved before Open, which replaces the list. A second call without RestoreCategories in
    // between would save the private names over the document's own.
    m_savedCategories = context().categories;
    m_savedSelectedCategory = context().selectedCategory;
    m_privateUtf16 = false;
    if (m_privatePath.isEmpty() || !Open(m_privatePath, OpenMode::ReadOnly)) {
        // The document's own names would mean nothing in the private dictionary.
        context().ResetCategories();
        context().selectedCategory = 0;
        return false;
    }
    m_privateUtf16 = IsUtf16();
    CloseWithoutFlush();
    return true;
}

// Needed after a failed LoadCategories too, since that has reset the list. Without an earlier load
// it would leave the document an empty list.
void CPrivateDictDatabase::RestoreCategories() {
    context().categories = m_savedCategories;
    context().selectedCategory = m_savedSelectedCategory;
}

bool CPrivateDictDatabase::AddRecord(const CDictRecord& source, const QString& studiedPath,
                                     int recordIndex) {
    if (!Open(m_privatePath)) {
        Close();
        return false;
    }
    record.Clear();
    record.field1 = source.field1;
    record.field2 = source.field2;
    record.field3 = source.field3;
    record.category = source.category;
    SanitizeRecord();
    const QString word = record.field1;
    const bool appended = AppendRecord();
    CloseWithoutFlush();
    if (!appended)
        return false;

    // Link the word's own sound, looked up afresh, rather than whatever sound the
    // study screen found last: that one may belong to another record.
    const QString studiedCompanion = Companion(studiedPath, "snd");
    CSoundLookupState state;
    CSoundPack::LookUpAndPlay(studiedCompanion, CSoundPack::Field::Word, word, context().fields[0],
                              recordIndex, 0, nullptr, true, state);
    if (state.found)
        CSoundPack::AddLinkEntry(Companion(m_privatePath, "snd"),
                                 CSoundPack::PackPathFor(studiedCompanion, CSoundPack::Field::Word),
                                 state, context().prompter());
    // The result tells only that the record was appended; a missing sound does not change it.
    return true;
}
