// Local output of a worker: saving a file under the download folder, and
// the look at the local file before a body comes, through the page work's
// own saving (the worker's answer to a received page runs it on the page
// pool).

#include "crawler/HTTP_Socket.h"

#include "crawler/MainPageHost.h"
#include "pagework/LinkSaver.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

bool HTTP_Socket::Link_Save(const QString& path, const QByteArray& content, const QString& contentType,
                            const QString& lastModified, bool write)
{
    return applySaveResult(
        pagework::SaveReceived(path, content, QString(), contentType, lastModified, write, Settings(), MainPageHost()));
}

// The worker's record of a save or a look, on the window's thread (the save
// itself may have run on the page pool).
bool HTTP_Socket::applySaveResult(const pagework::SaveResult& result)
{
    Link_SaveError = result.error;
    if (result.outcome.policyLooked) {
        File_Exists = result.outcome.fileExists;
        if (Prefs_FileHandling == 1)
            File_ModificationDate = result.outcome.fileModified;
    }
    if (result.outcome.status == links::SaveOutcome::Status::Written && Saved)
        Saved->Add(result.outcome.localFile);
    return result.saved;
}
