/*
 * Holds the field languages, category names, message texts and clock that dictionary code shares.
 * Null strings or clock are replaced by built-in ones, while without a prompter messages are
 * dropped.
 */
#include "dictcontext.h"

#include "clock.h"
#include "prompter.h"
#include "stringtable.h"

namespace {
const CSystemClock& SystemClock()
{
    static const CSystemClock clock;
    return clock;
}
} // namespace

CDictContext::CDictContext(CPrompter* prompter, const CStringTable* strings, const CClock* clock)
    : m_prompter(prompter), m_strings(strings ? strings : &CStringTable::English()),
      m_clock(clock ? clock : &SystemClock())
{
    // Reads m_strings, so it has to run after that is set.
    ResetCategories();
}

void CDictContext::SetLanguages(int language1, int language2, int language3)
{
    fields[0].SetLanguage(language1, m_prompter);
    fields[1].SetLanguage(language2, m_prompter);
    fields[2].SetLanguage(language3, m_prompter);
}

void CDictContext::ResetCategories()
{
    // The single entry takes index 0; named categories follow from 1.
    categories = QStringList{m_strings->Text(65062)};
}

void CDictContext::ReportNoMemory(const char* marker) const
{
    Message(m_strings->Text(65043) + QLatin1Char(' ') + QString::fromLatin1(marker));
}

void CDictContext::Message(const QString& text) const
{
    if (m_prompter)
        m_prompter->Message(text);
}
