// The preferences window's controls where the layout puts them (window
// coordinates of the content area, once the window has opened), their
// enabled states, and the handlers that keep dependent controls in step.

#include "PrefsWindowFixture.h"

#include "common/ControlLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

namespace {

// One expected control: the object name it is looked up by, its rectangle in window coordinates,
// and whether it is enabled when the window has just opened.
struct Placed {
    const char* name;
    QRect rect;
    bool enabled;
};

class PrefsLayoutTest : public PrefsWindowTest {
protected:
    // Searches the whole window by object name, nested controls and panels that are not in front
    // included. Gives nullptr if no control has the name.
    QWidget* Control(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Checks a table of controls: each on the given panel (or the frame for
    // -1), at its rectangle, enabled or not.
    void ExpectPlaced(const std::vector<Placed>& table, int panel) const
    {
        for (const Placed& p : table) {
            SCOPED_TRACE(p.name);
            QWidget* control = Control(p.name);
            ASSERT_NE(control, nullptr);
            if (panel >= 0) {
                // A control may sit deeper inside its panel, so any ancestor will do here. Frame
                // controls must be direct children of the content area.
                EXPECT_TRUE(window->TabPanel1->widget(panel)->isAncestorOf(control));
            } else {
                EXPECT_EQ(control->parentWidget(), window->Content());
            }
            EXPECT_EQ(window->WindowRect(control), p.rect);
            EXPECT_EQ(control->isEnabled(), p.enabled);
        }
    }
    // Measures a text in the control's own font. Widths that depend on a caption are computed with
    // this, because fixed numbers would hold for one font only.
    int TextWidth(const QWidget* control, const QString& text) const
    {
        return GetTextWidth(text, control->font().family(), control->font().pointSize(), false);
    }

    void SetUp() override
    {
        PrefsWindowTest::SetUp();
        window = Open();
    }

    Dlg_Prefs* window = nullptr;
};

TEST_F(PrefsLayoutTest, FrameControls)
{
    // OK spans 251 to 341 and Cancel begins at 350, which leaves 9 pixels between the buttons. The
    // separator starts one pixel outside the content area at the left and at the top.
    ExpectPlaced(
        {
            {"TabPanel1", {11, 10, 435, 364}, true},
            {"Push_Ok", {251, 386, 90, 20}, true}, // left of Cancel once open
            {"Push_Cancel", {350, 386, 90, 20}, true},
            {"ToolbarSeparator", {-1, -1, 467, 2}, true},
        },
        -1);
    EXPECT_TRUE(window->ToolbarSeparator->isVisible());
    EXPECT_EQ(window->TabPanel1->count(), 5);
    const QRect factory = window->WindowRect(window->Push_FactorSettings);
    EXPECT_EQ(factory.topLeft(), QPoint(22, 386));
    // The button is as wide as its caption plus 40 pixels, so a caption measuring 100 gives 140.
    // Only its corner and width are checked.
    EXPECT_EQ(factory.width(), TextWidth(window->Push_FactorSettings, "Factory Settings") + 40);
    EXPECT_EQ(window->Push_FactorSettings->text(), "Factory Settings");
}

TEST_F(PrefsLayoutTest, GeneralPanel)
{
    ExpectPlaced(
        {
            {"ST_DephValue", {416, 46, 24, 20}, true},
            {"Radio_NoExternal", {36, 138, 404, 20}, true},
            {"Radio_ExternalNoProcess", {36, 159, 404, 20}, true},
            {"Radio_ExternalProcess", {36, 180, 404, 20}, true},
            {"CK_Relink", {36, 247, 404, 20}, true},
            {"CK_DeeperOnly", {36, 75, 404, 20}, true},
            {"StaticText20", {22, 16, 418, 20}, true},
            {"Separator6", {22, 37, 418, 4}, true},
            {"StaticText21", {22, 106, 418, 20}, true},
            {"Separator7", {22, 127, 418, 4}, true},
            {"Separator8", {22, 235, 418, 4}, true},
            {"StaticText22", {22, 213, 388, 20}, true},
            {"StaticText31", {22, 279, 388, 20}, true},
            {"Separator17", {22, 300, 418, 4}, true},
            {"CK_CheckUpdatesAtLaunch", {36, 312, 379, 20}, true},
        },
        Dlg_Prefs::kGeneral);
    // The Infinite box fits its caption; the slider fills the row up to 8
    // pixels before the value label.
    const QRect box = window->WindowRect(window->CK_DephLevel);
    // The 22 pixels on top of the caption leave room for the box itself. A caption of 50 pixels
    // gives a width of 72, so the control covers 36 to 107.
    EXPECT_EQ(box, QRect(36, 47, TextWidth(window->CK_DephLevel, "Infinite") + 22, 20));
    const QRect slider = window->WindowRect(window->Slider_Depth);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the outer
    // edge. With a box covering 36 to 107 that edge is 108, and the slider starts at 118.
    EXPECT_EQ(slider.left(), box.right() + 1 + 10);
    // 416 is the left edge of ST_DephValue in the table above. The slider's right edge is fixed at
    // 408, so a wider caption makes the slider shorter and does not push the label away.
    EXPECT_EQ(slider.right() + 1, 416 - 8);
    EXPECT_EQ(slider.top(), 52);
    EXPECT_EQ(window->Slider_Depth->maximum(), 30);
    EXPECT_EQ(window->Slider_Depth->pageStep(), 5);
    EXPECT_TRUE(static_cast<QLabel*>(Control("StaticText20"))->font().bold());
}

TEST_F(PrefsLayoutTest, FilesPanel)
{
    ExpectPlaced(
        {
            {"LB_Map", {22, 45, 418, 322}, true},
            {"BevelButton1", {22, 14, 108, 22}, true},
            {"StaticText13", {137, 12, 303, 30}, true}, // raised by 1 when the window opens
        },
        Dlg_Prefs::kFiles);
    // The button takes focus neither from a click nor from the Tab key, so pressing it leaves the
    // keyboard focus where it was.
    EXPECT_EQ(window->BevelButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->BevelButton1->text(), "Select");
}

TEST_F(PrefsLayoutTest, DownloadPanel)
{
    // The fields and unit pop-ups of both size rows start disabled because their check boxes are
    // off when the window opens. The three columns in a row stand 4 pixels apart: 318 + 35 + 4 =
    // 357, and the unit pop-up ends at 440.
    ExpectPlaced(
        {
            {"PB_DownloadFolder", {321, 341, 119, 22}, true},
            {"ED_DownloadFolderPath", {28, 341, 287, 22}, true},
            {"ED_Size1", {318, 46, 35, 22}, false},
            {"Popup_SizeUnit1", {357, 46, 83, 22}, false},
            {"ED_Size2", {318, 76, 35, 22}, false},
            {"Popup_SizeUnit2", {357, 76, 83, 22}, false},
            {"CK_RebuildHierarchy", {29, 139, 411, 20}, true},
            {"CK_LogAllContents", {230, 254, 211, 20}, true},
            {"CK_LogURLs", {28, 254, 190, 20}, true},
            {"CK_LogCookies", {28, 276, 190, 20}, true},
            {"CK_LogTransactions", {28, 232, 190, 20}, true},
            {"CK_LogEmails", {230, 232, 211, 20}, true},
            {"CK_LogDebugInfo", {230, 276, 211, 20}, true},
            {"StaticText23", {22, 14, 388, 20}, true},
            {"Separator9", {22, 36, 419, 4}, true},
            {"StaticText24", {22, 107, 388, 20}, true},
            {"Separator10", {22, 125, 419, 4}, true},
            {"StaticText25", {22, 197, 388, 20}, true},
            {"Separator11", {22, 219, 419, 4}, true},
            {"StaticText26", {22, 306, 388, 20}, true},
            {"Separator12", {22, 327, 419, 4}, true},
        },
        Dlg_Prefs::kDownload);
    // Each size check box fits its caption; its rule pop-up follows 10
    // pixels after it and ends 4 pixels before the size field.
    const std::pair<QCheckBox*, QComboBox*> rows[]
        = {{window->CK_Size1, window->Popup_Size1}, {window->CK_Size2, window->Popup_Size2}};
    for (const auto& [box, rule] : rows) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QRect boxRect = window->WindowRect(box);
        EXPECT_EQ(boxRect.width(), TextWidth(box, box->text()) + 22);
        const QRect ruleRect = window->WindowRect(rule);
        EXPECT_EQ(ruleRect.left(), boxRect.right() + 1 + 10);
        // 314 is 4 pixels before the size field at 318. The left edge of the pop-up moves with the
        // caption while this edge stays, so the pop-up takes up the difference.
        EXPECT_EQ(ruleRect.right() + 1, 314);
        EXPECT_EQ(ruleRect.top(), boxRect.top());
    }
    EXPECT_EQ(window->WindowRect(window->CK_Size1).topLeft(), QPoint(28, 46));
    // The second box is indented by 29 pixels against the first, in keeping with its being usable
    // only while the first is ticked.
    EXPECT_EQ(window->WindowRect(window->CK_Size2).topLeft(), QPoint(57, 76));
    // The existing-file label fits its text; the pop-up follows 5 pixels
    // after it, raised by 2, and ends 20 pixels before the window's edge.
    const QRect label = window->WindowRect(window->StaticText18);
    EXPECT_EQ(label, QRect(34, 165, TextWidth(window->StaticText18, "If a file already exists"), 20));
    const QRect handling = window->WindowRect(window->Popup_FileHandling);
    // Left edge and width both come from the measured label. If the text is 130 wide, the label
    // covers 34 to 163, the pop-up starts at 164 + 5 = 169 and is 446 - 169 = 277 wide.
    EXPECT_EQ(handling, QRect(label.right() + 1 + 5, 163, 446 - (label.right() + 1 + 5), 20));
    // The field is enabled yet read-only: its text can be selected and copied but not typed over.
    EXPECT_TRUE(window->ED_DownloadFolderPath->isReadOnly());
    EXPECT_EQ(window->CK_LogDebugInfo->text(), "Debug Log");
    EXPECT_EQ(window->Popup_Size1->count(), 6);
    EXPECT_EQ(window->Popup_SizeUnit1->itemText(2), "MB");
    EXPECT_EQ(window->Popup_FileHandling->itemText(3), "just skip it");
}

TEST_F(PrefsLayoutTest, SkipPanel)
{
    // The three buttons start disabled because nothing is typed and no rule is selected yet.
    ExpectPlaced(
        {
            {"LB_SkipList", {22, 20, 418, 279}, true},
            {"ED_SkipURL", {191, 309, 249, 22}, true},
            {"StaticText17", {25, 311, 26, 16}, true},
            {"Popup_SkipCondition", {55, 309, 130, 22}, true},
            {"Push_SkipAdd", {355, 341, 85, 22}, false},
            {"Push_SkipEdit", {258, 341, 85, 22}, false},
            {"Push_SkipRemove", {166, 341, 85, 22}, false},
        },
        Dlg_Prefs::kSkip);
    EXPECT_EQ(window->Push_SkipEdit->text(), "Replace");
}

TEST_F(PrefsLayoutTest, NetworkPanel)
{
    // The proxy fields and their captions start disabled because CK_UseProxy is off. The check box
    // itself and the user agent field are not affected by it.
    ExpectPlaced(
        {
            {"Slider_Bandwidth", {33, 49, 404, 16}, true},
            {"StaticText4", {356, 75, 47, 18}, true},
            {"StaticText5", {35, 75, 44, 18}, true},
            {"StaticText6", {170, 75, 100, 18}, true},
            {"StaticText8", {84, 75, 100, 18}, true},
            {"StaticText9", {255, 75, 100, 18}, true},
            {"Separator1", {42, 70, 2, 6}, true},
            {"Separator5", {385, 70, 2, 6}, true},
            {"StaticText14", {37, 311, 76, 20}, true},
            {"StaticText15", {308, 137, 60, 20}, true},
            {"PopupTimeOut", {372, 135, 65, 20}, true}, // raised by 2 when the window opens
            {"CK_UseProxy", {33, 206, 58, 20}, true},
            {"ED_ProxyUrl", {93, 206, 224, 22}, false},
            {"ST_ProxyPort", {323, 206, 45, 20}, false},
            {"ED_ProxyPort", {371, 206, 66, 21}, false},
            {"ST_ProxyUserID", {22, 237, 71, 20}, false},
            {"ED_ProxyUserID", {93, 237, 143, 22}, false},
            {"ST_ProxyPassword", {240, 237, 85, 20}, false},
            {"ED_ProxyPassword", {328, 237, 109, 21}, false},
            {"StaticText27", {22, 14, 388, 20}, true},
            {"Separator13", {22, 35, 415, 4}, true},
            {"StaticText28", {23, 102, 388, 20}, true},
            {"Separator14", {23, 122, 414, 4}, true},
            {"StaticText29", {23, 170, 388, 20}, true},
            {"Separator15", {23, 190, 414, 4}, true},
            {"StaticText30", {23, 271, 388, 20}, true},
            {"Separator16", {23, 292, 414, 4}, true},
            {"ED_UserAgent", {116, 310, 321, 22}, true},
        },
        Dlg_Prefs::kNetwork);
    // The connections label fits its text; the pop-up stands 5 pixels after it.
    const QRect label = window->WindowRect(window->StaticText11);
    // Unlike the existing-file label, this one gets 5 pixels more than its text. The pop-up
    // follows another 5 pixels on: a text of 150 gives a label 155 wide that ends at 178, and a
    // pop-up at 183.
    EXPECT_EQ(label, QRect(23, 137, TextWidth(window->StaticText11, "Simultaneous Connections:") + 5, 20));
    EXPECT_EQ(window->WindowRect(window->Popup_Connections), QRect(label.right() + 1 + 5, 135, 60, 20));
    EXPECT_EQ(window->Slider_Bandwidth->singleStep(), 10);
    // Without tracking, a drag reports its value when the slider is released, not on the way.
    // Values set from code are still reported at once.
    EXPECT_FALSE(window->Slider_Bandwidth->hasTracking());
    EXPECT_TRUE(window->ED_UserAgent->isEditable());
}

TEST_F(PrefsLayoutTest, SizeConditionsEnableTheirRows)
{
    // The two switches and what they should enable. The first result covers the controls of row 1
    // and also the second check box; the other covers row 2, which needs both switches on.
    struct Case {
        bool size1;
        bool size2;
        bool row1AndBut;
        bool row2;
    };
    // The cases run in order on one window, each starting from the state the previous one left.
    // Going from the fifth to the sixth, the second box is on already and sends no change, so the
    // first box alone has to bring row 2 back.
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
        // Back to off and on again: row 2 follows its box, which kept its state.
        {false, true, false, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size1 << c.size2);
        // Setting a box from code works even while it is disabled. Here the second box changes
        // while the first still has its old state, so the handler of the first must look at the
        // second again.
        window->CK_Size2->setChecked(c.size2);
        window->CK_Size1->setChecked(c.size1);
        // The controls have different types, so the list names QWidget* as its element type; it
        // could not be deduced from them.
        for (QWidget* control : std::initializer_list<QWidget*>{window->Popup_Size1, window->ED_Size1,
                                                                window->Popup_SizeUnit1, window->CK_Size2})
            EXPECT_EQ(control->isEnabled(), c.row1AndBut) << control->objectName().toStdString();
        for (QWidget* control :
             std::initializer_list<QWidget*>{window->Popup_Size2, window->ED_Size2, window->Popup_SizeUnit2})
            EXPECT_EQ(control->isEnabled(), c.row2) << control->objectName().toStdString();
        // Disabling the second box must not untick it, or the user's setting would be lost as soon
        // as the first box is switched off.
        EXPECT_EQ(window->CK_Size2->isChecked(), c.size2);
    }
}

TEST_F(PrefsLayoutTest, ProxySwitchEnablesTheProxyFieldsAndKeepsTheirTexts)
{
    // The field is still disabled at this point. Its text can be set from code all the same and
    // has to outlast the switching below.
    window->ED_ProxyUrl->setText(QStringLiteral("proxy.example"));
    const std::vector<QWidget*> proxy{window->ED_ProxyUrl,      window->ED_ProxyPort, window->ED_ProxyUserID,
                                      window->ED_ProxyPassword, window->ST_ProxyPort, window->ST_ProxyUserID,
                                      window->ST_ProxyPassword};
    // On, off and on again, so that both directions are seen and the return to enabled is not just
    // the first change.
    for (bool on : {true, false, true}) {
        window->CK_UseProxy->setChecked(on);
        for (QWidget* control : proxy)
            EXPECT_EQ(control->isEnabled(), on) << control->objectName().toStdString();
        // The switch has to stay usable while the proxy is off, since it is the way to turn the
        // proxy on again.
        EXPECT_TRUE(window->CK_UseProxy->isEnabled());
        EXPECT_TRUE(window->ED_UserAgent->isEnabled());
    }
    EXPECT_EQ(window->ED_ProxyUrl->text(), "proxy.example");
}

TEST_F(PrefsLayoutTest, DepthSliderAndInfiniteSwitchKeepTheLabelInStep)
{
    const QString infinity(QChar(0x221E));
    // Infinite must be off first, because the slider is disabled and held at 0 while it is on.
    window->CK_DephLevel->setChecked(false);
    window->Slider_Depth->setValue(12);
    EXPECT_EQ(window->ST_DephValue->text(), "12");
    window->CK_DephLevel->setChecked(true);
    EXPECT_FALSE(window->Slider_Depth->isEnabled());
    // Switching Infinite on moves the slider to 0. That move alone would put "0" in the label, so
    // the infinity sign has to be what remains in the end.
    EXPECT_EQ(window->Slider_Depth->value(), 0);
    EXPECT_EQ(window->ST_DephValue->text(), infinity);
    window->CK_DephLevel->setChecked(false);
    EXPECT_TRUE(window->Slider_Depth->isEnabled());
    // The earlier depth of 12 does not come back. Switching Infinite off leaves the slider at 0,
    // and the label follows it.
    EXPECT_EQ(window->ST_DephValue->text(), "0");
    window->Slider_Depth->setValue(30);
    EXPECT_EQ(window->ST_DephValue->text(), "30");
}

TEST_F(PrefsLayoutTest, BandwidthSliderSnapsEveryChange)
{
    // Values go to the nearest ten: 44 falls to 40, 46 rises to 50 and 73 falls to 70. Both ends
    // of the range stay as they are.
    const std::pair<int, int> cases[] = {{44, 40}, {46, 50}, {0, 0}, {100, 100}, {73, 70}};
    for (const auto& [value, snapped] : cases) {
        window->Slider_Bandwidth->setValue(value);
        // The value is read straight after it was set, with no events processed in between, so the
        // snapping must happen within setValue. Setting 40 again from the handler ends there,
        // because an unchanged value is not reported.
        EXPECT_EQ(window->Slider_Bandwidth->value(), snapped) << value;
    }
}

} // namespace
