// The seen-address and e-mail registers: each question records a text the
// first time and answers "duplicate" every later time, letter case ignored.

#include "dump/DumpEngine.h"

#include "platform/Faults.h"

namespace {

// Check-and-insert: true when the register held the text already.
bool checkAndInsert(QHash<QString, QString>& reg, const QString& text)
{
    const QString key = text.toCaseFolded();
    if (reg.contains(key))
        return true;
    reg.insert(key, text);
    return false;
}

// Characters no part of an address may hold.
const QString& forbiddenEverywhere()
{
    static const QString chars = QStringLiteral("|\"\u00B7()\u00BF\u00A1[]\u00A8,;:\u2420*<>\\`~");
    return chars;
}

// Characters the part after the "@" may not hold besides those.
const QString& forbiddenInDomain()
{
    static const QString chars = QStringLiteral("!#$%&+/=?^_{}~@'");
    return chars;
}

bool holdsAny(const QString& text, const QString& chars)
{
    for (QChar c : text)
        if (chars.contains(c))
            return true;
    return false;
}

} // namespace

bool DumpEngine::InterfaceHandler_isURLDuplicate(Sender, const QString& url)
{
    return checkAndInsert(m_addressBase, url);
}

bool DumpEngine::InterfaceHandler_isEmailDuplicate(Sender, const QString& address, const QString&, const QString&)
{
    return Mail_Duplicate(address);
}

bool DumpEngine::InterfaceHandler_isEmailValid(Sender, const QString& address, const QString&, const QString&, qint64)
{
    return Mail_IsValidAddress(address);
}

void DumpEngine::Mail_Init()
{
    try {
        m_emailBase.clear();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] Mail_Init (method)"), fault);
    }
}

bool DumpEngine::Mail_Duplicate(const QString& address)
{
    try {
        return checkAndInsert(m_emailBase, address);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] Mail_Duplicate (method)"), fault);
        return false;
    }
}

bool DumpEngine::Mail_IsValidAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0 || !address.contains(QLatin1Char('.')) || address.contains(QStringLiteral("@.")))
        return false;
    if (address.endsWith(QLatin1Char('.')) || address.startsWith(QLatin1Char('@')) || address.endsWith(QLatin1Char('@')))
        return false;
    if (address.count(QLatin1Char('@')) > 1)
        return false;
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (!domain.contains(QLatin1Char('.')))
        return false;
    if (holdsAny(local, forbiddenEverywhere()))
        return false;
    if (holdsAny(domain, forbiddenEverywhere()) || holdsAny(domain, forbiddenInDomain()))
        return false;
    const QString topLevel = address.mid(address.lastIndexOf(QLatin1Char('.')) + 1);
    if (topLevel.size() < 2)
        return false;
    if (holdsAny(topLevel, forbiddenEverywhere() + forbiddenInDomain() + QStringLiteral("-.")))
        return false;
    return true;
}
