#pragma once
// Makers of the preferences window's controls: each control gets its name
// (by which it is found), its text, its place given in window coordinates,
// and the fixed colours the window gives labels and text fields.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class PrefsListBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace PrefsControls {

// Where the panels of the page panel start in the window.
inline const QPoint kPanelOrigin{11, 10};

// A panel of the page panel: its controls are placed in window coordinates.
QWidget* Panel(QWidget* pagePanel, const QString& name);

// Places a control at a rectangle in window coordinates, whether it lies on
// the window itself or on a panel.
void Place(QWidget* control, const QRect& windowRect);

QFont SmallSystemFont();
QFont BoldFont();

inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kHelpGrey{0x3F, 0x3F, 0x3F};
inline const QColor kPathGrey{0x7F, 0x7F, 0x7F};

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
              Qt::Alignment align = Qt::AlignLeft, const QFont& font = QFont(), const QColor& colour = kBlack);
QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& text, const QRect& rect, bool checked);
QRadioButton* Radio(QWidget* parent, const QString& name, const QString& text, const QRect& rect, bool checked);
// A pop-up menu with its rows, row 0 selected.
QComboBox* Popup(QWidget* parent, const QString& name, const QStringList& rows, const QRect& rect);
QLineEdit* Field(QWidget* parent, const QString& name, const QRect& rect, const QColor& textColour = kBlack);
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& rect);
// A rule: horizontal when wider than high, else a tick mark.
QFrame* Separator(QWidget* parent, const QString& name, const QRect& rect);
QSlider* Slider(QWidget* parent, const QString& name, const QRect& rect, int maximum, int value, int lineStep,
                int pageStep);

// A list box in the small system font.
PrefsListBox* ListBox(QWidget* parent, const QString& name, const QRect& rect);

// A bold section title with its rule under it.
void SectionTitle(QWidget* parent, const QString& titleName, const QString& title, const QRect& titleRect,
                  const QString& ruleName, const QRect& ruleRect);

} // namespace PrefsControls
