// The lower part of the dump window: the queue list's headings, what a
// double click on a row does, and the disclosure triangle that collapses the
// window to its upper part and opens it again.

#include "dump/Dlg_Quarrow.h"

#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "dump/EdgeLocks.h"
#include "dump/QueueView.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QHeaderView>
#include <QToolButton>
#include <QUrl>

QList<QWidget*> Dlg_Quarrow::LowerPart() const
{
    return {LB_Queue,    StaticText8, StaticTiempo, StaticText9, StaticText1, StaticCurrentRate,
            StaticText6, StaticText4, StaticRate,   StaticText5, StaticText3, ED_Errors};
}

void Dlg_Quarrow::ShowList(bool show)
{
    if (show) {
        // Resized first, then the minimum restored: raising the minimum of
        // a collapsed window would itself resize it and overwrite FullHeight.
        const int target = static_cast<int>(std::max<qint64>(FullHeight, kMinimumHeight));
        SetHeight(target);
        m_panel->setMinimumHeight(kMinimumHeight);
    } else {
        // Collapsed, the window may be lower than its minimum height: it
        // then shows its upper part, down to the status row, whole.
        m_panel->setMinimumHeight(CollapsedHeight());
        SetHeight(CollapsedHeight());
    }
    Event_Resized();
}

void Dlg_Quarrow::DisclosureTriangle1_ValueChanged()
{
    DisclosureTriangle1->setArrowType(DisclosureTriangle1->isChecked() ? Qt::DownArrow : Qt::RightArrow);
    if (m_collapsing)
        return;
    ShowList(DisclosureTriangle1->isChecked());
}

void Dlg_Quarrow::Event_Resized()
{
    if (!m_panel || !LB_Queue)
        return;
    const int height = Height();
    const bool open = CollapsedHeight() < height;
    if (open) {
        // Open again after a collapse: the window's minimum size holds again.
        if (m_panel->minimumHeight() < kMinimumHeight) {
            m_panel->setMinimumHeight(kMinimumHeight);
            if (height < kMinimumHeight) {
                SetHeight(kMinimumHeight);
                return; // the resize that follows finishes the job
            }
        }
        FullHeight = height;
    }
    m_collapsing = true;
    DisclosureTriangle1->setChecked(open);
    m_collapsing = false;
    for (QWidget* control : LowerPart())
        control->setVisible(open);
}

void Dlg_Quarrow::LB_Queue_DoublePressed(bool commandKey)
{
    const QModelIndexList selected
        = LB_Queue->selectionModel() ? LB_Queue->selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    const QueueModel& queue = m_engine->Queue();
    if (commandKey) {
        const QString text = QStringLiteral("Retries=") + queue.Cell(row, QueueColumn::Retries) + QLatin1Char('\n')
                             + QStringLiteral("Status=") + queue.Owner(row).Caption();
        ShowMessageDialog(MessageDialogKind::Note, QString(), text, QString(), kStandardButtons::kOkBtn(), QString(),
                          QString(), false, false, this, false);
        return;
    }
    // Only web addresses go to the browser: a queued text is whatever a
    // page linked to, and other schemes could start any program.
    const QUrl url(queue.Address(row).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        platform::DesktopServices::Current().OpenUrl(url);
}
