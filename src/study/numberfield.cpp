/*
 * Restricts line edits to digits and reads them back with a range check, reporting a refused value
 * through the prompter.
 */
#include "numberfield.h"

#include "prompter.h"
#include "stringtable.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void CNumberField::DigitsOnly(QLineEdit* edit, int maxDigits) {
    // The edit is the validator's parent and deletes it with itself.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), edit));
    edit->setMaxLength(maxDigits);
}

QString CNumberField::RangeText(const CStringTable& strings, int low, int high) {
    return strings.Text(kRangeMessage).arg(low).arg(high);
}

bool CNumberField::Take(QLineEdit* edit, int low, int high, const CStringTable& strings,
                        CPrompter& prompter, int& value) {
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int fails the range check instead of
    // wrapping.
    const qlonglong number = edit->text().trimmed().toLongLong(&ok);
    if (ok && number >= low && number <= high) {
        value = int(number);
        return true;
    }
    prompter.Message(RangeText(strings, low, high));
    edit->setFocus();
    edit->selectAll();
    return false;
}
