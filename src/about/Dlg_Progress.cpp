#include "about/Dlg_Progress.h"

#include "common/NamedTexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
QPointer<Dlg_Progress> g_open;
}

Dlg_Progress& Dlg_Progress::Instance()
{
    if (!g_open)
        g_open = new Dlg_Progress;
    return *g_open;
}

void Dlg_Progress::CloseIfOpen()
{
    if (g_open)
        g_open->Close();
}

Dlg_Progress::Dlg_Progress()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GenericStrings::kProgress());
    setFixedSize(400, 64);
    setModal(false);

    ST_Status = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    PB_Cancel = new QPushButton(kStandardButtons::kCancelBtn(), this);
    PB_Cancel->setVisible(false);
    connect(PB_Cancel, &QPushButton::clicked, this, &Dlg_Progress::PB_Cancel_Pressed);

    auto* row = new QHBoxLayout;
    row->addWidget(ProgressBar1, 1);
    row->addWidget(PB_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(ST_Status);
    layout->addLayout(row);
}

void Dlg_Progress::Show()
{
    m_cancelPressed = false;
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

// The value may be given before the maximum; the bar takes it once it fits.
void Dlg_Progress::ApplyValue()
{
    const double clamped = std::clamp(m_value, 0.0, static_cast<double>(ProgressBar1->maximum()));
    ProgressBar1->setValue(static_cast<int>(std::llround(clamped)));
    ProgressBar1->update();
}

void Dlg_Progress::ShowCancelButton(bool visible)
{
    PB_Cancel->setVisible(visible);
}

void Dlg_Progress::Close()
{
    close();
}

// A closed window is done with: the next Instance() makes a new one even
// before this one is deleted.
void Dlg_Progress::closeEvent(QCloseEvent* event)
{
    if (g_open == this)
        g_open = nullptr;
    QDialog::closeEvent(event);
}

void Dlg_Progress::PB_Cancel_Pressed()
{
    m_cancelPressed = true;
    Q_EMIT CancelRequested();
}

void Dlg_Progress::reject()
{
    if (PB_Cancel->isVisible())
        PB_Cancel_Pressed();
}
