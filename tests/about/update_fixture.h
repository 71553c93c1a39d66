#pragma once
// A fake maker's server and scripted user for the update-check tests: the
// server records every request, the message boxes and the save dialog
// answer from a script, and the what's-new window and the quit at the end
// are recorded instead of shown or done.

#include "about/cVersionChecker.h"
#include "testkit/FakeChoosers.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/TestHttpsServer.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class UpdateCheckTest : public ::testing::Test {
protected:
    static constexpr const char* kVersionPath = "/pads/getversion.php?sku=5&os=win";
    static constexpr const char* kLinkPath = "/pads/download.php?sku=5&lang=US&os=win";

    void SetUp() override;
    void TearDown() override;

    // Points the program at another maker's server address.
    void UseMakerServer(const QString& base);

    // Starts a check and runs the event loop until it is over (the object
    // gone). While it runs, `during` is called on every turn of the loop.
    // False when it did not end within the time limit.
    bool RunCheck(bool manual, const std::function<void(cVersionChecker&)>& setUp = {},
                  const std::function<void()>& during = {});

    // Every text of every box shown, to check no placeholder is left.
    QStringList ShownTexts() const;
    // The files in the download folder.
    QStringList DownloadFolderFiles() const;

    struct WhatsNewCall {
        QString title;
        QString sku;
        QString fromVersion;
        QString toVersion;
    };

    testsupport::TestHttpsServer server;
    FakeMessageDialog dialogs;
    FakeChoosers choosers;
    QTemporaryDir downloads;
    QList<WhatsNewCall> whatsNew;
    // False: the check shows its real what's-new window.
    bool recordWhatsNew = true;
    int quits = 0;
    // Whether the progress window was open when each box was shown.
    QList<bool> progressOpenAtBox;
    QPointer<cVersionChecker> checker;
};
