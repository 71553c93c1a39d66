// The Download panel: two size conditions (the second applies only with
// the first, and its controls are enabled only when both are ticked), the
// rule for files that already exist, rebuilding the site's folders, six
// log switches and the download folder with its chooser.

#include "dialogs/Dlg_Prefs.h"

#include "common/ControlLayout.h"
#include "common/NamedTexts.h"
#include "dialogs/PrefsControls.h"
#include "dialogs/PrefsConversions.h"
#include "platform/Choosers.h"
#include "shell/AppBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace PrefsControls;
using namespace PrefsConversions;

namespace {

// Row order is part of the stored settings: StoreDownload saves the pop-up's row number and
// LoadDownload turns it back into a row. Inserting or reordering entries would change the meaning
// of settings already saved, and of the literal rows in FactoryDownload, where 3 is "greater or
// equal" and 1 is "less or equal".
QStringList sizeRules()
{
    return {kisnotequalto::kislessthan(),         kisnotequalto::kislessorequalto(), kisnotequalto::kisgreaterthan(),
            kisnotequalto::kisgreaterorequalto(), kisnotequalto::kisequalto(),       kisnotequalto::kisnotequalto()};
}

// The row number is what gets stored here too: 0 for bytes, 1 for KBytes, 2 for MBytes. Both size
// rows share this list, so a change of order affects both units.
QStringList sizeUnits()
{
    return {GenericStrings::kBytes(), GenericStrings::kKBytes(), GenericStrings::kMBytes()};
}

// Stored by row number like the size lists. Row 0, always overwrite, is also the factory choice.
QStringList fileHandlings()
{
    return {Multilingua::kAlwaysOverwrite(), Multilingua::kOverwriteIfNewer(), Multilingua::kRetrieveAndRename(),
            Multilingua::kJustSkipIt()};
}

// Measures with the control's own font, so the control must already have its final font. The font
// has to be sized in points, since pointSize() gives -1 for one sized in pixels.
int textWidth(const QWidget* control, const QString& text)
{
    const QFont& font = control->font();
    return GetTextWidth(text, font.family(), font.pointSize(), false);
}

// A size condition's check box fits its caption; its rule pop-up follows
// 10 pixels after it and ends 4 pixels before the size field.
void fitSizeRow(QCheckBox* box, QComboBox* rule, const QLineEdit* size)
{
    // With the box at x 28, a caption 50 wide and the size field at x 318, the box becomes 72
    // wide, the pop-up starts at 28 + 72 + 10 = 110 and is 318 - 110 - 4 = 204 wide, ending at
    // 314. The arithmetic needs all three controls to share one parent, because it mixes their x
    // positions directly.
    box->resize(textWidth(box, box->text()) + 22, box->height());
    const int left = box->x() + box->width() + 10;
    rule->setGeometry(left, rule->y(), size->x() - left - 4, rule->height());
}

// When CodeRow yields no row for a stored code, the pop-up keeps the row it already shows, and OK
// then stores that row in place of the old code.
void selectCodeRow(QComboBox* popup, qint64 code)
{
    if (const std::optional<int> row = CodeRow(code, popup->count()))
        popup->setCurrentIndex(*row);
}

} // namespace

// The coordinates are relative to the panel and partly provisional: the opening steps later refit
// the size rows and the file-handling row to their captions. The toolbar selects panels by index,
// so this one must stay at position kDownload (2) in TabPanel1.
QWidget* Dlg_Prefs::CreateDownloadPanel()
{
    QWidget* panel = Panel(TabPanel1, QStringLiteral("DownloadPanel"));

    PB_DownloadFolder
        = Button(panel, QStringLiteral("PB_DownloadFolder"), kStandardButtons::kSelectAsBtn(), {321, 341, 119, 20});
    connect(PB_DownloadFolder, &QPushButton::clicked, this, [this] { PB_DownloadFolder_Pressed(); });
    ED_DownloadFolderPath = Field(panel, QStringLiteral("ED_DownloadFolderPath"), {28, 341, 287, 22}, kPathGrey);
    // The path changes only through the chooser, the loading of the settings or Factory Settings,
    // never by typing.
    ED_DownloadFolderPath->setReadOnly(true);

    CK_Size1 = CheckBox(panel, QStringLiteral("CK_Size1"), Multilingua::kIfSize(), {28, 46, 80, 20}, false);
    connect(CK_Size1, &QCheckBox::toggled, this, [this] { CK_Size1_ValueChanged(); });
    Popup_Size1 = Popup(panel, QStringLiteral("Popup_Size1"), sizeRules(), {109, 46, 205, 22});
    ED_Size1 = Field(panel, QStringLiteral("ED_Size1"), {318, 46, 35, 22});
    Popup_SizeUnit1 = Popup(panel, QStringLiteral("Popup_SizeUnit1"), sizeUnits(), {357, 46, 83, 22});
    CK_Size2 = CheckBox(panel, QStringLiteral("CK_Size2"), Multilingua::kBut(), {57, 76, 49, 20}, false);
    connect(CK_Size2, &QCheckBox::toggled, this, [this] { CK_Size2_ValueChanged(); });
    Popup_Size2 = Popup(panel, QStringLiteral("Popup_Size2"), sizeRules(), {109, 76, 205, 22});
    ED_Size2 = Field(panel, QStringLiteral("ED_Size2"), {318, 76, 35, 22});
    Popup_SizeUnit2 = Popup(panel, QStringLiteral("Popup_SizeUnit2"), sizeUnits(), {357, 76, 83, 22});
    // The disabled state is set by hand because toggled is emitted only when a box changes.
    // Loading an unticked first condition into an unticked box runs no handler, and these controls
    // would otherwise stay enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{Popup_Size1, ED_Size1, Popup_SizeUnit1, CK_Size2,
                                                            Popup_Size2, ED_Size2, Popup_SizeUnit2})
        control->setEnabled(false);

    Popup_FileHandling = Popup(panel, QStringLiteral("Popup_FileHandling"), fileHandlings(), {173, 165, 247, 20});
    StaticText18 = Label(panel, QStringLiteral("StaticText18"), Multilingua::kFileAlreadyExists(), {34, 165, 134, 20});
    CK_RebuildHierarchy = CheckBox(panel, QStringLiteral("CK_RebuildHierarchy"),
                                   Multilingua::kRebuildDirectoryStructure(), {29, 139, 411, 20}, true);

    CK_LogAllContents = CheckBox(panel, QStringLiteral("CK_LogAllContents"), Multilingua::kLog_AllContents(),
                                 {230, 254, 211, 20}, false);
    CK_LogURLs
        = CheckBox(panel, QStringLiteral("CK_LogURLs"), Multilingua::kLog_HTMLPagesURLs(), {28, 254, 190, 20}, false);
    CK_LogCookies = CheckBox(panel, QStringLiteral("CK_LogCookies"), Multilingua::kLog_IncomingCookies(),
                             {28, 276, 190, 20}, false);
    CK_LogTransactions = CheckBox(panel, QStringLiteral("CK_LogTransactions"), Multilingua::kLog_HTTPTransactions(),
                                  {28, 232, 190, 20}, true);
    CK_LogEmails = CheckBox(panel, QStringLiteral("CK_LogEmails"), Multilingua::kLog_EmailAddresses(),
                            {230, 232, 211, 20}, false);
    // The same caption in every language.
    CK_LogDebugInfo
        = CheckBox(panel, QStringLiteral("CK_LogDebugInfo"), QStringLiteral("Debug Log"), {230, 276, 211, 20}, false);

    SectionTitle(panel, QStringLiteral("StaticText23"), Multilingua::kOnlydownloadfiles(), {22, 14, 388, 20},
                 QStringLiteral("Separator9"), {22, 36, 419, 4});
    SectionTitle(panel, QStringLiteral("StaticText24"), Multilingua::kFileHandling(), {22, 107, 388, 20},
                 QStringLiteral("Separator10"), {22, 125, 419, 4});
    SectionTitle(panel, QStringLiteral("StaticText25"), Multilingua::kLogFiles(), {22, 197, 388, 20},
                 QStringLiteral("Separator11"), {22, 219, 419, 4});
    SectionTitle(panel, QStringLiteral("StaticText26"), Multilingua::kDownloadFolder(), {22, 306, 388, 20},
                 QStringLiteral("Separator12"), {22, 327, 419, 4});
    return panel;
}

// Runs from OpenControls, after the panel is built and before the settings are loaded.
void Dlg_Prefs::CK_Size1_Opening()
{
    fitSizeRow(CK_Size1, Popup_Size1, ED_Size1);
}

// The second row is fitted to its own caption, so the two rule pop-ups may start at different
// positions, yet both end at 314 because their size fields share x 318.
void Dlg_Prefs::CK_Size2_Opening()
{
    fitSizeRow(CK_Size2, Popup_Size2, ED_Size2);
}

void Dlg_Prefs::StaticText18_Opening()
{
    // The label fits its text; the pop-up follows 5 pixels after it and ends
    // 20 pixels before the window's right edge.
    StaticText18->resize(textWidth(StaticText18, StaticText18->text()), StaticText18->height());
    // Both rectangles are taken in content coordinates because the right margin is measured from
    // kWidth, not from the panel. A label at 45 that is 100 wide puts the pop-up at 45 + 100 + 5 =
    // 150 with a width of 466 - 150 - 20 = 296.
    const QRect label = WindowRect(StaticText18);
    const int left = label.left() + label.width() + 5;
    const QRect popup = WindowRect(Popup_FileHandling);
    Place(Popup_FileHandling, QRect(left, popup.top(), kWidth - left - 20, popup.height()));
}

void Dlg_Prefs::CK_Size1_ValueChanged()
{
    const bool first = CK_Size1->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Popup_Size1, ED_Size1, Popup_SizeUnit1, CK_Size2})
        control->setEnabled(first);
    // The second row depends on this box as well, so it is re-evaluated here. Its tick is left
    // alone: unticking the first box only greys the second row, and ticking it again brings the
    // row back as it was.
    CK_Size2_ValueChanged();
}

// Reads both boxes afresh, so it gives the same result whichever box changed and in whichever
// order LoadDownload sets them.
void Dlg_Prefs::CK_Size2_ValueChanged()
{
    // The second condition applies only together with the first.
    const bool second = CK_Size1->isChecked() && CK_Size2->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Popup_Size2, ED_Size2, Popup_SizeUnit2})
        control->setEnabled(second);
}

void Dlg_Prefs::PB_DownloadFolder_Pressed()
{
    // It opens at the folder the field shows, the one the user would change.
    const QString current = QDir::fromNativeSeparators(ED_DownloadFolderPath->text());
    const QString folder = platform::Choosers::Current().ChooseFolder(this, QString(), current);
    // An empty result leaves the field as it was. A chosen folder reaches the application only
    // when OK calls StoreDownload.
    if (!folder.isEmpty())
        ED_DownloadFolderPath->setText(QDir::toNativeSeparators(folder));
}

// Fills everything on the panel except the folder path, which Event_Opening sets itself. Ticking
// the size boxes runs their change handlers, which enable the dependent controls.
void Dlg_Prefs::LoadDownload()
{
    const AppBase& app = Main();
    CK_Size1->setChecked(CheckedWhenExactlyOne(app.Prefs_FileSize1));
    selectCodeRow(Popup_Size1, app.Prefs_FileSize1Rule);
    ED_Size1->setText(NumberText(app.Prefs_FileSize1Size));
    selectCodeRow(Popup_SizeUnit1, app.Prefs_FileSize1Unit);
    CK_Size2->setChecked(CheckedWhenExactlyOne(app.Prefs_FileSize2));
    selectCodeRow(Popup_Size2, app.Prefs_FileSize2Rule);
    ED_Size2->setText(NumberText(app.Prefs_FileSize2Size));
    selectCodeRow(Popup_SizeUnit2, app.Prefs_FileSize2Unit);
    CK_RebuildHierarchy->setChecked(CheckedWhenExactlyOne(app.Prefs_RebuildHierarchy));
    selectCodeRow(Popup_FileHandling, app.Prefs_FileHandling);
    CK_LogTransactions->setChecked(CheckedWhenExactlyOne(app.Prefs_LogTransactions));
    CK_LogURLs->setChecked(CheckedWhenExactlyOne(app.Prefs_LogURLs));
    CK_LogCookies->setChecked(CheckedWhenExactlyOne(app.Prefs_LogCookies));
    CK_LogEmails->setChecked(CheckedWhenExactlyOne(app.Prefs_LogEmails));
    CK_LogAllContents->setChecked(CheckedWhenExactlyOne(app.Prefs_LogAllContents));
    CK_LogDebugInfo->setChecked(CheckedWhenExactlyOne(app.Prefs_LogDebugInfo));
}

// Called by Push_Ok_Pressed before Prefs_Save, which must come after it for the new values to be
// written. Greyed controls are stored too, so a switched-off condition keeps its rule, size and
// unit for the next opening.
void Dlg_Prefs::StoreDownload()
{
    AppBase& app = Main();
    app.Prefs_Download_Path = ED_DownloadFolderPath->text();
    app.Prefs_FileSize1 = SwitchValue(CK_Size1->isChecked());
    app.Prefs_FileSize1Rule = Popup_Size1->currentIndex();
    app.Prefs_FileSize1Size = LeadingInteger(ED_Size1->text());
    app.Prefs_FileSize1Unit = Popup_SizeUnit1->currentIndex();
    // Stored from its own tick alone, so this setting can be on while the first condition is off.
    app.Prefs_FileSize2 = SwitchValue(CK_Size2->isChecked());
    app.Prefs_FileSize2Rule = Popup_Size2->currentIndex();
    app.Prefs_FileSize2Size = LeadingInteger(ED_Size2->text());
    app.Prefs_FileSize2Unit = Popup_SizeUnit2->currentIndex();
    app.Prefs_RebuildHierarchy = SwitchValue(CK_RebuildHierarchy->isChecked());
    app.Prefs_FileHandling = Popup_FileHandling->currentIndex();
    app.Prefs_LogTransactions = SwitchValue(CK_LogTransactions->isChecked());
    app.Prefs_LogURLs = SwitchValue(CK_LogURLs->isChecked());
    app.Prefs_LogCookies = SwitchValue(CK_LogCookies->isChecked());
    app.Prefs_LogEmails = SwitchValue(CK_LogEmails->isChecked());
    app.Prefs_LogAllContents = SwitchValue(CK_LogAllContents->isChecked());
    app.Prefs_LogDebugInfo = SwitchValue(CK_LogDebugInfo->isChecked());
}

// Touches only the controls, so Cancel still discards the result. The folder path is reset
// separately by Push_FactorSettings_Pressed.
void Dlg_Prefs::FactoryDownload()
{
    CK_Size1->setChecked(false);
    // The rows and texts together read "at least 200 KBytes" and "at most 1 MByte". Both
    // conditions are off, so these are just the values that appear once the user ticks the boxes.
    Popup_Size1->setCurrentIndex(3);
    ED_Size1->setText(QStringLiteral("200"));
    Popup_SizeUnit1->setCurrentIndex(1);
    CK_Size2->setChecked(false);
    Popup_Size2->setCurrentIndex(1);
    ED_Size2->setText(QStringLiteral("1"));
    Popup_SizeUnit2->setCurrentIndex(2);
    CK_RebuildHierarchy->setChecked(true);
    Popup_FileHandling->setCurrentIndex(0);
    CK_LogTransactions->setChecked(true);
    for (QCheckBox* log : {CK_LogURLs, CK_LogCookies, CK_LogEmails, CK_LogAllContents, CK_LogDebugInfo})
        log->setChecked(false);
}
