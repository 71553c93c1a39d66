// The site authentication dialog: its layout from the wider label, OK,
// Cancel, Return and Escape, the masked password, and the dump window's
// switch that stays on only with both values given.

#include "app/App.h"
#include "common/ControlLayout.h"
#include "dialogs/AuthDialogLayout.h"
#include "dialogs/Dlg_AuthSettings.h"
#include "dump/WindowTestFixture.h"
#include "platform/Localization.h"
#include "platform/SecretStore.h"
#include "shell/Toolbar_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Checks the pure layout arithmetic with label widths given as numbers, so no font or window
// affects the result.
TEST(AuthDialogLayoutRule, EverythingFollowsTheWiderLabel)
{
    struct Case {
        int name, password;
        int labelWidth, fieldLeft, windowWidth, okLeft, cancelLeft;
    };
    // Label width is the wider text plus 5, the fields start 5 further on, and the window ends 20
    // after the 200 wide fields. For 95 and 80: label 100, field at 20 + 100 + 5 = 125, window 125
    // + 200 + 20 = 345, OK at 345 - 20 - 90 = 235, Cancel at 235 - 10 - 90 = 135. Swapping the two
    // widths changes nothing.
    const Case cases[] = {
        {95, 80, 100, 125, 345, 235, 135},  {80, 95, 100, 125, 345, 235, 135}, {122, 122, 127, 152, 372, 262, 162},
        {200, 10, 205, 230, 450, 340, 240}, {0, 0, 5, 30, 250, 140, 40},
    };
    for (const Case& c : cases) {
        const AuthDialogLayout layout = LayOutAuthDialog(c.name, c.password);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout.nameLabel, QRect(20, 18, c.labelWidth, 22));
        EXPECT_EQ(layout.passwordLabel, QRect(20, 54, c.labelWidth, 22));
        EXPECT_EQ(layout.userIDField, QRect(c.fieldLeft, 18, 200, 22));
        EXPECT_EQ(layout.passwordField, QRect(c.fieldLeft, 54, 200, 22));
        // The height does not depend on the labels: the buttons start at 91, are 20 high and leave
        // 20 below.
        EXPECT_EQ(layout.window, QSize(c.windowWidth, 131));
        EXPECT_EQ(layout.okButton, QRect(c.okLeft, 91, 90, 20));
        EXPECT_EQ(layout.cancelButton, QRect(c.cancelLeft, 91, 90, 20));
    }
}

// Runs the dialog without a dump window. The dialog works on the App's preferences, so the tests
// read its effect from app once Open has returned.
class AuthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        // Preferences are saved to a temporary folder, so Prefs_Save cannot touch the user's own
        // file.
        app->Folder_Prefs = folder.path();
    }
    void TearDown() override
    {
        Dlg_AuthSettings::ModalRunner() = [](Dlg_AuthSettings& dialog) { dialog.exec(); };
        // Deletions still waiting are carried out while the App exists, before it is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        // An empty lookup takes back the translated label, which would otherwise widen the dialog
        // in later tests.
        platform::InstallLocalizedStringLookup({});
        platform::SecretStore::Install(nullptr);
    }

    // Opens the dialog as the dump window does, with `person` acting in it.
    void Open(const std::function<void(Dlg_AuthSettings&)>& person)
    {
        // Shows the dialog without starting a modal loop, so the test's function acts on it and
        // RunModal returns when that function does. Nothing here waits for a user.
        Dlg_AuthSettings::ModalRunner() = [person](Dlg_AuthSettings& dialog) {
            dialog.show();
            person(dialog);
            dialog.hide();
        };
        Dlg_AuthSettings::Instance()->RunModal();
        // No event loop runs between two calls, so deferred deletions have to be delivered by
        // hand; the next Open can then start with a fresh dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Key(QWidget* target, Qt::Key key)
    {
        // The event is handled before sendEvent returns. A key press that the field does not
        // accept goes on to its parent, which is how Return or Escape sent to a field can reach
        // the dialog.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    QTemporaryDir folder;
    platform::MemorySecretStore secrets;
    std::unique_ptr<App> app;
};

TEST_F(AuthTest, ALongerLabelWidensTheDialogAndTheHeightStays)
{
    int narrow = 0;
    Open([&](Dlg_AuthSettings& dialog) {
        narrow = dialog.width();
        EXPECT_EQ(dialog.height(), 131);
    });
    // Changes one label and hands every other string its fallback, so any difference in width
    // comes from the user ID label.
    platform::InstallLocalizedStringLookup([](const QString& name, const QString& fallback, const QString&) {
        return name == QStringLiteral("Multilingua.kUserAccountID")
                   ? QStringLiteral("Identifiant du compte utilisateur :")
                   : fallback;
    });
    Open([&](Dlg_AuthSettings& dialog) {
        const QFont font = dialog.ST_Name->font();
        // The expected width is measured with the dialog's own font, so the test holds whatever
        // fonts the machine has.
        const int text
            = GetTextWidth(dialog.ST_Name->text(), font.family(), static_cast<int>(font.pointSizeF()), false);
        EXPECT_EQ(dialog.ST_Name->width(), text + 5);
        EXPECT_EQ(dialog.ST_Password->width(), text + 5);
        // The left margin of 20, the label of text + 5, then a gap of 5 make 20 + text + 10.
        EXPECT_EQ(dialog.ED_UserID->x(), 20 + text + 10);
        EXPECT_EQ(dialog.ED_Password->x(), dialog.ED_UserID->x());
        // QRect::right() is the last pixel inside, x + width - 1, so 1 is added to get the edge
        // from which margins are counted.
        EXPECT_EQ(dialog.width(), dialog.ED_UserID->geometry().right() + 1 + 20);
        EXPECT_GT(dialog.width(), narrow);
        EXPECT_EQ(dialog.height(), 131);
        EXPECT_EQ(dialog.Push_OK->geometry().right() + 1, dialog.width() - 20);
        EXPECT_EQ(dialog.Push_Cancel->geometry().right() + 1, dialog.Push_OK->x() - 10);
    });
}

// Three dialogs in a row share one App, so each starts from what the one before left. The spaces
// in " ann " would reveal any trimming.
TEST_F(AuthTest, OkStoresBothValuesAsTypedAndCancelKeepsThem)
{
    Open([](Dlg_AuthSettings& dialog) {
        EXPECT_TRUE(dialog.ED_UserID->text().isEmpty());
        EXPECT_TRUE(dialog.ED_Password->text().isEmpty());
        EXPECT_EQ(dialog.ED_Password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.ED_UserID->echoMode(), QLineEdit::Normal);
        dialog.ED_UserID->setText(QStringLiteral(" ann "));
        dialog.ED_Password->setText(QStringLiteral("pw 1"));
        dialog.Push_OK->click();
    });
    EXPECT_EQ(app->Prefs_UserID, " ann ");
    EXPECT_EQ(app->Prefs_Password, "pw 1");

    Open([](Dlg_AuthSettings& dialog) {
        // A fresh dialog shows the stored pair, the user ID selected.
        EXPECT_EQ(dialog.ED_UserID->text(), " ann ");
        EXPECT_EQ(dialog.ED_UserID->selectedText(), " ann ");
        EXPECT_EQ(dialog.ED_Password->text(), "pw 1");
        dialog.ED_UserID->setText(QStringLiteral("bob"));
        dialog.Push_Cancel->click();
    });
    EXPECT_EQ(app->Prefs_UserID, " ann ");

    // Emptying the password and pressing OK stores the empty value: the dialog itself accepts half
    // a pair, and it is the dump window's switch that asks for both.
    Open([](Dlg_AuthSettings& dialog) {
        dialog.ED_Password->clear();
        dialog.Push_OK->click();
    });
    EXPECT_EQ(app->Prefs_UserID, " ann ");
    EXPECT_EQ(app->Prefs_Password, "");
}

TEST_F(AuthTest, ReturnPressesOkAndEscapePressesCancel)
{
    Open([&](Dlg_AuthSettings& dialog) {
        dialog.ED_UserID->setText(QStringLiteral("ann"));
        dialog.ED_Password->setText(QStringLiteral("secret"));
        Key(dialog.ED_Password, Qt::Key_Return);
        // Read inside the function, while the dialog is sure to exist; after Open it may have been
        // deleted.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(app->Prefs_Password, "secret");
    Open([&](Dlg_AuthSettings& dialog) {
        dialog.ED_Password->setText(QStringLiteral("other"));
        Key(dialog.ED_UserID, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_EQ(app->Prefs_Password, "secret");
}

TEST_F(AuthTest, TheCredentialsNeverReachThePreferencesFile)
{
    // These values are unusual enough that finding them in the file could not be a coincidence.
    Open([](Dlg_AuthSettings& dialog) {
        dialog.ED_UserID->setText(QStringLiteral("site-user-7"));
        dialog.ED_Password->setText(QStringLiteral("site-secret-7"));
        dialog.Push_OK->click();
    });
    app->Prefs_Save();
    QFile file(folder.filePath(QStringLiteral("Preferences.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // An empty file would contain neither value and so pass the next two checks for the wrong
    // reason.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("site-user-7"));
    EXPECT_FALSE(text.contains("site-secret-7"));
    // Looks up the key by its value; an empty result means the password was not put in the secret
    // store either.
    EXPECT_TRUE(secrets.entries.key(QStringLiteral("site-secret-7")).isEmpty());

    // The new App is built before the assignment destroys the old one. It loads from the same
    // folder and finds no pair, so the credentials last no longer than the App that was given
    // them.
    app = std::make_unique<App>();
    app->Folder_Prefs = folder.path();
    app->Prefs_Load();
    EXPECT_TRUE(app->Prefs_UserID.isEmpty());
    EXPECT_TRUE(app->Prefs_Password.isEmpty());
}

class AuthSwitchTest : public windowtest::WindowTest {};

// Each case starts with the box off, presses the toolbar button and answers the dialog that opens.
// The box, the window's settings and the App's preferences must then agree.
TEST_F(AuthSwitchTest, TheSwitchStaysOnOnlyWithBothValues)
{
    struct Case {
        const char* user;
        const char* password;
        bool ok;
        bool on;
    };
    // The order matters: the last case empties both fields and cancels, and the switch stays on
    // because the case before it stored "ann" and "pw". Run first, it would find no pair to keep.
    const Case cases[] = {
        {"", "", true, false},     {"ann", "", true, false},
        {"", "pw", true, false},   {" ", " ", true, true}, // spaces count as given
        {"ann", "pw", true, true}, {"", "", false, true},  // Cancel keeps the earlier pair
    };
    Dlg_Quarrow* window = NewWindow();
    window->Event_Activated();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.password);
        // The reference to c stays valid after the loop turn, since it refers to an element of the
        // cases array, which lives until the test ends.
        AnswerAuthentication = [&c](Dlg_AuthSettings& dialog) {
            dialog.ED_UserID->setText(QString::fromLatin1(c.user));
            dialog.ED_Password->setText(QString::fromLatin1(c.password));
            if (c.ok)
                dialog.Push_OK_Pressed();
            else
                dialog.Push_Cancel_Pressed();
        };
        window->CK_Auth->setChecked(false);
        window->ToolbarMain->Press(QStringLiteral("AuthenticationButton"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->CK_Auth->isChecked(), c.on);
        EXPECT_EQ(window->Settings().Prefs_Auth, c.on);
        if (c.on) {
            // Handed to the next dump without waiting for an activation.
            EXPECT_EQ(window->Settings().Prefs_UserID, app->Prefs_UserID);
            EXPECT_EQ(window->Settings().Prefs_Password, app->Prefs_Password);
        }
    }
    // Switching off never clears the values.
    window->CK_Auth->setChecked(false);
    EXPECT_EQ(app->Prefs_UserID, "ann");
}

} // namespace
