#include "update_fixture.h"

#include "about/Dlg_Progress.h"
#include "platform/TrustedAuthorities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

void UpdateCheckTest::SetUp()
{
    ASSERT_TRUE(server.IsListening());
    ASSERT_TRUE(downloads.isValid());
    platform::TrustedAuthorities::Reload();
    UseMakerServer(server.BaseUrl());
    dialogs.OnShow = [this](const platform::MessageBoxContent&) { progressOpenAtBox << Dlg_Progress::IsOpen(); };
}

void UpdateCheckTest::TearDown()
{
    qunsetenv("QUARROW_MAKER_SERVER");
    Dlg_Progress::CloseIfOpen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UpdateCheckTest::UseMakerServer(const QString& base)
{
    qputenv("QUARROW_MAKER_SERVER", base.toUtf8());
}

bool UpdateCheckTest::RunCheck(bool manual, const std::function<void(cVersionChecker&)>& setUp,
                               const std::function<void()>& during)
{
    checker = new cVersionChecker;
    checker->RunningVersion = {3, 4, 6};
    if (recordWhatsNew) {
        checker->ShowVersionHistory
            = [this](const QString& title, const QString& sku, const QString& from, const QString& to) {
                  whatsNew.append({title, sku, from, to});
              };
    }
    checker->QuitApplication = [this] { ++quits; };
    if (setUp)
        setUp(*checker);
    bool finished = false;
    QObject::connect(checker, &cVersionChecker::Finished, [&finished] { finished = true; });
    checker->Check("5", "Quarrow", manual);

    QElapsedTimer waited;
    waited.start();
    // The probe runs first right after Check: a local answer can finish the
    // whole check within one round of events.
    while (!finished && waited.elapsed() < 30000) {
        if (during)
            during();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return finished && checker.isNull();
}

QStringList UpdateCheckTest::ShownTexts() const
{
    QStringList texts;
    for (const FakeMessageDialog::Call& call : dialogs.Calls()) {
        const platform::MessageBoxContent& box = call.content;
        texts << box.title << box.message << box.explanation << box.actionCaption << box.cancelCaption
              << box.alternateCaption;
    }
    return texts;
}

QStringList UpdateCheckTest::DownloadFolderFiles() const
{
    return QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
