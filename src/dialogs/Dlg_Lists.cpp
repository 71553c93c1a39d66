#include "dialogs/Dlg_Lists.h"

#include "app/App.h"
#include "common/NamedTexts.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/StripedRows.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
enum Column { kAddress = 0, kListName = 1 };
}

Dlg_Lists* Dlg_Lists::Instance()
{
    static QPointer<Dlg_Lists> instance;
    if (!instance)
        instance = new Dlg_Lists;
    return instance;
}

Dlg_Lists::Dlg_Lists(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(GenericStrings::kLists());
    LB_Addresses = new QTreeWidget(this);
    LB_Addresses->setObjectName(QStringLiteral("LB_Addresses"));
    LB_Addresses->setRootIsDecorated(false);
    LB_Addresses->setColumnCount(2);
    LB_Addresses->setHeaderLabels({QStringLiteral("URL"), Multilingua::kListName()});
    LB_Addresses->header()->setSectionResizeMode(kAddress, QHeaderView::Stretch);
    LB_Addresses->header()->setStretchLastSection(false);
    LB_Addresses->setColumnWidth(kListName, 160);
    LB_Addresses->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    StripedRows::Apply(LB_Addresses);

    Push_Add = new QPushButton(kStandardButtons::kAddBtn(), this);
    Push_Delete = new QPushButton(kStandardButtons::kDeleteBtn(), this);
    connect(Push_Add, &QPushButton::clicked, this, [this] { Push_Add_Pressed(); });
    connect(Push_Delete, &QPushButton::clicked, this, [this] { Push_Delete_Pressed(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Push_Add);
    buttons->addWidget(Push_Delete);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LB_Addresses);
    layout->addLayout(buttons);
    resize(560, 360);
    LoadList();
}

void Dlg_Lists::LoadList()
{
    LB_Addresses->clear();
    if (!HasMain())
        return;
    const StringTable& lists = Main().Prefs_URL_List;
    for (int row = 1; row <= lists.LastRow(); ++row) {
        auto* item = new QTreeWidgetItem(LB_Addresses, {lists.Cell(row, 1), lists.Cell(row, 2)});
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        item->setCheckState(kAddress, lists.Cell(row, 3) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
}

void Dlg_Lists::SaveList()
{
    if (!HasMain())
        return;
    App& app = Main();
    StringTable lists(app.Prefs_URL_List.Columns());
    for (int i = 0; i < LB_Addresses->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LB_Addresses->topLevelItem(i);
        if (item->text(kAddress).trimmed().isEmpty())
            continue;
        lists.AppendRow({item->text(kAddress), item->text(kListName),
                         item->checkState(kAddress) == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0")});
    }
    app.Prefs_URL_List = std::move(lists);
    app.Prefs_Save();
    if (ParentWindow)
        ParentWindow->URLHistory_Load();
}

void Dlg_Lists::Push_Add_Pressed()
{
    auto* item = new QTreeWidgetItem(LB_Addresses, {QStringLiteral("https://"), GenericStrings::kUntitled()});
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    item->setCheckState(kAddress, Qt::Checked);
    LB_Addresses->setCurrentItem(item);
    LB_Addresses->editItem(item, kAddress);
}

void Dlg_Lists::Push_Delete_Pressed()
{
    delete LB_Addresses->currentItem();
}

void Dlg_Lists::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LoadList();
}

void Dlg_Lists::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        SaveList();
}

void Dlg_Lists::closeEvent(QCloseEvent* event)
{
    SaveList();
    QWidget::closeEvent(event);
}
