// The header phase's look at the local file (whether the file of the
// current address exists, and its date), through the page work's own
// saving, which writes nothing when it only looks.

#include "crawler/HTTP_Socket.h"

#include "crawler/MainPageHost.h"
#include "pagework/LinkSaver.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

void HTTP_Socket::lookAtLocalFileNow(const QString& contentType)
{
    takeLook(pagework::SaveReceived(LocalPath(), QByteArray(), QString(), contentType, QString(), false, Settings(),
                                    MainPageHost()));
}

// The worker's record of a look, on the window's thread (the look itself
// may have run on the page pool).
void HTTP_Socket::takeLook(const pagework::SaveResult& look)
{
    if (look.outcome.policyLooked) {
        File_Exists = look.outcome.fileExists;
        if (Prefs_FileHandling == 1)
            File_ModificationDate = look.outcome.fileModified;
    }
}
