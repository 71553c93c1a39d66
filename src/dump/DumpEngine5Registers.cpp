// The seen-address and e-mail registers: each question records a text the
// first time and answers "duplicate" every later time. An address is
// registered as it is sent, only its host's letter case ignored
// (SeenAddressKey); an e-mail address with its letter case ignored.

#include "dump/DumpEngine.h"

#include "common/TextHelpers.h"
#include "pagework/AddressKey.h"
#include "pagework/moMailTools.h"
#include "platform/Faults.h"

namespace {

// The e-mail register's key: the text case-folded. Most addresses are
// lower-case ASCII, which folding leaves as it is: they are taken without
// the pass.
QString foldedKey(const QString& text)
{
    return FoldsToItself(text) ? text : text.toCaseFolded();
}

// Check-and-insert: true when the register held the text already.
bool checkAndInsert(QHash<QString, QString>& reg, const QString& text)
{
    const QString key = foldedKey(text);
    if (reg.contains(key))
        return true;
    reg.insert(key, text);
    return false;
}

} // namespace

// An address met again nearer the start address than before counts as new
// again when a depth limit is set and the nearer depth is inside it: its page
// must be followed as far as that depth allows, whichever worker happened to
// reach it first. A row not yet claimed simply takes the smaller depth; a
// row already claimed or done is queued once more at it.
bool DumpEngine::InterfaceHandler_isURLDuplicate(Sender, const QString& url, qint64 depth)
{
    const QString key = links::SeenAddressKey(url);
    const auto found = m_addressBase.find(key);
    if (found == m_addressBase.end()) {
        m_addressBase.insert(key, SeenAddress{depth, -1});
        return false;
    }
    const qint64 limit = m_settings.Prefs_DepthLevel;
    const bool limited = limit > 0 && limit < kNoDepthLimit;
    if (!limited || depth >= found->depth || depth >= limit)
        return true;
    found->depth = depth;
    const qint64 row = found->row;
    if (row >= 0 && row < m_queue.Count() && m_queue.Owner(row).IsFree()) {
        m_queue.SetDepth(row, depth);
        return true;
    }
    found->row = -1;
    return false;
}

void DumpEngine::rememberRow(const QString& url, qint64 row)
{
    // The workers ask about addresses without their scheme.
    const auto found = m_addressBase.find(links::SeenAddressKey(links::WithoutScheme(url)));
    if (found != m_addressBase.end() && found->row < 0)
        found->row = row;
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
