// A worker's life cycle (construction, release, dropping a request) and
// the helpers every step of a row uses: the bridge, the debug trace and
// fault log, the labels of its texts, and the current address taken apart.
// The steps of a row follow in file order: HTTP_Socket1Claim.cpp to
// HTTP_Socket6Report.cpp.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QFile>

// HasMain() comes first because Main() is used only once the application object is known to exist.
bool HTTP_Socket::tracing()
{
    return HasMain() && Main().Prefs_LogDebugInfo == 1;
}

void HTTP_Socket::trace(const QString& place, const QString& text) const
{
    if (tracing())
        Main().Log_DebugInfo(place, text, id);
}

void HTTP_Socket::logFault(const QString& place, const std::exception& fault) const
{
    if (!HasMain())
        return;
    // The program's own faults carry their text as a QString; any other exception has only the
    // bytes of what(), read in the local encoding.
    const auto* known = dynamic_cast<const platform::RuntimeFault*>(&fault);
    Main().Log_Exception(place, known ? known->FaultText() : QString::fromLocal8Bit(fault.what()));
}

QString HTTP_Socket::TwoDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The label is built once and kept until id changes. m_labelId starts at -1, so worker 0 also
// builds its label on the first call.
const QString& HTTP_Socket::statusLabel() const
{
    if (m_labelId != id) {
        m_statusLabel = QLatin1Char('[') + TwoDigits(id) + QStringLiteral("] ");
        m_labelId = id;
    }
    return m_statusLabel;
}

HTTP_Socket::HTTP_Socket(const QString& startURL, qint64 number, HTTP_InterfaceHandler& handler)
{
    trace(QStringLiteral("HTTP_Socket.Constructor"), QStringLiteral("IN"));
    try {
        isConnected = false;
        isLocked = false;
        isCancelled = false;
        id = number;
        QueueIndex = 0;
        InterfaceHandler = &handler;
        StartingURL = startURL;
        Prefs_Download_Path = Multilingua::kDownloadsFolder();

        // Link_Resolve fills the Current... fields, which every later row overwrites. The start
        // host and port are therefore copied right here, and both referers are built from the same
        // parts.
        Link_Resolve(StartingURL);
        StartingHost = CurrentHost;
        StartingPort = CurrentPort;
        CurrentReferer = CurrentProtocol + CurrentHost + CurrentURL + CurrentPath;
        LinkReferer = CurrentReferer;

        HTTPTimeOut = std::make_unique<HTTP_TimeOut>(this);
        File_ModificationDate = QDateTime::currentDateTime();

        // A new pool starts a new dump: worker 0 clears what the dump shares.
        HTTP_SocketShared::Attach(&handler, id == 0);
        // Set only after Attach has returned, so that the destructor detaches just what was
        // attached, even when a fault ended the constructor early.
        m_sharedAttached = true;

        connect(this, &HttpClient::HeadersReceived, this, [this](int status) { Event_HeadersReceived(status); });
        connect(this, &HttpClient::ContentReceived, this,
                [this](const QString& url, int status, const QByteArray& content) {
                    Event_ContentReceived(url, status, content);
                });
        connect(this, &HttpClient::Error, this, [this](int number) { Event_Error(number); });
        connect(this, &HttpClient::SendingProgressed, this,
                [this](qint64 sent, qint64 left) { Event_SendingProgressed(sent, left); });
        connect(this, &HttpClient::ReceivingProgressed, this,
                [this](qint64 received, qint64 total) { Event_ReceivingProgressed(received, total); });
        // The client needs an answer back from this one, so it is a callable with a return value
        // and not a signal like the others.
        AuthenticationRequested = [this](const QString& realm, QString& name, QString& password) {
            return Event_AuthenticationRequested(realm, name, password);
        };

        // Runs with the settings as they stand during construction. The request method is worked
        // out here and does not follow a later change of Prefs_HeadBeforeGet until Init is called
        // again.
        Init();
    } catch (const platform::RuntimeFault& fault) {
        // A RuntimeFault is logged and goes no further: the worker then exists with whatever was
        // set up before the fault. Exceptions of other types leave the constructor.
        logFault(QStringLiteral("[HTTP_Socket] HTTP_Socket (Method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Constructor"), QStringLiteral("OUT"));
}

HTTP_Socket::~HTTP_Socket()
{
    trace(QStringLiteral("HTTP_Socket.Destructor"), QStringLiteral("IN"));
    // The timer is missing when the constructor ended before creating it.
    if (HTTPTimeOut)
        HTTPTimeOut->stop();
    isConnected = false;
    isLocked = false;
    // The request and page work are dropped while the shared data is still attached; Detach
    // follows, and needs the bridge pointer to be valid still.
    Disconnect();
    if (m_sharedAttached)
        HTTP_SocketShared::Detach(InterfaceHandler);
    trace(QStringLiteral("HTTP_Socket.Destructor"), QStringLiteral("OUT"));
}

void HTTP_Socket::Init()
{
    CurrentCommand = Prefs_HeadBeforeGet == 1 ? QStringLiteral("HEAD") : QStringLiteral("GET");
}

// Page work and the look at the local file are closed before the client drops the request. Calling
// it with nothing under way is harmless to the worker's own fields, since each ticket is tested
// first.
void HTTP_Socket::Disconnect()
{
    if (m_pageTicket) {
        // The ticket is shared, so giving up this reference alone need not end it; Close() comes
        // first.
        m_pageTicket->Close();
        m_pageTicket.reset();
    }
    dropLook();
    // Otherwise the next response could be read as the rest of a file whose head was already
    // taken.
    m_headTaken = false;
    cHTTPSocket::Disconnect();
}

void HTTP_Socket::dropLook()
{
    if (m_lookTicket) {
        m_lookTicket->Close();
        m_lookTicket.reset();
    }
    // The spool file is removed here only together with a held body. Without one, m_spooledBody
    // and its file are left untouched.
    if (m_heldBody) {
        m_heldBody.reset();
        discardSpooledBody();
    }
}

// The name and size are cleared even if the file cannot be removed, so a second call does nothing.
void HTTP_Socket::discardSpooledBody()
{
    if (!m_spooledBody.isEmpty())
        QFile::remove(m_spooledBody);
    m_spooledBody.clear();
    m_spooledSize = 0;
}

void HTTP_Socket::StopTimeOut()
{
    if (HTTPTimeOut)
        HTTPTimeOut->stop();
}

HTTP_InterfaceHandler& HTTP_Socket::Bridge() const
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return *InterfaceHandler;
}

QString HTTP_Socket::RequestAddress() const
{
    QString address = kRequestScheme + CurrentHost;
    if (CurrentPort > 0)
        address += QLatin1Char(':') + QString::number(CurrentPort);
    return address + CurrentURL + CurrentPath;
}

QString HTTP_Socket::LocalPath() const
{
    return links::HostWithPort(CurrentHost, CurrentPort) + CurrentURL + CurrentPath;
}

QString HTTP_Socket::SeenKey() const
{
    QString key = CurrentHost;
    if (CurrentPort > 0)
        key += QLatin1Char(':') + QString::number(CurrentPort);
    key += CurrentURL + CurrentPath;
    // Doubled slashes are folded so that "example.com/a//b.html" and "example.com/a/b.html" share
    // one key. The query is folded too, so the key serves for comparison and not as an address to
    // fetch.
    key.replace(QLatin1String("//"), QLatin1String("/"));
    return key;
}

void HTTP_Socket::Link_Resolve(const QString& address)
{
    try {
        // The address is taken apart into a local first. If that throws, the fields still hold the
        // previous address; the fault is logged and the caller is not told.
        const links::AddressParts parts = links::ResolveAddress(address);
        // Every address is fetched over HTTPS, whatever scheme it is written
        // with: the worker shows, logs and passes on the scheme it uses.
        CurrentProtocol = kRequestScheme;
        CurrentHost = parts.host;
        CurrentPort = parts.port;
        CurrentURL = parts.folder;
        CurrentPath = parts.file;
        Session_URL = parts.session;
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Resolve (method)"), fault);
    }
}

// The question also records the address, so asking twice about a new one can give different
// answers. With no handler attached to the bridge the answer is false, and the address counts as
// new.
bool HTTP_Socket::Link_isDuplicate(const QString& address, qint64 depth)
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return InterfaceHandler->Send_isURLDuplicate(address, depth);
}
