#pragma once
// The one channel between the worker connections of a dump and the dump
// window that owns them. Every question a worker asks and every report it
// makes is an event of this bridge: Send_<Event> calls the handler attached
// to <Event> and returns its answer, or a fixed default when none is
// attached. The bridge keeps no state and catches nothing: a fault thrown by
// a handler reaches the worker that raised the event.
//
// Pictures travel by name (e.g. "IconOK"); the window opens them. A row's
// state travels as a RowState; the window shows its caption.

#include "crawler/RowOwner.h"
#include "crawler/RowState.h"
#include "pagework/SaveFailure.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class HTTP_InterfaceHandler {
public:
    using Sender = HTTP_InterfaceHandler&;

    // Handler slots, one per event, in the fixed order of the events.
    std::function<void(Sender, qint64 row, const QString& contentType, const QString& path, qint64 bytes)>
        FileDownloadDone;
    std::function<void(Sender, const QString& text)> UpdateProgress;
    std::function<void(Sender, const QString& linkText, const QString& url, const QString& host, const QString& referer,
                       qint64 isSecure, qint64 depth)>
        NewURL;
    // Answers whether the row was free and is now owned by the worker.
    std::function<bool(Sender, qint64 row, qint64 workerId)> SelectionLock;
    std::function<void(Sender, qint64 workerId, qint64 row)> SelectionRelease;
    std::function<void(Sender, const QString& message, const QString& picture)> Finish;
    // Writes a text cell; the state column is written by UpdateRowState.
    std::function<void(Sender, qint64 row, qint64 column, const QString& text)> UpdateListRow;
    std::function<void(Sender, qint64 row, const RowState& state)> UpdateRowState;
    // Who holds a row, read and written as an owner (the owner column shows its caption).
    std::function<void(Sender, qint64 row, const RowOwner& owner)> UpdateRowOwner;
    std::function<RowOwner(Sender, qint64 row)> GetRowOwner;
    std::function<qint64(Sender)> GetListCount;
    std::function<QString(Sender, qint64 row, qint64 column)> GetListData;
    std::function<void(Sender, const QString& contentType, const QString& path)> UpdateDocumentIcon;
    std::function<void(Sender, qint64 row, const QString& picture)> SetListRowPicture;
    std::function<qint64(Sender)> AddRowToList;
    std::function<void(Sender, qint64 bytes)> UpdateTotalDownloaded;
    std::function<void(Sender)> CancelDump;
    std::function<void(Sender)> IncrementErrorCount;
    std::function<bool(Sender, const QString& address, const QString& pageURL, const QString& pageTitle)>
        isEmailDuplicate;
    // depth: the link depth at which the address was found; an address seen
    // before counts as new again when it is met nearer the start address and
    // that can change which of the site's pages are followed.
    std::function<bool(Sender, const QString& url, qint64 depth)> isURLDuplicate;
    std::function<void(Sender, qint64 row, qint64 code, const QString& text, qint64 retryCount)> FileDownloadError;
    std::function<qint64(Sender)> GetLastIndex;
    std::function<bool(Sender)> isPaused;
    std::function<bool(Sender)> isCancelled;
    // Part of the window's declared interface, though no worker raises it:
    // the handler shows or hides the lock picture when it is raised.
    std::function<void(Sender, bool isSecure)> UpdateSecure;
    std::function<bool(Sender, const QString& address, const QString& pageURL, const QString& pageTitle, qint64 row)>
        isEmailValid;
    // A file could not be saved for a cause that fails every later file too
    // (links::StopsTheDump: a full disk, a folder that cannot be written):
    // the dump stops. folder: where the file could not be written.
    std::function<void(Sender, links::SaveFailure cause, const QString& folder)> SaveStopped;

    // Raising methods, same order.
    void Send_FileDownloadDone(qint64 row, const QString& contentType, const QString& path, qint64 bytes)
    {
        if (FileDownloadDone)
            FileDownloadDone(*this, row, contentType, path, bytes);
    }
    void Send_UpdateProgress(const QString& text)
    {
        if (UpdateProgress)
            UpdateProgress(*this, text);
    }
    void Send_NewURL(const QString& linkText, const QString& url, const QString& host, const QString& referer,
                     qint64 isSecure, qint64 depth)
    {
        if (NewURL)
            NewURL(*this, linkText, url, host, referer, isSecure, depth);
    }
    bool Send_SelectionLock(qint64 row, qint64 workerId)
    {
        return SelectionLock ? SelectionLock(*this, row, workerId) : false;
    }
    void Send_SelectionRelease(qint64 workerId, qint64 row)
    {
        if (SelectionRelease)
            SelectionRelease(*this, workerId, row);
    }
    void Send_Finish(const QString& message, const QString& picture)
    {
        if (Finish)
            Finish(*this, message, picture);
    }
    void Send_UpdateListRow(qint64 row, qint64 column, const QString& text)
    {
        if (UpdateListRow)
            UpdateListRow(*this, row, column, text);
    }
    void Send_UpdateRowState(qint64 row, const RowState& state)
    {
        if (UpdateRowState)
            UpdateRowState(*this, row, state);
    }
    void Send_UpdateRowOwner(qint64 row, const RowOwner& owner)
    {
        if (UpdateRowOwner)
            UpdateRowOwner(*this, row, owner);
    }
    RowOwner Send_GetRowOwner(qint64 row) { return GetRowOwner ? GetRowOwner(*this, row) : RowOwner::Free(); }
    qint64 Send_GetListCount() { return GetListCount ? GetListCount(*this) : 0; }
    QString Send_GetListData(qint64 row, qint64 column)
    {
        return GetListData ? GetListData(*this, row, column) : QString();
    }
    void Send_UpdateDocumentIcon(const QString& contentType, const QString& path)
    {
        if (UpdateDocumentIcon)
            UpdateDocumentIcon(*this, contentType, path);
    }
    void Send_SetListRowPicture(qint64 row, const QString& picture)
    {
        if (SetListRowPicture)
            SetListRowPicture(*this, row, picture);
    }
    qint64 Send_AddRowToList() { return AddRowToList ? AddRowToList(*this) : 0; }
    void Send_UpdateTotalDownloaded(qint64 bytes)
    {
        if (UpdateTotalDownloaded)
            UpdateTotalDownloaded(*this, bytes);
    }
    void Send_CancelDump()
    {
        if (CancelDump)
            CancelDump(*this);
    }
    void Send_IncrementErrorCount()
    {
        if (IncrementErrorCount)
            IncrementErrorCount(*this);
    }
    bool Send_isEmailDuplicate(const QString& address, const QString& pageURL, const QString& pageTitle)
    {
        return isEmailDuplicate ? isEmailDuplicate(*this, address, pageURL, pageTitle) : false;
    }
    bool Send_isURLDuplicate(const QString& url, qint64 depth)
    {
        return isURLDuplicate ? isURLDuplicate(*this, url, depth) : false;
    }
    void Send_FileDownloadError(qint64 row, qint64 code, const QString& text, qint64 retryCount)
    {
        if (FileDownloadError)
            FileDownloadError(*this, row, code, text, retryCount);
    }
    qint64 Send_GetLastIndex() { return GetLastIndex ? GetLastIndex(*this) : 0; }
    bool Send_isPaused() { return isPaused ? isPaused(*this) : false; }
    bool Send_isCancelled() { return isCancelled ? isCancelled(*this) : false; }
    void Send_UpdateSecure(bool isSecure)
    {
        if (UpdateSecure)
            UpdateSecure(*this, isSecure);
    }
    bool Send_isEmailValid(const QString& address, const QString& pageURL, const QString& pageTitle, qint64 row)
    {
        return isEmailValid ? isEmailValid(*this, address, pageURL, pageTitle, row) : false;
    }
    void Send_SaveStopped(links::SaveFailure cause, const QString& folder)
    {
        if (SaveStopped)
            SaveStopped(*this, cause, folder);
    }
};
