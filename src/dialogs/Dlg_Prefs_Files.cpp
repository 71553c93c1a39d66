// The Files panel: the file-type list, one folder per MIME group with the
// group's file types beneath it, each with a check box that is its download
// flag in the window's working copy of the file-type map, and the button
// with the ready-made selections.

#include "dialogs/Dlg_Prefs.h"

#include "common/NamedTexts.h"
#include "dialogs/FileTypePresets.h"
#include "dialogs/PrefsControls.h"
#include "dialogs/PrefsConversions.h"
#include "dialogs/PrefsListBox.h"
#include "platform/Choosers.h"
#include "shell/AppBase.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

using namespace PrefsControls;
using FileTypePresets::kColumnDescription;
using FileTypePresets::kColumnDownload;
using FileTypePresets::kColumnExtension;

namespace {

// Hidden columns of the list: an entry row's map row number, a folder
// row's MIME group.
constexpr int kColumnMapRow = 2;
constexpr int kColumnGroup = 15;

} // namespace

QWidget* Dlg_Prefs::CreateFilesPanel()
{
    QWidget* panel = Panel(TabPanel1, QStringLiteral("FilesPanel"));

    LB_Map = ListBox(panel, QStringLiteral("LB_Map"), {22, 45, 418, 322});
    LB_Map->SetVisibleColumns({120, 300});
    LB_Map->setRootIsDecorated(true);
    // A narrow indent leaves the extension room beside its box and icon.
    LB_Map->setIndentation(12);
    connect(LB_Map, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* row) { LB_Map_RowExpanded(row); });
    connect(LB_Map, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(LB_Map, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* row, int column) { LB_Map_CellAction(row, column); });

    BevelButton1 = Button(panel, QStringLiteral("BevelButton1"), kStandardButtons::kSelectBtn(), {22, 14, 108, 22});
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    connect(BevelButton1, &QPushButton::pressed, this, [this] {
        Interface_CM_Selector(QCursor::pos());
        // The menu took the mouse's release.
        BevelButton1->setDown(false);
    });

    StaticText13 = Label(panel, QStringLiteral("StaticText13"), kHelp::kHelpFileMap(), {137, 13, 303, 30},
                         Qt::AlignLeft, SmallSystemFont(), kHelpGrey);
    StaticText13->setWordWrap(true);
    return panel;
}

void Dlg_Prefs::LB_Map_Opening()
{
    LB_Map->SetHeadings({Multilingua::kDump(), Multilingua::kDescription()});
}

void Dlg_Prefs::LoadMap()
{
    LB_Map->clear();
    etx_map = Main().etx_map;
    for (const FileTypePresets::Folder& folder : FileTypePresets::Folders(etx_map)) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, folder.caption);
        row->setText(kColumnGroup, folder.group);
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        LB_Map->addTopLevelItem(row);
        // Every folder opens with its file types listed.
        LB_Map_RowExpanded(row);
        const QSignalBlocker quiet(LB_Map);
        row->setExpanded(true);
    }
}

void Dlg_Prefs::LB_Map_RowExpanded(QTreeWidgetItem* groupRow)
{
    // The entries are made afresh from the working copy at every expansion,
    // so ticks survive collapsing and expanding.
    qDeleteAll(groupRow->takeChildren());
    const FileTypePresets::Folder folder{groupRow->text(0), groupRow->text(kColumnGroup)};
    for (const int mapRow : FileTypePresets::RowsOfFolder(etx_map, folder)) {
        const QString extension = etx_map.Cell(mapRow, kColumnExtension);
        auto* entry = new QTreeWidgetItem;
        entry->setText(0, extension);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setIcon(0, Main().Map_SetIcon(QString(), QStringLiteral("tempfile") + extension, 0, 0, 16));
        entry->setCheckState(
            0, FileTypePresets::FlagShowsTicked(etx_map.Cell(mapRow, kColumnDownload)) ? Qt::Checked : Qt::Unchecked);
        entry->setText(1, etx_map.Cell(mapRow, kColumnDescription));
        entry->setText(kColumnMapRow, QString::number(mapRow));
        // Added once complete: filling a row raises no change of its box.
        groupRow->addChild(entry);
    }
}

void Dlg_Prefs::LB_Map_CellAction(QTreeWidgetItem* row, int column)
{
    if (column != 0 || !row || !row->parent())
        return;
    const int mapRow = static_cast<int>(PrefsConversions::LeadingInteger(row->text(kColumnMapRow)));
    etx_map.Cell(mapRow, kColumnDownload)
        = row->checkState(0) == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

void Dlg_Prefs::Interface_CM_Selector(const QPoint& globalPosition)
{
    const int chosen = platform::Choosers::Current().Popup(this, FileTypePresets::PopupItems(), globalPosition);
    const std::optional<FileTypePresets::Preset> preset = FileTypePresets::PresetAt(chosen);
    if (!preset)
        return;
    FileTypePresets::Apply(etx_map, *preset, CommandKeyDown && CommandKeyDown());
    ApplyMapChecks();
}

void Dlg_Prefs::ApplyMapChecks()
{
    // Set by code: no box change is reported back into the map.
    const QSignalBlocker quiet(LB_Map);
    for (int folder = 0; folder < LB_Map->topLevelItemCount(); ++folder) {
        QTreeWidgetItem* group = LB_Map->topLevelItem(folder);
        for (int child = 0; child < group->childCount(); ++child) {
            QTreeWidgetItem* entry = group->child(child);
            const int mapRow = static_cast<int>(PrefsConversions::LeadingInteger(entry->text(kColumnMapRow)));
            const bool on = etx_map.Cell(mapRow, kColumnDownload) == QLatin1String("1");
            entry->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        }
    }
    LB_Map->viewport()->update();
}
