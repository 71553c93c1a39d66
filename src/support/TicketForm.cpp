/*
 * Supplies the pieces of a support ticket: the category list, the check before sending, the system
 * description and the final field list. The form is expected to fill a TicketEntry with a
 * category's tag as severity and a SystemNameFor text as system; TicketFormFields adds the product
 * data, fixed values and token without checking the entry again.
 */
#include "support/TicketForm.h"

#include "shell/AppBase.h"

#ifndef QUARROW_HELPDESK_TOKEN
#define QUARROW_HELPDESK_TOKEN "helpdesk-token-placeholder"
#endif

const std::vector<TicketCategory>& TicketCategories()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A tag cannot be worked out from the menu position, as index 6 carries number 8, and
    // kDefaultTicketCategory depends on this order.
    static const std::vector<TicketCategory> categories = {
        {QStringLiteral("Incorrect Functionnality (Bug Report)"), QStringLiteral("1;Bug Report")},
        {QStringLiteral("Troubles with setup"), QStringLiteral("2;Setup troubles")},
        {QStringLiteral("Feature Request"), QStringLiteral("3;Feature Request")},
        {QStringLiteral("Feedback"), QStringLiteral("4;Feedback")},
        {QStringLiteral("Crash"), QStringLiteral("5;Crash")},
        {QStringLiteral("Cosmetic"), QStringLiteral("6;Cosmetic")},
        {QStringLiteral("Miscellaneous"), QStringLiteral("8;Miscellaneous")},
    };
    return categories;
}

bool TicketCanBeSent(int categoryIndex, const QString& name, const QString& email, const QString& subject,
                     const QString& message)
{
    if (categoryIndex < 0)
        return false;
    for (const QString* text : {&name, &email, &subject, &message}) {
        // Trimming serves this test alone; the caller's text is not changed.
        if (text->trimmed().isEmpty())
            return false;
    }
    return true;
}

QString SystemNameFor(const QString& versionText)
{
    QString shortForm = versionText;
    const QString windows = QStringLiteral("Windows ");
    const qsizetype at = shortForm.indexOf(windows, 0, Qt::CaseInsensitive);
    if (at >= 0)
        shortForm.replace(at, windows.size(), QStringLiteral("win"));
    // "Windows 11 Pro" gives "win11 pro;MS Windows 11 Pro". A text without "Windows " is only put
    // in lower case for the first half.
    return shortForm.toLower() + QStringLiteral(";MS ") + versionText;
}

QString HelpDeskToken()
{
    return QStringLiteral(QUARROW_HELPDESK_TOKEN);
}

FormFields TicketFormFields(const TicketEntry& entry)
{
    return {
        {QStringLiteral("name"), entry.name},
        {QStringLiteral("email"), entry.email},
        {QStringLiteral("product"), AppBase::ProductSKU() + QLatin1Char(';') + AppBase::ProductName()},
        {QStringLiteral("version"), AppBase::VersionText()},
        {QStringLiteral("system"), entry.system},
        {QStringLiteral("severity"), entry.severity},
        {QStringLiteral("subject"), entry.subject},
        {QStringLiteral("message"), entry.message},
        {QStringLiteral("priority"), QStringLiteral("Normal")},
        {QStringLiteral("submit"), QStringLiteral("submit")},
        {QStringLiteral("token"), HelpDeskToken()},
    };
}
