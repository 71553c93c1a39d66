#include "about/Dlg_Progress.h"

#include "common/NamedTexts.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QPointer<Dlg_Progress> g_open;

constexpr int kWidth = 400;
constexpr int kHeight = 64;
constexpr int kCancelLeftDesigned = 422; // beyond the right edge: out of sight
constexpr int kCancelGap = 20;           // from the button to the right edge
constexpr int kBarGap = 14;              // from the bar to the button

} // namespace

Dlg_Progress& Dlg_Progress::Instance()
{
    if (!g_open) {
        g_open = new Dlg_Progress;
        g_open->show();
    }
    return *g_open;
}

bool Dlg_Progress::IsOpen()
{
    return !g_open.isNull();
}

void Dlg_Progress::CloseIfOpen()
{
    if (g_open)
        g_open->Close();
}

// A plain top-level window (not modal, not floating) with a title and a
// minimise box but no close box: only the code that drives it closes it.
Dlg_Progress::Dlg_Progress()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GenericStrings::kProgress());
    setFixedSize(kWidth, kHeight);
    setModal(false);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(16, 14, 364, 18);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    ST_Status = new QLabel(QStringLiteral(" "), this);
    ST_Status->setGeometry(16, 39, 364, 16);
    ST_Status->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    QPalette palette = ST_Status->palette();
    palette.setColor(QPalette::WindowText, QColor(0x4C, 0x4C, 0x4C));
    ST_Status->setPalette(palette);
    ST_Status->setTextInteractionFlags(Qt::NoTextInteraction);

    PB_Cancel = new QPushButton(kStandardButtons::kCancelBtn(), this);
    PB_Cancel->setGeometry(kCancelLeftDesigned, 13, 90, 20);
    PB_Cancel->setAutoDefault(false);
    PB_Cancel->setDefault(false);
    connect(PB_Cancel, &QPushButton::clicked, this, &Dlg_Progress::PB_Cancel_Pressed);
}

void Dlg_Progress::Show()
{
    show();
}

void Dlg_Progress::SetStatus(const QString& text)
{
    ST_Status->setText(text);
}

void Dlg_Progress::SetMaximum(int maximum)
{
    ProgressBar1->setMaximum(std::max(0, maximum));
    ApplyValue();
}

void Dlg_Progress::SetValue(double value)
{
    m_value = value;
    ApplyValue();
}

void Dlg_Progress::UpdateStatus(const QString& text)
{
    ST_Status->setText(text);
    SetValue(m_value + 1);
    update();
}

void Dlg_Progress::UpdateStatus(const QString& text, qint64 total, qint64 done)
{
    ST_Status->setText(text);
    SetValue(static_cast<double>(done) / static_cast<double>(total) * 100);
    update();
}

// The bar holds whole numbers within its range; the value as given is kept
// (it may be given before the maximum, or lie outside the range).
void Dlg_Progress::ApplyValue()
{
    const double shown
        = std::isfinite(m_value) ? std::clamp(m_value, 0.0, static_cast<double>(ProgressBar1->maximum())) : 0.0;
    ProgressBar1->setValue(static_cast<int>(std::floor(shown)));
    ProgressBar1->update();
}

void Dlg_Progress::ShowCancelButton(bool visible)
{
    if (visible) {
        PB_Cancel->show();
        PB_Cancel->move(width() - PB_Cancel->width() - kCancelGap, ProgressBar1->y() - 1);
        ProgressBar1->resize(PB_Cancel->x() - ProgressBar1->x() - kBarGap, ProgressBar1->height());
    } else {
        PB_Cancel->hide();
        ProgressBar1->resize(width() - 20, ProgressBar1->height());
    }
    ProgressBar1->update();
}

void Dlg_Progress::Close()
{
    m_closingByDriver = true;
    close();
}

// Closing is never refused (quitting the program closes every window); a
// closed window is done with, so the next Instance() makes a new one even
// before this one is deleted.
void Dlg_Progress::closeEvent(QCloseEvent* event)
{
    if (g_open == this)
        g_open = nullptr;
    event->accept();
    if (!m_closingByDriver)
        Q_EMIT Dismissed();
}

void Dlg_Progress::PB_Cancel_Pressed()
{
    m_cancelled = true;
    Q_EMIT CancelRequested();
}

// Escape presses Cancel, unless the button has been hidden; it never closes
// the window.
void Dlg_Progress::reject()
{
    if (!PB_Cancel->isHidden())
        PB_Cancel_Pressed();
}
