// The Network panel: the bandwidth slider (snapped to tens), the number of
// connections and the time-out, the proxy with its enabling switch, and the
// user agent with its ready-made texts.

#include "dialogs/Dlg_Prefs.h"

#include "common/ControlLayout.h"
#include "common/NamedTexts.h"
#include "dialogs/PrefsControls.h"
#include "dialogs/PrefsConversions.h"
#include "dialogs/UserAgentPresets.h"
#include "shell/AppBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>

using namespace PrefsControls;
using namespace PrefsConversions;

QWidget* Dlg_Prefs::CreateNetworkPanel()
{
    QWidget* panel = Panel(TabPanel1, QStringLiteral("NetworkPanel"));
    const QFont small = SmallSystemFont();

    Slider_Bandwidth = Slider(panel, QStringLiteral("Slider_Bandwidth"), {33, 49, 404, 16}, 100, 100, 10, 10);
    // The value is reported when the thumb is let go.
    Slider_Bandwidth->setTracking(false);
    // With tracking off this does not run during a drag, so snapping cannot pull the thumb away
    // from the pointer. Changes made from code, as in LoadNetwork and FactoryNetwork, still arrive
    // here.
    connect(Slider_Bandwidth, &QSlider::valueChanged, this, [this] { Slider_Bandwidth_ValueChanged(); });
    Label(panel, QStringLiteral("StaticText4"), QStringLiteral("100%"), {356, 75, 47, 18}, Qt::AlignRight, small);
    Label(panel, QStringLiteral("StaticText5"), QStringLiteral("10%"), {35, 75, 44, 18}, Qt::AlignLeft, small);
    Label(panel, QStringLiteral("StaticText6"), QStringLiteral("50%"), {170, 75, 100, 18}, Qt::AlignHCenter, small);
    Label(panel, QStringLiteral("StaticText8"), QStringLiteral("25%"), {84, 75, 100, 18}, Qt::AlignHCenter, small);
    Label(panel, QStringLiteral("StaticText9"), QStringLiteral("75%"), {255, 75, 100, 18}, Qt::AlignHCenter, small);
    // Left edges of the five marks under the slider, which stand by the captions 10%, 25%, 50%,
    // 75% and 100% in that order. The loop names them Separator1 to Separator5.
    const int ticks[] = {42, 128, 215, 301, 385};
    for (int i = 0; i < 5; ++i)
        Separator(panel, QStringLiteral("Separator%1").arg(i + 1), {ticks[i], 70, 2, 6});

    StaticText11 = Label(panel, QStringLiteral("StaticText11"), Multilingua::kSimultaneousConnectionsTitle(),
                         {23, 137, 179, 20}, Qt::AlignRight);
    // The order of the rows matters beyond the display, because FactoryNetwork picks its default
    // by row number.
    Popup_Connections = Popup(panel, QStringLiteral("Popup_Connections"), ConnectionRows(), {209, 137, 60, 20});
    Label(panel, QStringLiteral("StaticText14"), QStringLiteral("User Agent:"), {37, 311, 76, 20});
    Label(panel, QStringLiteral("StaticText15"), QStringLiteral("Timeout:"), {308, 137, 60, 20}, Qt::AlignRight);
    PopupTimeOut = Popup(panel, QStringLiteral("PopupTimeOut"), TimeOutRows(), {372, 137, 65, 20});

    CK_UseProxy = CheckBox(panel, QStringLiteral("CK_UseProxy"), QStringLiteral("Proxy:"), {33, 206, 58, 20}, false);
    connect(CK_UseProxy, &QCheckBox::toggled, this, [this] { CK_UseProxy_ValueChanged(); });
    ED_ProxyUrl = Field(panel, QStringLiteral("ED_ProxyUrl"), {93, 206, 224, 22});
    // This signal also reports text set from code, so an address filled in by LoadNetwork passes
    // through RemoveBOM just like a typed or pasted one.
    connect(ED_ProxyUrl, &QLineEdit::textChanged, this, [this] { Main().RemoveBOM(ED_ProxyUrl); });
    ST_ProxyPort
        = Label(panel, QStringLiteral("ST_ProxyPort"), Multilingua::kPortTitle(), {323, 206, 45, 20}, Qt::AlignRight);
    ED_ProxyPort = Field(panel, QStringLiteral("ED_ProxyPort"), {371, 206, 66, 21});
    ST_ProxyUserID
        = Label(panel, QStringLiteral("ST_ProxyUserID"), Multilingua::kNameTitle(), {22, 237, 71, 20}, Qt::AlignRight);
    ED_ProxyUserID = Field(panel, QStringLiteral("ED_ProxyUserID"), {93, 237, 143, 22});
    ST_ProxyPassword = Label(panel, QStringLiteral("ST_ProxyPassword"), GenericStrings::kPasswordLabel(),
                             {240, 237, 85, 20}, Qt::AlignRight);
    ED_ProxyPassword = Field(panel, QStringLiteral("ED_ProxyPassword"), {328, 237, 109, 21});
    // Masks the display alone; text() still returns the real characters, which StoreNetwork relies
    // on.
    ED_ProxyPassword->setEchoMode(QLineEdit::Password);
    // Matches the proxy box, which starts clear. When the stored setting is off too, loading
    // causes no toggle and the handler does not run, so the controls would stay enabled without
    // this.
    for (QWidget* control : std::initializer_list<QWidget*>{ED_ProxyUrl, ST_ProxyPort, ED_ProxyPort, ST_ProxyUserID,
                                                            ED_ProxyUserID, ST_ProxyPassword, ED_ProxyPassword})
        control->setEnabled(false);

    SectionTitle(panel, QStringLiteral("StaticText27"), Multilingua::kBandwidth(), {22, 14, 388, 20},
                 QStringLiteral("Separator13"), {22, 35, 415, 4});
    SectionTitle(panel, QStringLiteral("StaticText28"), Multilingua::kConnection(), {23, 102, 388, 20},
                 QStringLiteral("Separator14"), {23, 122, 414, 4});
    SectionTitle(panel, QStringLiteral("StaticText29"), QStringLiteral("Proxy"), {23, 170, 388, 20},
                 QStringLiteral("Separator15"), {23, 190, 414, 4});
    SectionTitle(panel, QStringLiteral("StaticText30"), Multilingua::kProtocol(), {23, 271, 388, 20},
                 QStringLiteral("Separator16"), {23, 292, 414, 4});

    ED_UserAgent = new QComboBox(panel);
    ED_UserAgent->setObjectName(QStringLiteral("ED_UserAgent"));
    Place(ED_UserAgent, {116, 310, 321, 22});
    ED_UserAgent->setEditable(true);
    // An editable combo box completes typed text from its rows by default, which would turn the
    // start of a custom agent into one of the ready-made ones.
    ED_UserAgent->setCompleter(nullptr);
    // Otherwise pressing Return would add the typed text to the list as a new row.
    ED_UserAgent->setInsertPolicy(QComboBox::NoInsert);
    // The activated signal comes from a choice by the user, even of the row already current, and
    // not from setCurrentIndex or setEditText. Loading and factory settings therefore do not pass
    // through the handler.
    connect(ED_UserAgent, &QComboBox::activated, this, [this](int row) { ED_UserAgent_SelectionChanged(row); });
    return panel;
}

void Dlg_Prefs::StaticText11_Opening()
{
    // The label fits its text; the pop-up stands 5 pixels after it.
    const QFont font = StaticText11->font();
    StaticText11->resize(GetTextWidth(StaticText11->text(), font.family(), font.pointSize(), false) + 5,
                         StaticText11->height());
    // With the label at x 23 and a text 150 pixels wide, the label becomes 155 wide and the pop-up
    // moves to 183.
    Popup_Connections->move(StaticText11->x() + StaticText11->width() + 5, Popup_Connections->y());
}

void Dlg_Prefs::ED_UserAgent_Opening()
{
    // Rows are appended, so a second call would list the presets twice.
    ED_UserAgent->addItems(UserAgentPresets::Rows());
    // The rows are offers: the box's text stays as it was.
    ED_UserAgent->setCurrentIndex(-1);
    // Has to happen before LoadNetwork fills in the stored agent, which this line would erase.
    ED_UserAgent->setEditText(QString());
}

void Dlg_Prefs::Slider_Bandwidth_ValueChanged()
{
    // Setting a different value raises the change signal again and re-enters this handler. The
    // second pass ends it, because setting an equal value raises nothing; this needs SnapBandwidth
    // to return an already snapped value unchanged.
    Slider_Bandwidth->setValue(SnapBandwidth(Slider_Bandwidth->value()));
}

void Dlg_Prefs::CK_UseProxy_ValueChanged()
{
    // Switching the proxy off disables the fields but leaves their texts in place, so they are
    // back in use when it is switched on again.
    const bool on = CK_UseProxy->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{ED_ProxyUrl, ED_ProxyPort, ED_ProxyUserID, ED_ProxyPassword,
                                                            ST_ProxyPort, ST_ProxyUserID, ST_ProxyPassword})
        control->setEnabled(on);
}

void Dlg_Prefs::ED_UserAgent_SelectionChanged(int row)
{
    const QString text = UserAgentPresets::TextAfterChoice(ED_UserAgent->currentText(), row);
    // Writing back an equal text would still move the cursor and drop the selection in the field.
    if (text != ED_UserAgent->currentText())
        ED_UserAgent->setEditText(text);
}

void Dlg_Prefs::LoadNetwork()
{
    const AppBase& app = Main();
    // A preference that matches no slider position or pop-up row leaves that control as it was;
    // the two pop-ups below follow the same rule.
    if (const std::optional<int> position = BandwidthPosition(app.Prefs_Bandwidth))
        Slider_Bandwidth->setValue(*position);
    if (const std::optional<int> row = ConnectionsRow(app.Prefs_Connections))
        Popup_Connections->setCurrentIndex(*row);
    if (const std::optional<int> row = TimeOutRow(app.Prefs_TimeOut))
        PopupTimeOut->setCurrentIndex(*row);
    // A change of the box enables or disables the proxy fields through its handler. The texts are
    // filled in either way, as a disabled field still takes text from code.
    CK_UseProxy->setChecked(CheckedWhenExactlyOne(app.Prefs_UseProxy));
    ED_ProxyUrl->setText(app.Prefs_ProxyServer);
    ED_ProxyPort->setText(NumberText(app.Prefs_ProxyPort));
    ED_ProxyUserID->setText(app.Prefs_ProxyUserID);
    ED_ProxyPassword->setText(app.Prefs_ProxyPassword);
    // Set as free text and not by row, since the stored agent need not be one of the presets.
    ED_UserAgent->setEditText(app.Prefs_UserAgent);
}

void Dlg_Prefs::StoreNetwork()
{
    AppBase& app = Main();
    // Without a period for the slider's position the preference keeps its former value, and so
    // does the time-out below.
    if (const std::optional<qint64> period = BandwidthPeriod(Slider_Bandwidth->value()))
        app.Prefs_Bandwidth = *period;
    // The number is read from the caption of the chosen row, while the time-out is worked out from
    // the row's position. Changing captions affects the first, reordering rows the second.
    app.Prefs_Connections = LeadingInteger(Popup_Connections->currentText());
    if (const std::optional<qint64> seconds = TimeOutSeconds(PopupTimeOut->currentIndex()))
        app.Prefs_TimeOut = *seconds;
    app.Prefs_UseProxy = SwitchValue(CK_UseProxy->isChecked());
    // The proxy texts are kept whether or not the proxy is switched on.
    app.Prefs_ProxyServer = ED_ProxyUrl->text();
    app.Prefs_ProxyPort = LeadingInteger(ED_ProxyPort->text());
    // The user ID and the password are trimmed; the server address above is stored exactly as it
    // stands in the field.
    app.Prefs_ProxyUserID = TrimmedCredential(ED_ProxyUserID->text());
    app.Prefs_ProxyPassword = TrimmedCredential(ED_ProxyPassword->text());
    app.Prefs_UserAgent = ED_UserAgent->currentText();
}

void Dlg_Prefs::FactoryNetwork()
{
    Slider_Bandwidth->setValue(100);
    // Rows count from 0, so this is the sixth entry of ConnectionRows; inserting a row before it
    // would change the default.
    Popup_Connections->setCurrentIndex(5);
    PopupTimeOut->setCurrentIndex(0);
    // The proxy texts stay in their fields and are stored again by StoreNetwork.
    CK_UseProxy->setChecked(false);
    ED_UserAgent->setEditText(UserAgentPresets::FactoryAgent());
}
