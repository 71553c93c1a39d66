#pragma once
// One worker connection of a dump window. A worker claims the next free row
// of its window's queue, fetches the row's address, judges and reads the
// response, hands a complete page to link processing, saves the file,
// reports the row and claims the next one, until no row is left.
//
// A worker reaches its window only through the event bridge it is given.
// The worker itself (requests, responses, queue and window calls) runs on
// the window's thread; the work on a received page (decoding, link finding,
// re-linking, saving) runs on the page pool (PagePool) and its result comes
// back to the window's thread. The window must release a worker with
// deleteLater(): a worker's last report (Finish) can lead the window to drop
// its pool while the worker's method is still on the stack.
//
// With the header phase on, each row is requested once: the response is
// judged by its head as soon as the head arrives; a file that is taken goes
// on arriving on the same response, one that is refused is aborted. The
// look at the local file that judgement needs runs on the page pool too; a
// body arriving meanwhile waits for the judgement.
//
// Files, in the order a row takes them: HTTP_Socket.cpp (life cycle and the
// helpers every step uses), HTTP_Socket1Claim.cpp (claiming a row),
// HTTP_Socket2Request.cpp (the request), HTTP_Socket3Head.cpp (the response
// arriving; the header phase), HTTP_Socket4Response.cpp (the whole response
// judged: status codes, redirects, errors, time-outs, credentials),
// HTTP_Socket5PageWork.cpp (the page work and what it found: links, e-mail
// addresses), HTTP_Socket6Report.cpp (progress, the row done, the end);
// besides them HTTP_SocketHeadReader.cpp (reading a head) and
// HTTP_SocketLogs.cpp (the dated logs).

#include "common/StringTable.h"
#include "crawler/DumpWorker.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/PagePool.h"
#include "crawler/cHTTPSocket.h"
#include "pagework/PageWork.h"

#include <QByteArray>
#include <QDateTime>
#include <QNetworkProxy>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class HTTP_TimeOut;

class HTTP_Socket : public cHTTPSocket, public DumpWorker {
    Q_OBJECT
public:
    HTTP_Socket(const QString& startURL, qint64 number, HTTP_InterfaceHandler& handler);
    ~HTTP_Socket() override;

    // The settings (Prefs_...), id, QueueIndex, isConnected, isLocked,
    // isCancelled, CurrentReferer and FetchStartAddress come from DumpWorker.

    // ---- Current address ------------------------------------------------------
    QString StartingHost; // the start address's host (link rules and credentials keep to it)
    // Link_Resolve sets the protocol, host, folder and file.
    QString CurrentProtocol; // the scheme the current address is fetched with: "https://"
    QString CurrentHost;
    QString CurrentURL;  // folder, begins and ends with "/"
    QString CurrentPath; // file part, query included
    QString LinkReferer; // the current address, as the referer of what its page links to
    // The link depth of the row being fetched (its queue row carries it):
    // 0 for the start address, one more per page followed.
    qint64 CurrentDepthLevel = 0;

    // ---- Request and response state ----------------------------------------
    QString CurrentCommand; // "HEAD" while the header phase is to judge the response's head, else "GET"
    QByteArray HTTP_Buffer; // the head of the response being read (see processReceived)
    qint64 HTTP_Status_Code = 0;
    QString CurrentContentHeader;
    // Bodies larger than this go to a temporary file in the download folder.
    qint64 SpoolLimit = kDefaultSpoolLimit;
    // Retries of the current row after connection errors (22, 102, 103, 104,
    // above 1000); starts again from 0 when a row is reported.
    qint64 ErrorRetryCount = 0;

    std::unique_ptr<HTTP_TimeOut> HTTPTimeOut;

    // ---- Life cycle (DumpWorker) --------------------------------------------
    void Init() override;
    void Connect() override { cHTTPSocket::Connect(); }
    // Drops the request in flight and the work on a page received for it:
    // nothing more is reported for either.
    void Disconnect() override;
    void StopTimeOut() override;
    qint64 BufferLength() const override { return HTTP_Buffer.size(); }
    void ClearBuffer() override { HTTP_Buffer.clear(); }
    void HTTP_SetSecurity() override;
    // Work for the current row is under way on the page pool (a received
    // page, or the header phase's look at the local file): the row goes on
    // when the result is back.
    bool PageWorkPending() const { return m_pageTicket != nullptr || m_lookTicket != nullptr; }

    // ---- The steps of a row, as the client's events and the engine reach them
    void GotoNextURLinList();
    void HTTP_Close();
    // Body bytes arriving (before the response is whole): the row, the
    // status line and the dump's byte total follow them.
    void Event_ReceivingProgressed(qint64 received, qint64 total);
    bool HTTP_HandleHTTPStatusCode(const QString& head);
    static QString HTTP_ShowStatus(qint64 code);
    void Event_Error(qint64 number);
    bool Event_AuthenticationRequested(const QString& realm, QString& name, QString& password);

    // The address the request of the current row goes to.
    QString RequestAddress() const;
    // A head for debug lines: values of Set-Cookie, Cookie and Authorization masked.
    static QString MaskSecrets(const QString& head);

    // ---- Link processing -----------------------------------------------------
    // Splits an address into CurrentProtocol, CurrentHost, CurrentPort,
    // CurrentURL, CurrentPath and Session_URL.
    void Link_Resolve(const QString& address);
    // Where link finding stands for the current address: the page, its
    // depth, the start host and a copy of the worker's settings.
    pagework::LinkContext Link_Context() const;
    // Queues what link finding found on the current page: each address is
    // put to the window's seen-address test (which records it), and one it
    // had not seen that the follow rules let through is queued, in order.
    void Link_Apply(const std::vector<pagework::FoundAddress>& addresses);
    // E-mail harvesting of a page (the addresses the page work found), each
    // tested by the window for syntax and duplicates, a new one added to the list.
    void Mail_Apply(const QStringList& addresses);

    // ---- The dated logs (HTTP_SocketLogs.cpp) --------------------------------
    // True when the cookie text was not seen before by this worker (and
    // remembers it).
    bool Cookie_Remember(const QString& text);
    void HTTP_Log(const QString& text);
    void HTTP_LogFullContents(const QByteArray& data);
    void HTTP_LogLinks(const QString& text);
    void HTTP_LogLinks(const QStringList& texts); // one line each
    void HTTP_LogCookies(const QString& text);

protected:
    void Event_Connected() override;

private:
    friend class HTTP_TimeOut; // runs timedOut

    static constexpr qint64 kMaxErrorRetries = 30;
    static constexpr int kMaxRedirectHops = 20;
    // The scheme of every request, shown and logged with the addresses.
    static inline const QString kRequestScheme = QStringLiteral("https://");
    // The line break of the heads the worker reads: the client's head is
    // rebuilt with it.
    static inline const QString kLineBreak = QStringLiteral("\r\n");

    // ---- Shared by every step (HTTP_Socket.cpp) ------------------------------
    HTTP_InterfaceHandler& Bridge() const; // throws NilObjectException without one
    // Debug lines are written: a line that costs work to build is built only then.
    static bool tracing();
    void trace(const QString& place, const QString& text) const;
    void logFault(const QString& place, const std::exception& fault) const;
    // The worker number written with two digits at least ("07").
    static QString TwoDigits(qint64 number);
    // "[07] ", which begins the worker's status texts.
    const QString& statusLabel() const;
    // The current address as saving takes it: host (with its port, which
    // names the site's folder), folder and file.
    QString LocalPath() const;
    // The current address as the dump's register of seen addresses knows
    // it: host (with its port), folder and file, no scheme.
    QString SeenKey() const;
    // Asks the window whether the address was seen (and records it).
    // depth: the link depth the address would have in the queue.
    bool Link_isDuplicate(const QString& address, qint64 depth);
    // Drops the look under way and a body held for it (its spool file too).
    void dropLook();
    void discardSpooledBody();

    // ---- 2: the request -------------------------------------------------------
    void HTTP_Retrieve();
    void HTTP_Get(const QString& command);
    void applyConnectionSettings();
    void announceRequest(const QString& command);
    void Event_SendingProgressed(qint64 bytesSent, qint64 bytesLeft);

    // ---- 3: the response arriving, the header phase ---------------------------
    // The head of the response has arrived: the header phase judges it.
    void Event_HeadersReceived(qint64 status);
    void Event_ContentReceived(const QString& address, qint64 status, const QByteArray& content);
    // The client's head of the current response as a raw head: status line,
    // header lines, empty line.
    QByteArray assembledHead(qint64 status);
    void processReceived(const QByteArray& data, const QByteArray& body);
    void HTTP_ReadParseHeader();
    // A head read, judged once the local file is known; the look at that
    // file may run on the page pool.
    struct HeadJudgement;
    void lookAtLocalFile(HeadJudgement judgement);
    // The look at the local file on the spot (sets File_Exists and File_ModificationDate).
    void lookAtLocalFileNow(const QString& contentType);
    void finishLook(const pagework::SaveResult& look, const HeadJudgement& judgement);
    void takeLook(const pagework::SaveResult& look);
    void judgeHead(const HeadJudgement& judgement);

    // What the readers (HTTP_ReadParseFull, HTTP_ReadParseHeader) read
    // from the head of the text received (HTTP_SocketHeadReader.cpp).
    struct ResponseHead {
        qsizetype headEnd = -1;  // where the head ends (-1: not yet complete)
        qsizetype bodyStart = 0; // where the body begins
        QString head;            // the head (all of the text while it is incomplete)
        bool hasType = false;    // a "Content-Type:" line (any letter case) is in the head
        QString type;            // content type, before ";" (empty when none)
        QString typeValue;       // the whole Content-Type value
        QString lastModified;
        qint64 length = 0; // Content-Length (0 when none)
    };
    ResponseHead readHead(const QByteArray& text) const;

    // ---- 4: the whole response judged -----------------------------------------
    void HTTP_ReadParseFull();
    void collectCookies(const QString& head);
    bool handleRedirect(const QString& head, qint64 code);
    void markRowFailed(qint64 number); // done, alert picture, "--", "[Error n]"
    void failRow(qint64 number);       // the row ends with an error mark, counted; next claim
    void giveUpRow(qint64 number);     // the row ends with an error mark after its retries; next claim
    void timedOut();

    // ---- 5: the page work -----------------------------------------------------
    void dispatchResponse(QByteArray text, const ResponseHead& head);
    void finishResponse(const pagework::PageResult& result, bool isPage);
    std::shared_ptr<const DumpSettings> sharedSettings() const;
    void Mail_AddToList(const QString& address);

    // ---- 6: reports -----------------------------------------------------------
    // The status line: the address being received.
    void UpdateProgressData();
    // The row's state column: "Processing..." or the share of length received.
    void showProgress(qint64 received, qint64 length);
    void AddResultToQueue();
    void reportRowFinished(); // the current row is reported: the worker is no longer busy

    HTTP_InterfaceHandler* InterfaceHandler = nullptr;
    QString StartingURL;
    qint64 StartingPort = 0; // 0 when the start address names none
    qint64 CurrentPort = 0;  // 0 when the address names none
    QString Session_URL;     // host + folder + file
    QString CurrentPageTitle;
    bool File_Exists = false;
    QDateTime File_ModificationDate;
    QSet<QString> CookieTexts; // cookie texts this worker has met (Cookie_Remember)

    std::shared_ptr<PageTicket> m_pageTicket; // the page being worked on
    // While a response the client delivered whole is read: its body, kept
    // apart from HTTP_Buffer (which holds its head) so it is never copied.
    QByteArray m_receivedBody;
    QString m_spooledBody; // body of the current response kept in a file (too large)
    qint64 m_spooledSize = 0;
    // The bytes of the current response that left HTTP_Buffer for the page
    // work: still part of the size reported when the file is done.
    qint64 m_handedSize = 0;
    // The body bytes (decoded) of the current response already added to
    // the dump's byte total while they arrived.
    qint64 m_bodyBytesCounted = 0;
    bool m_headTaken = false; // the header phase took the file: its head is in HTTP_Buffer, the rest follows
    // A head the client delivered alone is being read: its body comes after
    // it, so the look at the local file can run meanwhile on the page pool.
    bool m_headAlone = false;
    std::shared_ptr<PageTicket> m_lookTicket; // the header phase's look at the local file
    std::optional<QByteArray> m_heldBody;     // a body that arrived during that look
    bool m_sharedAttached = false;
    QNetworkProxy m_proxy; // the proxy last given to the client
    bool m_proxyApplied = false;
    mutable QString m_statusLabel; // of worker m_labelId
    mutable qint64 m_labelId = -1;
    // The settings as page work last took them: handed out again while the
    // worker's own still equal them (one copy per change, not per page).
    mutable std::shared_ptr<const DumpSettings> m_sharedSettings;
};
