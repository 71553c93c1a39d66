// Loading and saving the URL lists: which rows are stored and how, and that
// what the window stores comes back the same through the settings file.

#include "ListsFixture.h"

#include "dialogs/URLListRows.h"

#include <QFile>
#include <QHeaderView>

using liststest::ListsTest;
using liststest::Row;

namespace {

// Checks how URL list rows become a settings table and back, first with the conversion functions
// alone and then through an open lists window and its file. A stored row holds the address, the
// list name and "1" or "0" for enabled. Table builds the expected tables in that column order, so
// one comparison covers contents and row order. The window tests fill Prefs_URL_List before
// OpenLists, which loads it, and read it after a save.
StringTable Table(const std::vector<QStringList>& rows)
{
    StringTable table(Preferences::kURLListColumns);
    for (const QStringList& row : rows)
        table.AppendRow(row);
    return table;
}

TEST(ListsSavingRules, BlankAddressesAreLeftOutAndEverythingElseStoredAsItStands)
{
    const std::vector<URLListEntry> rows = {
        {" https://a.example/ ", " News ", true},
        {"", "Default", true},
        {"   ", "Default", true},
        {"\t", "Work", false},
        {"https://b.example/", "", false},
        {"https://a.example/", "news", true}, // repeated addresses stay
    };
    EXPECT_EQ(URLListTableFrom(rows, Preferences::kURLListColumns), Table({{" https://a.example/ ", " News ", "1"},
                                                                           {"https://b.example/", "", "0"},
                                                                           {"https://a.example/", "news", "1"}}));
    EXPECT_EQ(URLListTableFrom({}, Preferences::kURLListColumns).LastRow(), 0);
}

TEST(ListsSavingRules, OnlyTheTextOneLoadsAsEnabled)
{
    // The comparison is exact, so " 1" with its leading space counts as off, just like an empty
    // cell.
    const StringTable table
        = Table({{"a", "L", "1"}, {"b", "L", "yes"}, {"c", "L", "0"}, {"d", "L", ""}, {"e", "L", " 1"}});
    const std::vector<URLListEntry> entries = URLListEntriesFrom(table);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], (URLListEntry{"a", "L", true}));
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].enabled) << i;
    // Saved back, "yes" becomes "0".
    EXPECT_EQ(URLListTableFrom(entries, Preferences::kURLListColumns).Cell(2, 3), "0");
}

TEST_F(ListsTest, TheWindowLoadsStoredRowsInOrderAndSavesThemBackTheSame)
{
    app->Prefs_URL_List = Table({{" https://a.example/ ", "News", "1"},
                                 {"https://b.example/", "Work", "yes"},
                                 {"https://c.example/", "", "0"}});
    OpenLists();
    EXPECT_EQ(Rows(), (std::vector<Row>{{" https://a.example/ ", "News", true},
                                        {"https://b.example/", "Work", false},
                                        {"https://c.example/", "", false}}));
    EXPECT_TRUE(SelectedRows().empty());

    lists->SaveList();
    // A copy, because the App that holds the table is destroyed below and the reloaded table is
    // compared with it.
    const StringTable saved = app->Prefs_URL_List;
    EXPECT_EQ(saved, Table({{" https://a.example/ ", "News", "1"},
                            {"https://b.example/", "Work", "0"},
                            {"https://c.example/", "", "0"}}));

    // Through the file: a fresh start loads the same rows.
    CloseLists();
    // The window must be closed by now, since closing saves into this App.
    app.reset();
    app = std::make_unique<App>();
    // The new App needs the same folder before Prefs_Load, or it would not read the file just
    // written.
    app->Folder_Prefs = folder.path();
    app->Prefs_Load();
    EXPECT_EQ(app->Prefs_URL_List, saved);
    OpenLists();
    EXPECT_EQ(Rows(), (std::vector<Row>{{" https://a.example/ ", "News", true},
                                        {"https://b.example/", "Work", false},
                                        {"https://c.example/", "", false}}));
}

TEST_F(ListsTest, RowsAreStoredInTheOrderTheListShowsAfterAHeaderClick)
{
    app->Prefs_URL_List = Table({{"c", "Work", "1"}, {"a", "news", "1"}, {"b", "News", "1"}, {"d", "Alpha", "1"}});
    OpenLists();
    // The rows keep the stored order until a header is clicked.
    EXPECT_EQ(Rows()[0].address, "c");
    // Emitting the signal does what a click on the name header would. Ascending order ignores
    // case: Alpha, news, News, Work, and the equal names keep their order, a before b.
    Q_EMIT lists->LB_Addresses->header()->sectionClicked(1);
    lists->Event_Deactivated();
    EXPECT_EQ(app->Prefs_URL_List,
              Table({{"d", "Alpha", "1"}, {"a", "news", "1"}, {"b", "News", "1"}, {"c", "Work", "1"}}));
    // Turning the direction over does not reverse equal names: a still comes before b between Work
    // and Alpha.
    Q_EMIT lists->LB_Addresses->header()->sectionClicked(1); // the same header again: descending
    lists->Event_Deactivated();
    EXPECT_EQ(app->Prefs_URL_List,
              Table({{"c", "Work", "1"}, {"a", "news", "1"}, {"b", "News", "1"}, {"d", "Alpha", "1"}}));
    Q_EMIT lists->LB_Addresses->header()->sectionClicked(0);
    lists->Event_Deactivated();
    EXPECT_EQ(app->Prefs_URL_List,
              Table({{"a", "news", "1"}, {"b", "News", "1"}, {"c", "Work", "1"}, {"d", "Alpha", "1"}}));
}

TEST_F(ListsTest, BlankRowsStayVisibleUntilTheWindowClosesAndAreGoneAtTheNextOpening)
{
    OpenLists();
    AddRows({{"   ", "Default"}, {" https://a.example/ ", "Default"}});
    // Adds a third row whose address is still empty.
    lists->ToolbarLists_Pressed(QStringLiteral("NewButton"));
    lists->Event_Deactivated();
    // Saving filters the table, not the window: three rows stay on view while one is stored.
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(app->Prefs_URL_List, Table({{" https://a.example/ ", "Default", "1"}}));
    CloseLists();
    OpenLists();
    EXPECT_EQ(Rows(), (std::vector<Row>{{" https://a.example/ ", "Default", true}}));
}

TEST_F(ListsTest, AnEmptyListStoresAnEmptyTableInTheFile)
{
    // Starting with a stored row shows that the deletion emptied the table.
    app->Prefs_URL_List = Table({{"https://a.example/", "Work", "1"}});
    OpenLists();
    Select({0});
    lists->DeleteSelection();
    lists->Event_Deactivated();
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 0);
    QFile file(folder.filePath(QStringLiteral("Preferences.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty list leaves no URLList key in the file at all, rather than a key with an empty
    // value.
    EXPECT_FALSE(file.readAll().contains("/URLList="));
}

} // namespace
