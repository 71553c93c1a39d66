// The address box's rows and the recent-address history.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

using windowtest::WindowTest;

namespace {

// Drives the address box of a real dump window and compares its rows, edit text and window title
// with what the application's history and URL list should give. A start goes through started(),
// which sets the engine's address before adding it to the history. A test that fills the history
// by hand must call URLHistory_Load, which builds the rows from the history and the list names
// together.
QStringList rows(const QComboBox* box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result.append(box->itemText(i));
    return result;
}

// Starts an address as the engine does after queueing it.
void started(Dlg_Quarrow* window, const QString& address)
{
    window->Engine().Status_UserURL = address;
    window->URLHistory_Add(address);
}

} // namespace

TEST_F(WindowTest, HistoryAddsNewestFirstAndKeepsDuplicatesInPlace)
{
    Dlg_Quarrow* window = NewWindow();
    started(window, QStringLiteral("https://a.example/"));
    started(window, QStringLiteral("https://b.example/"));
    started(window, QStringLiteral("https://c.example/"));
    EXPECT_EQ(app->Url_History, QStringList({"https://c.example/", "https://b.example/", "https://a.example/"}));

    // A start that differs only in letter case adds nothing and keeps the
    // stored spelling, but the box shows what was just started, selected.
    started(window, QStringLiteral("HTTPS://B.EXAMPLE/"));
    EXPECT_EQ(app->Url_History, QStringList({"https://c.example/", "https://b.example/", "https://a.example/"}));
    EXPECT_EQ(window->CB_URL->currentText(), "HTTPS://B.EXAMPLE/");
    EXPECT_EQ(window->CB_URL->lineEdit()->selectedText(), "HTTPS://B.EXAMPLE/");
    // The row keeps the stored lower-case spelling; the capitals exist only in the edit field.
    EXPECT_EQ(rows(window->CB_URL),
              QStringList({"https://c.example/", "https://b.example/", "https://a.example/", "", "Clear Menu"}));
}

TEST_F(WindowTest, HistoryHoldsAtMost25AndDropsTheOldest)
{
    Dlg_Quarrow* window = NewWindow();
    for (int i = 1; i <= 25; ++i)
        started(window, QStringLiteral("https://site%1.example/").arg(i));
    ASSERT_EQ(app->Url_History.size(), 25);
    EXPECT_EQ(app->Url_History.first(), "https://site25.example/");
    EXPECT_EQ(app->Url_History.last(), "https://site1.example/");

    // Entry 7 started again stays entry 7.
    const QString seventh = app->Url_History.at(6);
    // Site numbers count up while new entries go in front, so index 6 holds site19. A repeat is
    // not moved to the front: the order tells when an address was first added, not when it was
    // last used.
    started(window, seventh);
    EXPECT_EQ(app->Url_History.at(6), seventh);

    // A 26th distinct address goes in at the front and pushes site1 off the end, which leaves
    // site2 last.
    started(window, QStringLiteral("https://new.example/"));
    EXPECT_EQ(app->Url_History.size(), 25);
    EXPECT_EQ(app->Url_History.first(), "https://new.example/");
    EXPECT_FALSE(app->Url_History.contains(QStringLiteral("https://site1.example/")));
    EXPECT_EQ(app->Url_History.last(), "https://site2.example/");
}

TEST_F(WindowTest, RowsMixHistoryAndEnabledListNames)
{
    Dlg_Quarrow* window = NewWindow();
    struct Case {
        const char* what;
        QStringList history;
        std::vector<QStringList> lists; // address, name, enabled
        QStringList expected;
    };
    // An empty row stands between addresses and list names only when both exist, and another
    // before the clear row whenever there is something above it. With no address and no name even
    // the clear row is left out. Addresses are trimmed and blank ones skipped, so the two history
    // entries of the third filled case give one row.
    const std::vector<Case> cases = {
        {"nothing at all", {}, {}, {}},
        {"history only", {"https://a.example/"}, {}, {"https://a.example/", "", "Clear Menu"}},
        {"lists only", {}, {{"https://x/", "Work", "1"}}, {"Work", "", "Clear Menu"}},
        {"history then lists",
         {" https://a.example/ ", "   "},
         {{"https://x/", "Work", "1"}, {"https://y/", "Home", "1"}},
         {"https://a.example/", "", "Work", "Home", "", "Clear Menu"}},
        {"disabled and blank names give no row",
         {},
         {{"https://x/", "Off", "0"}, {"https://y/", "   ", "1"}, {"https://z/", "On", "1"}},
         {"On", "", "Clear Menu"}},
        {"names differing in case show once, as first enabled",
         {},
         {{"https://x/", "work", "0"},
          {"https://y/", "Work", "1"},
          {"https://z/", "WORK", "1"},
          {"https://w/", "Play", "1"}},
         {"Work", "Play", "", "Clear Menu"}},
        {"all of a list disabled", {"https://a/"}, {{"https://x/", "Gone", "0"}}, {"https://a/", "", "Clear Menu"}},
    };
    for (const Case& c : cases) {
        // The cases share one window and one application, so both sources are replaced each time;
        // a leftover list row would show up in the next case.
        app->Url_History = c.history;
        app->Prefs_URL_List.Clear();
        for (const QStringList& row : c.lists)
            app->Prefs_URL_List.AppendRow(row);
        window->URLHistory_Load();
        EXPECT_EQ(rows(window->CB_URL), c.expected) << c.what;
    }
}

TEST_F(WindowTest, LoadingRowsKeepsTheBoxText)
{
    Dlg_Quarrow* window = NewWindow();
    window->CB_URL->setEditText(QStringLiteral("typed text"));
    app->Url_History = QStringList({"https://a.example/"});
    // The typed text matches none of the rows, so it must survive the rebuild as free text.
    window->URLHistory_Load();
    EXPECT_EQ(window->CB_URL->currentText(), "typed text");
}

TEST_F(WindowTest, ClearMenuEmptiesTheHistoryForEveryWindow)
{
    Dlg_Quarrow* window = NewWindow();
    app->Prefs_URL_List.AppendRow({"https://x/", "Work", "1"});
    started(window, QStringLiteral("https://a.example/"));
    ASSERT_EQ(rows(window->CB_URL), QStringList({"https://a.example/", "", "Work", "", "Clear Menu"}));

    window->CB_URL->setCurrentIndex(4); // the user picks "Clear Menu"
    // QComboBox sends activated only for a user's own choice, not for an index set in code, so the
    // test calls the handler itself.
    window->CB_URL_SelectionChanged();
    EXPECT_TRUE(app->Url_History.isEmpty());
    EXPECT_EQ(rows(window->CB_URL), QStringList({"Work", "", "Clear Menu"}));
    EXPECT_EQ(window->CB_URL->currentText(), "");
    EXPECT_EQ(window->windowTitle(), "");

    // An entry whose text is the clear row's text in other letters clears too.
    app->Url_History = QStringList({"CLEAR MENU", "https://b.example/"});
    window->URLHistory_Load();
    window->CB_URL->setCurrentIndex(0);
    window->CB_URL_SelectionChanged();
    EXPECT_TRUE(app->Url_History.isEmpty());

    // Choosing an empty row leaves an empty box and no selected row.
    window->URLHistory_Load();
    // The history is empty by now, so the rows are Work, an empty row and Clear Menu, and index 1
    // is the separator.
    window->CB_URL->setCurrentIndex(1);
    window->CB_URL_SelectionChanged();
    EXPECT_EQ(window->CB_URL->currentIndex(), -1);
    EXPECT_EQ(window->CB_URL->currentText(), "");
}

TEST_F(WindowTest, TextIsCleanedAndTitlesTheWindow)
{
    Dlg_Quarrow* window = NewWindow();
    // Carriage return, line feed and tab are removed, not turned into spaces, so the last part
    // joins up as page2.
    window->CB_URL->setEditText(QStringLiteral("https://a.example/\r\npage\t2"));
    EXPECT_EQ(window->CB_URL->currentText(), "https://a.example/page2");
    EXPECT_EQ(window->windowTitle(), "https://a.example/page2");
    window->CB_URL->setEditText(QString());
    EXPECT_EQ(window->windowTitle(), "");
}

TEST_F(WindowTest, DroppedTextTakesTheFirstCrLfLineOnly)
{
    Dlg_Quarrow* window = NewWindow();
    // Only the pair CR LF ends the dropped line. A lone LF or CR does not, and is merely removed,
    // which is why the second case shows both addresses run together.
    const struct {
        const char* dropped;
        const char* shown;
    } cases[] = {
        {"https://one.example/\r\nhttps://two.example/", "https://one.example/"},
        {"https://one.example/\nhttps://two.example/", "https://one.example/https://two.example/"},
        {"https://one.example/\rmore", "https://one.example/more"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        window->DropText(QString::fromLatin1(c.dropped));
        EXPECT_EQ(window->CB_URL->currentText(), QString::fromLatin1(c.shown)) << c.dropped;
    }
}
