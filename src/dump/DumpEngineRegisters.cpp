// The seen-address and e-mail registers: each question records a text the
// first time and answers "duplicate" every later time, letter case ignored.

#include "dump/DumpEngine.h"

#include "crawler/moMailTools.h"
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
    return moMailTools::Mail_IsValidAddress(address);
}
