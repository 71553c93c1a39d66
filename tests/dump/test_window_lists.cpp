// The URL lists window as the dump window uses it: one instance, and saving
// the lists refreshes the address box of the dump window that opened it.

#include "WindowTestFixture.h"

#include "dialogs/Dlg_Lists.h"
#include "dialogs/ListsAddressList.h"
#include "support/Dlg_Tickets.h"

#include <QComboBox>

using windowtest::WindowTest;

TEST_F(WindowTest, SavingTheListsRefreshesTheOpenersAddressBox)
{
    Dlg_Quarrow* window = NewWindow();
    window->ToolbarMain_Pressed(QStringLiteral("ListsButton"));
    Dlg_Lists* lists = Dlg_Lists::Instance();
    EXPECT_EQ(lists, Dlg_Lists::Instance()); // one window for every dump window
    EXPECT_EQ(lists->ParentWindow.data(), window);

    lists->LB_Addresses->clear();
    lists->AddURL(QStringLiteral("https://a.example/"), QStringLiteral("Work"), true);
    lists->AddURL(QStringLiteral("   "), QStringLiteral("Default"), true); // dropped: no address
    lists->SaveList();

    ASSERT_EQ(app->Prefs_URL_List.LastRow(), 1);
    EXPECT_EQ(app->Prefs_URL_List.Row(1).mid(0, 3), QStringList({"https://a.example/", "Work", "1"}));
    ASSERT_EQ(window->CB_URL->count(), 3);
    EXPECT_EQ(window->CB_URL->itemText(0), "Work");
    lists->close();
    delete lists;
}

TEST_F(WindowTest, HelpOpensTheSupportWindowCentredTheFirstTime)
{
    Dlg_Quarrow* window = NewWindow();
    window->show();
    window->move(100, 100);
    app->Prefs_KnowledgeBaseWindow_Left = 0;
    app->Prefs_KnowledgeBaseWindow_Top = 0;
    window->ToolbarMain_Pressed(QStringLiteral("HelpButton"));
    Dlg_Tickets* tickets = Dlg_Tickets::Instance();
    EXPECT_TRUE(tickets->isVisible());
    EXPECT_EQ(app->ParentWindow.data(), window);
    const QPoint windowCentre = window->geometry().center();
    const QPoint ticketsCentre = tickets->geometry().center();
    EXPECT_LE((windowCentre - ticketsCentre).manhattanLength(), 40);
    tickets->close();
    delete tickets;
}
