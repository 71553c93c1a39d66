#include "support/Dlg_Review.h"

#include "common/NamedTexts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<Dlg_Review>& instance()
{
    static QPointer<Dlg_Review> window;
    return window;
}
} // namespace

Dlg_Review* Dlg_Review::Instance()
{
    if (!instance())
        instance() = new Dlg_Review;
    return instance();
}

bool Dlg_Review::Exists()
{
    return !instance().isNull();
}

Dlg_Review::Dlg_Review()
{
    setWindowTitle(GenericStrings::kWriteReview());
    PB_Cancel = new QPushButton(kStandardButtons::kNotYetBtn(), this);
    connect(PB_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PB_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(480, 360);
}
