// E-mail harvesting of a worker: every candidate around an "@" of a page is
// reduced to an address, tested by the dump window for syntax and for
// duplicates, and a new valid address is appended to the day's list.

#include "crawler/HTTP_Socket.h"

#include "pagework/CrawlerLogs.h"
#include "pagework/MailHarvest.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

void HTTP_Socket::Mail_Apply(const QStringList& addresses)
{
    try {
        for (const QString& address : addresses) {
            if (!InterfaceHandler)
                throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
            if (!InterfaceHandler->Send_isEmailValid(address, Session_URL, CurrentPageTitle, QueueIndex))
                continue;
            if (InterfaceHandler->Send_isEmailDuplicate(address, Session_URL, CurrentPageTitle))
                continue;
            Mail_AddToList(address);
        }
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Mail_Extract (method)"), fault);
    }
}

bool HTTP_Socket::Mail_ValidLine(const QString& line)
{
    try {
        return links::Mail_ValidLine(line);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Mail_ValidLine (method)"), fault);
        return false;
    }
}

void HTTP_Socket::Mail_AddToList(const QString& address)
{
    const QString place = QStringLiteral("[HTTP_Socket] Mail_AddToList (method)");
    if (!HasMain())
        return;
    const QString folder = Main().Folder_Emails;
    const QDate today = platform::Clock::Current().Now().date();
    if (folder.isEmpty() || !links::AppendToFile(folder, links::EmailListFileName(today), address.toUtf8(), true)) {
        Main().Log_Exception(place, QStringLiteral("Nil Object Exception"));
        return;
    }
    ++Status_EmailSaved;
}
