// The General panel: link depth (a slider with an Infinite switch and a
// value label kept in step by their handlers), the rule for links to other
// hosts, re-linking, the deeper-only rule and the update check at launch.

#include "dialogs/Dlg_Prefs.h"

#include "common/ControlLayout.h"
#include "common/NamedTexts.h"
#include "dialogs/PrefsControls.h"
#include "dialogs/PrefsConversions.h"
#include "shell/AppBase.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

using namespace PrefsControls;
using namespace PrefsConversions;

namespace {

// The one spelling of the sign in this panel: the label is created with it, and both the opening
// and the toggle handlers write it again.
const QString kInfinity = QString(QChar(0x221E));

QFont depthValueFont()
{
    QFont font;
    font.setPointSize(12);
    return font;
}

// The slider and the value label follow the Infinite box: ticked, the
// slider is disabled and moved to `valueWhenInfinite` and the label shows
// the infinity sign (written after the value, whose own change handler
// shows the number); clear, the slider is enabled and its value shown.
void followInfiniteBox(const QCheckBox* box, QSlider* slider, QLabel* label, int valueWhenInfinite)
{
    if (box->isChecked()) {
        slider->setEnabled(false);
        slider->setValue(valueWhenInfinite);
        label->setText(kInfinity);
    } else {
        slider->setEnabled(true);
        // No value is set in this branch, so no change signal would refresh the label; the number
        // has to replace the sign here.
        label->setText(QString::number(slider->value()));
    }
}

} // namespace

QWidget* Dlg_Prefs::CreateGeneralPanel()
{
    QWidget* panel = Panel(TabPanel1, QStringLiteral("GeneralPanel"));

    Slider_Depth = Slider(panel, QStringLiteral("Slider_Depth"), {111, 52, 299, 20}, kDepthMaximum, 0, 1, 5);
    // With tracking on, the value changes while the thumb is still being dragged, so the label
    // counts along with it.
    Slider_Depth->setTracking(true);
    // The slider starts disabled to agree with the infinity sign the label is created with. The
    // toggle handler runs on a change of the box alone, so the starting state has to fit by
    // itself.
    Slider_Depth->setEnabled(false);
    connect(Slider_Depth, &QSlider::valueChanged, this, [this] { Slider_Depth_ValueChanged(); });
    CK_DephLevel = CheckBox(panel, QStringLiteral("CK_DephLevel"), Multilingua::kInfinite(), {36, 47, 65, 20}, true);
    connect(CK_DephLevel, &QCheckBox::toggled, this, [this] { CK_DephLevel_ValueChanged(); });
    ST_DephValue = Label(panel, QStringLiteral("ST_DephValue"), kInfinity, {416, 46, 24, 20}, Qt::AlignHCenter,
                         depthValueFont());

    // The order of the three radio buttons carries meaning: StoreGeneral saves the position of the
    // checked one, 0, 1 or 2, and LoadGeneral lists them in the same order.
    Radio_NoExternal
        = Radio(panel, QStringLiteral("Radio_NoExternal"), Multilingua::kDoNotAllow(), {36, 138, 404, 20}, true);
    Radio_ExternalNoProcess = Radio(panel, QStringLiteral("Radio_ExternalNoProcess"), Multilingua::kAllowNoProcess(),
                                    {36, 159, 404, 20}, false);
    Radio_ExternalProcess = Radio(panel, QStringLiteral("Radio_ExternalProcess"), Multilingua::kAllowProcess(),
                                  {36, 180, 404, 20}, false);
    CK_Relink = CheckBox(panel, QStringLiteral("CK_Relink"), Multilingua::kRelinkdocumentsOffLine(), {36, 247, 404, 20},
                         false);
    CK_DeeperOnly
        = CheckBox(panel, QStringLiteral("CK_DeeperOnly"), Multilingua::kGoDeeperOnly(), {36, 75, 404, 20}, false);

    SectionTitle(panel, QStringLiteral("StaticText20"), Multilingua::kDepthLevel(), {22, 16, 418, 20},
                 QStringLiteral("Separator6"), {22, 37, 418, 4});
    SectionTitle(panel, QStringLiteral("StaticText21"), Multilingua::kExternalLinks(), {22, 106, 418, 20},
                 QStringLiteral("Separator7"), {22, 127, 418, 4});
    SectionTitle(panel, QStringLiteral("StaticText22"), Multilingua::kRelinkdocuments(), {22, 213, 388, 20},
                 QStringLiteral("Separator8"), {22, 235, 418, 4});
    SectionTitle(panel, QStringLiteral("StaticText31"), kCheckForUpdates::kSoftwareUpdate(), {22, 279, 388, 20},
                 QStringLiteral("Separator17"), {22, 300, 418, 4});
    CK_CheckUpdatesAtLaunch = CheckBox(panel, QStringLiteral("CK_CheckUpdatesAtLaunch"),
                                       kCheckForUpdates::kCheckforUpdatesatLaunch(), {36, 312, 379, 20}, false);

    // The keyboard goes through the panel from top to bottom.
    setTabOrder(CK_DephLevel, Slider_Depth);
    // Each call carries on from the control the previous one ended with. A control put into the
    // middle therefore needs the links on both sides of it changed.
    setTabOrder(Slider_Depth, CK_DeeperOnly);
    setTabOrder(CK_DeeperOnly, Radio_NoExternal);
    setTabOrder(Radio_NoExternal, Radio_ExternalNoProcess);
    setTabOrder(Radio_ExternalNoProcess, Radio_ExternalProcess);
    setTabOrder(Radio_ExternalProcess, CK_Relink);
    setTabOrder(CK_Relink, CK_CheckUpdatesAtLaunch);
    return panel;
}

void Dlg_Prefs::CK_DephLevel_Opening()
{
    // The check box fits its caption; the slider fills the row from 10
    // pixels right of it to 8 pixels left of the value label.
    const QFont font = CK_DephLevel->font();
    CK_DephLevel->resize(GetTextWidth(CK_DephLevel->text(), font.family(), font.pointSize(), false) + 22,
                         CK_DephLevel->height());
    // With the box at x 36 and a caption 60 pixels wide, the box becomes 82 wide and the slider
    // starts at 128. With the value label at 416, the slider is then 280 wide and ends at 408.
    const int sliderLeft = CK_DephLevel->x() + CK_DephLevel->width() + 10;
    Slider_Depth->setGeometry(sliderLeft, Slider_Depth->y(), ST_DephValue->x() - sliderLeft - 8,
                              Slider_Depth->height());
    // Brings slider and label in line with the box whatever its state is by now. A ticked box
    // parks the disabled slider at 1 here, but at 0 when the box is toggled.
    followInfiniteBox(CK_DephLevel, Slider_Depth, ST_DephValue, 1);
}

void Dlg_Prefs::ST_DephValue_Opening()
{
    ST_DephValue->setText(kInfinity);
}

// Runs for clicks and also when LoadGeneral or FactoryGeneral changes the box. Ticking moves the
// slider to 0, so the depth set before is not remembered: with 4 chosen, ticking and clearing the
// box again shows 0.
void Dlg_Prefs::CK_DephLevel_ValueChanged()
{
    followInfiniteBox(CK_DephLevel, Slider_Depth, ST_DephValue, 0);
}

void Dlg_Prefs::Slider_Depth_ValueChanged()
{
    ST_DephValue->setText(QString::number(Slider_Depth->value()));
}

void Dlg_Prefs::LoadGeneral()
{
    const AppBase& app = Main();
    if (DepthIsInfinite(app.Prefs_DephLevel)) {
        CK_DephLevel->setChecked(true);
    } else {
        // If this changes the box, its handler enables the slider and writes the number the slider
        // holds at that moment; the next line then brings in the stored depth.
        CK_DephLevel->setChecked(false);
        // Bounding is done in 64 bits before the narrowing to int. Without it 3000000000 would
        // wrap to -1294967296 and put the slider at its low end instead of its high end. The
        // bounds reach one past the maximum because the slider limits a value to its own range
        // anyway.
        Slider_Depth->setValue(static_cast<int>(qBound<qint64>(-1, app.Prefs_DephLevel, qint64(kDepthMaximum) + 1)));
    }
    QRadioButton* const external[] = {Radio_NoExternal, Radio_ExternalNoProcess, Radio_ExternalProcess};
    // A stored code that gives no button leaves the radio buttons as they are.
    if (const std::optional<int> button = ExternalLinksButton(app.Prefs_External_Links))
        external[*button]->setChecked(true);
    CK_Relink->setChecked(CheckedWhenNonZero(app.Prefs_Relink));
    CK_DeeperOnly->setChecked(CheckedWhenNonZero(app.Prefs_OnlyDeeperURLs));
    CK_CheckUpdatesAtLaunch->setChecked(CheckedWhenExactlyOne(app.Prefs_CheckForUpdatesAtLaunch));
}

void Dlg_Prefs::StoreGeneral()
{
    AppBase& app = Main();
    // The box goes along with the slider value because a ticked box leaves the slider parked at 0
    // or 1, a number that is not a chosen depth.
    app.Prefs_DephLevel = DepthFromControls(CK_DephLevel->isChecked(), Slider_Depth->value());
    const QRadioButton* const external[] = {Radio_NoExternal, Radio_ExternalNoProcess, Radio_ExternalProcess};
    // The position in the array is the stored code, so Radio_ExternalProcess gives 2. With no
    // button checked the preference keeps its former value.
    for (int code = 0; code < 3; ++code)
        if (external[code]->isChecked())
            app.Prefs_External_Links = code;
    app.Prefs_Relink = SwitchValue(CK_Relink->isChecked());
    app.Prefs_OnlyDeeperURLs = SwitchValue(CK_DeeperOnly->isChecked());
    app.Prefs_CheckForUpdatesAtLaunch = SwitchValue(CK_CheckUpdatesAtLaunch->isChecked());
}

// Changes the controls and leaves the preferences alone; StoreGeneral is what copies the controls
// into them. The slider is not set here, since ticking the box moves and disables it through the
// toggle handler.
void Dlg_Prefs::FactoryGeneral()
{
    CK_DephLevel->setChecked(true);
    Radio_NoExternal->setChecked(true);
    CK_Relink->setChecked(true);
    CK_DeeperOnly->setChecked(false);
    CK_CheckUpdatesAtLaunch->setChecked(true);
}
