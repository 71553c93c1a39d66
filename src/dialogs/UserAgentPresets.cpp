/*
 * Supplies the fixed user-agent rows, the default agent and the rule for choosing an empty row.
 * The empty strings in Rows are real rows that can be chosen, which is why TextAfterChoice has to
 * replace them.
 */
#include "dialogs/UserAgentPresets.h"

namespace UserAgentPresets {

QStringList Rows()
{
    return {
        QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.5; Windows 95)"),
        QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)"),
        QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 5.0)"),
        QStringLiteral("Opera/5.12 (Windows 98; U)"),
        QString(),
        QStringLiteral("Wget/1.7"),
        QStringLiteral("eCatch/3.0"),
        QStringLiteral("Gulliver/1.3"),
        QStringLiteral("Mozilla/3.0"),
        QStringLiteral("Mozilla/4.0"),
        QString(),
        QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.0; Linux) Opera 5.0 [en]"),
        QStringLiteral("Mozilla/4.72 [en] (X11; U; Linux 2.2.18 i686)"),
        QStringLiteral("Mozilla (X11; I; Linux 2.0.32 i586)"),
        QStringLiteral("Opera/5.0 (Linux 2.2.15-4mdk i586; U) [en]"),
        QString(),
        QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)"),
        QStringLiteral("Mozilla/4.5 (Macintosh; I; PPC)"),
        QStringLiteral("iCab/2.5.3 (Macintosh; I; PPC)"),
        QStringLiteral("Lynx/2.8 (Macintosh; I; PPC)"),
    };
}

QString FactoryAgent()
{
    // The same text as row 16 of Rows, counted from 0; a change to one doesn't reach the other.
    return QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)");
}

QString TextAfterChoice(const QString& chosenText, int chosenRow)
{
    // Choosing row 4, an empty one, gives the first preset; with a negative row an empty text
    // stays empty.
    if (chosenText.isEmpty() && chosenRow >= 0)
        return Rows().constFirst();
    return chosenText;
}

} // namespace UserAgentPresets
