// What the dump engine shows in the window and asks of it: the caption of
// the hidden start button (the engine's dump state), the toolbar items, the
// address box, the status labels and pictures, the progress bar and the
// queue selection.

#include "dump/Dlg_Quarrow.h"

#include "dump/DumpEngine.h"
#include "dump/QueueView.h"
#include "dump/RepaintPacer.h"
#include "dump/WindowPictures.h"
#include "platform/Beep.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

QString toolItemName(DumpView::ToolItem item)
{
    switch (item) {
    case DumpView::ToolItem::DumpButton:
        return QStringLiteral("DumpButton");
    case DumpView::ToolItem::PauseButton:
        return QStringLiteral("PauseButton");
    case DumpView::ToolItem::StopButton:
        return QStringLiteral("StopButton");
    case DumpView::ToolItem::AuthenticationButton:
        return QStringLiteral("AuthenticationButton");
    case DumpView::ToolItem::PreferencesButton:
        return QStringLiteral("PreferencesButton");
    }
    return {};
}

} // namespace

void Dlg_Quarrow::SetPushStart(const QString& caption, bool enabled, bool isDefault, bool isCancel)
{
    Q_UNUSED(isCancel); // Escape is not bound to the hidden button
    // The dump starts, stops, pauses or resumes: what the reports left
    // shows now.
    showReported();
    Push_Start->setText(caption);
    Push_Start->setEnabled(enabled);
    Push_Start->setDefault(isDefault);
}

void Dlg_Quarrow::SetToolItemEnabled(ToolItem item, bool enabled)
{
    if (platform::ToolbarItem* toolItem = ToolbarItem(toolItemName(item)))
        toolItem->SetEnabled(enabled);
}

void Dlg_Quarrow::SetDumpButtonCaption(const QString& caption)
{
    ToolbarMain->DumpButton->SetCaption(caption);
}

QString Dlg_Quarrow::StartText() const
{
    return CB_URL->currentText();
}

void Dlg_Quarrow::FocusStartText()
{
    CB_URL->setFocus();
    CB_URL->lineEdit()->selectAll();
}

void Dlg_Quarrow::SetStartTextEnabled(bool enabled)
{
    CB_URL->setEnabled(enabled);
}

void Dlg_Quarrow::SetAuthEnabled(bool enabled)
{
    CK_Auth->setEnabled(enabled);
}

QString Dlg_Quarrow::WindowTitle() const
{
    return windowTitle();
}

bool Dlg_Quarrow::holdsReports() const
{
    return m_engine && m_engine->IsRunning() && m_reportedTimer;
}

void Dlg_Quarrow::scheduleReported()
{
    if (!m_reportedTimer->isActive())
        m_reportedTimer->start(RepaintPacer::kDefaultIntervalMs);
}

void Dlg_Quarrow::showReported()
{
    // The engine's progress texts join the labels held here.
    if (m_engine)
        m_engine->ShowProgress();
    if (m_reportedTimer)
        m_reportedTimer->stop();
    const QHash<int, QString> labels = std::exchange(m_reportedLabels, {});
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        showLabel(static_cast<Label>(it.key()), it.value());
    const QSet<int> canvases = std::exchange(m_reportedCanvases, {});
    for (int canvas : canvases)
        showCanvasPicture(static_cast<Canvas>(canvas));
    if (m_reportedRow >= 0)
        selectRowNow(std::exchange(m_reportedRow, -1));
}

void Dlg_Quarrow::SetLabelText(Label label, const QString& text)
{
    if (holdsReports()) {
        m_reportedLabels.insert(static_cast<int>(label), text);
        scheduleReported();
        return;
    }
    // A text set now replaces one held back.
    m_reportedLabels.remove(static_cast<int>(label));
    showLabel(label, text);
}

bool Dlg_Quarrow::HoldProgress()
{
    if (!holdsReports())
        return false;
    scheduleReported();
    return true;
}

void Dlg_Quarrow::showLabel(Label label, const QString& text)
{
    QLabel* target = nullptr;
    switch (label) {
    case Label::GeneralStatus:
        target = ST_GeneralStatus;
        break;
    case Label::ConnectionStatus:
        target = ST_ConnectionStatus;
        break;
    case Label::DownloadCount:
        target = ST_DownloadCount;
        break;
    case Label::Errors:
        target = ED_Errors;
        break;
    case Label::CurrentRate:
        target = StaticCurrentRate;
        break;
    case Label::CurrentRateUnit:
        target = StaticText5;
        break;
    case Label::Time:
        target = StaticTiempo;
        break;
    case Label::Rate:
        target = StaticRate;
        break;
    case Label::TimeUnit:
        target = StaticText9;
        break;
    case Label::RateUnit:
        target = StaticText6;
        break;
    }
    if (target && target->text() != text)
        target->setText(text);
}

void Dlg_Quarrow::SetCanvasPicture(Canvas canvas, const DumpPicture& picture)
{
    m_canvasPictures.insert(static_cast<int>(canvas), picture);
    // Every finished file names its type's picture: while reports are held
    // only the last one is drawn, at the next repaint.
    if (holdsReports()) {
        m_reportedCanvases.insert(static_cast<int>(canvas));
        scheduleReported();
        return;
    }
    m_reportedCanvases.remove(static_cast<int>(canvas));
    showCanvasPicture(canvas);
}

void Dlg_Quarrow::showCanvasPicture(Canvas canvas)
{
    QLabel* target = nullptr;
    QSize size(16, 16);
    switch (canvas) {
    case Canvas::StatusIcon:
        target = Canvas1;
        break;
    case Canvas::ConnectionIcon:
        target = CV_ConnectionStatus;
        size = QSize(22, 11);
        break;
    case Canvas::SecureIcon:
        target = CV_Secure;
        break;
    }
    if (!target)
        return;
    const DumpPicture picture = CanvasPicture(canvas);
    if (picture.IsNone()) {
        target->clear();
        return;
    }
    QIcon icon;
    if (picture.kind == DumpPicture::Kind::Named)
        icon = WindowPictures::Icon(picture.name);
    else
        icon = ResolveDumpPicture(picture);
    if (icon.isNull())
        icon = WindowPictures::Icon(QStringLiteral("Icon_Menu_WebPage"));
    const QPixmap pixmap = icon.pixmap(QSize(size.width(), size.width()), devicePixelRatioF());
    target->setPixmap(pixmap.scaled(size * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Dlg_Quarrow::SetProgressVisible(bool visible)
{
    ProgressBar1->setVisible(visible);
}

void Dlg_Quarrow::SetProgress(double value, qint64 maximum)
{
    // The engine counts whole percent. A maximum of 0 says the share has not
    // grown since the last report: the bar keeps its fill, except that a
    // value of 0 (a start, a pause) empties it. The bar's own range never
    // becomes 0 to 0, which Qt draws as a busy animation.
    double share = 0;
    if (maximum > 0)
        share = std::clamp(value / double(maximum), 0.0, 1.0);
    else if (value > 0)
        return;
    // The bar counts in thousandths so that long queues still move smoothly.
    const int scaled = static_cast<int>(share * 1000.0);
    if (ProgressBar1->maximum() != 1000)
        ProgressBar1->setRange(0, 1000);
    if (ProgressBar1->value() != scaled)
        ProgressBar1->setValue(scaled);
}

void Dlg_Quarrow::SelectQueueRow(qint64 row)
{
    if (holdsReports()) {
        m_reportedRow = row;
        scheduleReported();
        return;
    }
    m_reportedRow = -1;
    selectRowNow(row);
}

void Dlg_Quarrow::selectRowNow(qint64 row)
{
    QAbstractItemModel* model = LB_Queue->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QModelIndex index = model->index(static_cast<int>(row), QueueColumn::Shown);
    LB_Queue->setCurrentIndex(index);
    LB_Queue->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void Dlg_Quarrow::RefreshMenus()
{
    Menu::Shared().RunEnablingPass();
}

void Dlg_Quarrow::Redraw()
{
    update();
}

void Dlg_Quarrow::ShowAlert(const platform::MessageBoxContent& alert)
{
    QTimer::singleShot(0, this, [alert] { platform::MessageDialogService::Current().Run(alert); });
}

void Dlg_Quarrow::Beep()
{
    platform::Beep();
}

bool Dlg_Quarrow::ApplicationActive() const
{
    return QApplication::applicationState() == Qt::ApplicationActive;
}

bool Dlg_Quarrow::CommandKeyHeld() const
{
    return QApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}
