/*
 * Builds preference controls from a name, a rectangle in window coordinates and their starting
 * values. Most makers create the control under its parent and pass it through named, which sets
 * the object name and calls Place. Place subtracts the origin that Panel stored on the parent, so
 * a panel must come from Panel before controls are put on it. Text colours go through
 * setTextColour, which leaves the disabled look to the style.
 */
#include "dialogs/PrefsControls.h"

#include "dialogs/PrefsListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

namespace PrefsControls {

namespace {

// The property that links Panel, which writes it, to Place, which reads it; both must use the same
// key.
const char* const kOriginProperty = "windowOrigin";

// Sets a colour of the enabled look only.
void setTextColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    // Starts from the control's present palette, so repeated calls add up: Field sets the base and
    // then the text colour.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

// Returns the concrete type so that makers can go on setting it up. The control must already have
// its parent, because Place looks there for the origin.
template <typename Control>
Control* named(Control* control, const QString& name, const QRect& rect)
{
    control->setObjectName(name);
    Place(control, rect);
    return control;
}

} // namespace

QWidget* Panel(QWidget* pagePanel, const QString& name)
{
    auto* panel = new QWidget;
    panel->setObjectName(name);
    panel->setProperty(kOriginProperty, kPanelOrigin);
    // Adding the panel to the stack gives it its parent. With another kind of page panel it stays
    // without one, and ownership rests with the caller.
    if (auto* stack = qobject_cast<QStackedWidget*>(pagePanel))
        stack->addWidget(panel);
    panel->setGeometry(0, 0, pagePanel->width(), pagePanel->height());
    return panel;
}

void Place(QWidget* control, const QRect& windowRect)
{
    const QWidget* parent = control->parentWidget();
    // A parent without the property yields (0, 0), which suits controls lying on the window
    // itself. On a panel with origin (11, 10), a window position of (31, 50) becomes (20, 40); the
    // size is unchanged. Only the direct parent is asked.
    const QPoint origin = parent ? parent->property(kOriginProperty).toPoint() : QPoint();
    control->setGeometry(windowRect.translated(-origin));
}

QFont SmallSystemFont()
{
    QFont font;
    // Pixels rather than points, so the size does not follow the screen's logical resolution.
    font.setPixelSize(11);
    return font;
}

QFont BoldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& rect, Qt::Alignment align,
              const QFont& font, const QColor& colour)
{
    auto* label = named(new QLabel(text, parent), name, rect);
    // Vertical centring is added here, so callers choose just the horizontal side.
    label->setAlignment(align | Qt::AlignVCenter);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label, QPalette::WindowText, colour);
    return label;
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& text, const QRect& rect, bool checked)
{
    auto* box = named(new QCheckBox(text, parent), name, rect);
    box->setChecked(checked);
    return box;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& text, const QRect& rect, bool checked)
{
    // Radio buttons under one parent exclude each other by default, so checking one unchecks its
    // siblings; separate groups need separate parents.
    auto* button = named(new QRadioButton(text, parent), name, rect);
    button->setChecked(checked);
    return button;
}

QComboBox* Popup(QWidget* parent, const QString& name, const QStringList& rows, const QRect& rect)
{
    auto* popup = named(new QComboBox(parent), name, rect);
    popup->addItems(rows);
    // With no rows the index stays at -1.
    popup->setCurrentIndex(0);
    return popup;
}

QLineEdit* Field(QWidget* parent, const QString& name, const QRect& rect, const QColor& textColour)
{
    auto* field = named(new QLineEdit(parent), name, rect);
    // A disabled field keeps the style's look, so that it shows as disabled.
    setTextColour(field, QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    setTextColour(field, QPalette::Text, textColour);
    return field;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& rect)
{
    auto* button = named(new QPushButton(text, parent), name, rect);
    // In a dialog a push button is otherwise auto-default and would take the Enter key once
    // focused.
    button->setAutoDefault(false);
    return button;
}

QFrame* Separator(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* rule = named(new QFrame(parent), name, rect);
    // A square rectangle counts as vertical.
    rule->setFrameShape(rect.width() > rect.height() ? QFrame::HLine : QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

QSlider* Slider(QWidget* parent, const QString& name, const QRect& rect, int maximum, int value, int lineStep,
                int pageStep)
{
    auto* slider = named(new QSlider(Qt::Horizontal, parent), name, rect);
    // The range comes before the value because the slider clamps to its current range: with the
    // default maximum of 99, a value of 150 set first would be kept as 99.
    slider->setRange(0, maximum);
    slider->setValue(value);
    slider->setSingleStep(lineStep);
    slider->setPageStep(pageStep);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

PrefsListBox* ListBox(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* list = named(new PrefsListBox(parent), name, rect);
    list->setFont(SmallSystemFont());
    return list;
}

// Returns neither control; both belong to parent and are found by the two names.
void SectionTitle(QWidget* parent, const QString& titleName, const QString& title, const QRect& titleRect,
                  const QString& ruleName, const QRect& ruleRect)
{
    Label(parent, titleName, title, titleRect, Qt::AlignLeft, BoldFont());
    Separator(parent, ruleName, ruleRect);
}

} // namespace PrefsControls
