#pragma once
// Shared set-up of the lists window tests: an application object whose
// settings file lives in a private folder, one screen, scripted pop-up
// menus, message boxes and cell editor, and a lists window made as the
// dump window's Lists button makes it.

#include "app/App.h"
#include "dialogs/CellEditor.h"
#include "dialogs/Dlg_Lists.h"
#include "dialogs/ListsAddressList.h"
#include "platform/SecretStore.h"
#include "testkit/FakeChoosers.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/FakeScreens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace liststest {

// Stands in for the list's inline editor: records which cells were edited
// and "types" a text into each when one is given.
class ScriptedCellEditor : public CellEditor {
public:
    explicit ScriptedCellEditor(ListsAddressList* list) : m_list(list) {}

    void Edit(int row, int column) override
    {
        edits.emplace_back(row, column);
        if (typed)
            m_list->SetCellText(row, column, *typed);
    }
    void Commit() override { ++commits; }

    std::vector<std::pair<int, int>> edits; // (row, column)
    std::optional<QString> typed;
    int commits = 0;

private:
    ListsAddressList* m_list;
};

struct Row {
    QString address;
    QString listName;
    bool enabled = true;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << '{' << row.address.toStdString() << '|' << row.listName.toStdString() << '|' << row.enabled << '}';
}

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        app->Folder_Prefs = folder.path();
    }
    void TearDown() override
    {
        CloseLists();
        app.reset();
        platform::SecretStore::Install(nullptr);
    }

    // The lists window as it opens, with the scripted editor put in.
    Dlg_Lists* OpenLists()
    {
        lists = Dlg_Lists::Instance();
        auto scripted = std::make_unique<ScriptedCellEditor>(lists->LB_Addresses);
        editor = scripted.get();
        lists->SetCellEditor(std::move(scripted));
        return lists;
    }
    void CloseLists()
    {
        if (lists)
            lists->close();
        lists = nullptr;
        editor = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        const ListsAddressList* list = lists->LB_Addresses;
        rows.reserve(static_cast<size_t>(list->RowCount()));
        for (int row = 0; row < list->RowCount(); ++row)
            rows.push_back({list->CellText(row, 0), list->CellText(row, 1), list->IsChecked(row)});
        return rows;
    }
    void Select(std::initializer_list<int> rows)
    {
        lists->LB_Addresses->clearSelection();
        for (int row : rows)
            lists->LB_Addresses->SetSelected(row, true);
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < lists->LB_Addresses->RowCount(); ++row)
            if (lists->LB_Addresses->IsSelected(row))
                rows.push_back(row);
        return rows;
    }
    void AddRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            lists->AddURL(row.address, row.listName, row.enabled);
    }

    QTemporaryDir folder;
    platform::MemorySecretStore secrets;
    FakeScreens screens{{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}}};
    FakeChoosers choosers;
    FakeMessageDialog dialogs;
    std::unique_ptr<App> app;
    Dlg_Lists* lists = nullptr;
    ScriptedCellEditor* editor = nullptr;
};

} // namespace liststest
