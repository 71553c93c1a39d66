#pragma once
// The preferences window: five panels (General, Files, Download, Skip,
// Network) chosen with the window's toolbar, over the OK, Cancel and
// Factory Settings buttons. One instance at a time; it is application-modal
// and closes only through OK or Cancel (a close request of the window
// manager and the Escape key act as Cancel).
//
// When it opens it loads every setting of the application object into its
// controls. Nothing reaches the application before OK, which stores the
// controls, the skip rules and the working copy of the file-type map and
// has the preferences file written. Cancel drops the edits; the only thing
// it has to put back is the application's file-type map, which Factory
// Settings replaces at once. An idle dump window takes the new settings at
// its next activation.
//
// The controls change one another through their change handlers, also
// while the window loads its values (the depth slider and its label, the
// enabled states of the size conditions and of the proxy fields, the
// bandwidth slider's snapping).
//
// The window's parts are split over several files: this frame
// (Dlg_Prefs.cpp), one file per panel (Dlg_Prefs_General.cpp, ...), the
// conversions between settings and controls (PrefsConversions), the skip
// rules (SkipRuleEditor), the file-type folders and presets
// (FileTypePresets) and the user-agent rows (UserAgentPresets).

#include "common/StringTable.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class PrefsListBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTreeWidgetItem;
class Toolbar_Prefs;

namespace platform {
class ToolbarItem;
}

class Dlg_Prefs : public QDialog {
    Q_OBJECT
public:
    // The open window, else a new one (loaded and visible).
    static Dlg_Prefs* Instance();
    // The open window, or nullptr.
    static Dlg_Prefs* Existing();

    // Size of the content area under the toolbar.
    static constexpr int kWidth = 466;
    static constexpr int kHeight = 426;

    // Panels of TabPanel1.
    enum PanelIndex { kGeneral = 0, kFiles = 1, kDownload = 2, kSkip = 3, kNetwork = 4 };

    // ---- State
    StringTable etx_map; // working copy of the file-type map
    StringTable Back_up; // the application's map as it was at opening
    bool isOpening = true;

    // The state of the command key when a ready-made selection is applied
    // (Ctrl); tests replace it.
    std::function<bool()> CommandKeyDown;

    // The area under the toolbar that holds every control; the layout's
    // coordinates are in this widget.
    QWidget* Content() const { return m_content; }
    // A control's rectangle in the coordinates of the content area.
    QRect WindowRect(const QWidget* control) const;

    // ---- Frame
    QStackedWidget* TabPanel1 = nullptr;
    QPushButton* Push_Cancel = nullptr;
    QPushButton* Push_Ok = nullptr;
    QPushButton* Push_FactorSettings = nullptr;
    Toolbar_Prefs* Toolbar_Prefs1 = nullptr;
    QFrame* ToolbarSeparator = nullptr;

    // ---- General panel
    QSlider* Slider_Depth = nullptr;
    QCheckBox* CK_DephLevel = nullptr;
    QLabel* ST_DephValue = nullptr;
    QRadioButton* Radio_NoExternal = nullptr;
    QRadioButton* Radio_ExternalNoProcess = nullptr;
    QRadioButton* Radio_ExternalProcess = nullptr;
    QCheckBox* CK_Relink = nullptr;
    QCheckBox* CK_DeeperOnly = nullptr;
    QCheckBox* CK_CheckUpdatesAtLaunch = nullptr;

    // ---- Files panel
    PrefsListBox* LB_Map = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QLabel* StaticText13 = nullptr;

    // ---- Download panel
    QPushButton* PB_DownloadFolder = nullptr;
    QLineEdit* ED_DownloadFolderPath = nullptr;
    QCheckBox* CK_Size1 = nullptr;
    QComboBox* Popup_Size1 = nullptr;
    QLineEdit* ED_Size1 = nullptr;
    QComboBox* Popup_SizeUnit1 = nullptr;
    QCheckBox* CK_Size2 = nullptr;
    QComboBox* Popup_Size2 = nullptr;
    QLineEdit* ED_Size2 = nullptr;
    QComboBox* Popup_SizeUnit2 = nullptr;
    QComboBox* Popup_FileHandling = nullptr;
    QLabel* StaticText18 = nullptr;
    QCheckBox* CK_RebuildHierarchy = nullptr;
    QCheckBox* CK_LogAllContents = nullptr;
    QCheckBox* CK_LogURLs = nullptr;
    QCheckBox* CK_LogCookies = nullptr;
    QCheckBox* CK_LogTransactions = nullptr;
    QCheckBox* CK_LogEmails = nullptr;
    QCheckBox* CK_LogDebugInfo = nullptr;

    // ---- Skip panel
    PrefsListBox* LB_SkipList = nullptr;
    QLineEdit* ED_SkipURL = nullptr;
    QLabel* StaticText17 = nullptr;
    QComboBox* Popup_SkipCondition = nullptr;
    QPushButton* Push_SkipAdd = nullptr;
    QPushButton* Push_SkipEdit = nullptr;
    QPushButton* Push_SkipRemove = nullptr;

    // ---- Network panel
    QSlider* Slider_Bandwidth = nullptr;
    QLabel* StaticText11 = nullptr;
    QComboBox* Popup_Connections = nullptr;
    QComboBox* PopupTimeOut = nullptr;
    QCheckBox* CK_UseProxy = nullptr;
    QLineEdit* ED_ProxyUrl = nullptr;
    QLabel* ST_ProxyPort = nullptr;
    QLineEdit* ED_ProxyPort = nullptr;
    QLabel* ST_ProxyUserID = nullptr;
    QLineEdit* ED_ProxyUserID = nullptr;
    QLabel* ST_ProxyPassword = nullptr;
    QLineEdit* ED_ProxyPassword = nullptr;
    QComboBox* ED_UserAgent = nullptr;

    // ---- Frame handlers
    void Event_Opening();
    void Push_Ok_Pressed();
    void Push_Cancel_Pressed();
    void Push_FactorSettings_Pressed();
    void Toolbar_Prefs1_Pressed(const platform::ToolbarItem* item);
    bool _EditSelectAllMenu_Action();

    // ---- General panel
    void Slider_Depth_ValueChanged();
    void CK_DephLevel_ValueChanged();

    // ---- Files panel
    void LoadMap();
    void LB_Map_RowExpanded(QTreeWidgetItem* groupRow);
    void LB_Map_CellAction(QTreeWidgetItem* row, int column);
    // Pops up the ready-made selections at a global position and applies the
    // one chosen.
    void Interface_CM_Selector(const QPoint& globalPosition);

    // ---- Download panel
    void PB_DownloadFolder_Pressed();
    void CK_Size1_ValueChanged();
    void CK_Size2_ValueChanged();

    // ---- Skip panel
    void LB_SkipList_SelectionChanged();
    void ED_SkipURL_TextChanged();
    void Push_SkipAdd_Pressed();
    void Push_SkipEdit_Pressed();
    void Push_SkipRemove_Pressed();

    // ---- Network panel
    void Slider_Bandwidth_ValueChanged();
    void CK_UseProxy_ValueChanged();
    void ED_UserAgent_SelectionChanged(int row);

public Q_SLOTS:
    // Escape and the window manager's close request act as Cancel.
    void reject() override;

private:
    explicit Dlg_Prefs(QWidget* parent = nullptr);

    // Building, in this order: the window's own properties, the controls
    // panel by panel and then the frame's, the controls' opening steps.
    void Layout();
    void CreateControls();
    QWidget* CreateGeneralPanel();
    QWidget* CreateFilesPanel();
    QWidget* CreateDownloadPanel();
    QWidget* CreateSkipPanel();
    QWidget* CreateNetworkPanel();
    void CreateFrameControls();
    void OpenControls();
    void AddMenuHandlers();

    // Opening steps of single controls.
    void CK_DephLevel_Opening();
    void ST_DephValue_Opening();
    void LB_Map_Opening();
    void CK_Size1_Opening();
    void CK_Size2_Opening();
    void StaticText18_Opening();
    void LB_SkipList_Opening();
    void StaticText11_Opening();
    void ED_UserAgent_Opening();
    void Push_FactorSettings_Opening();
    void Toolbar_Prefs1_Opening();

    // Loading and storing, panel by panel.
    void LoadGeneral();
    void StoreGeneral();
    void FactoryGeneral();
    void LoadDownload();
    void StoreDownload();
    void FactoryDownload();
    void LoadNetwork();
    void StoreNetwork();
    void FactoryNetwork();
    void LoadSkipList();
    void StoreSkipList();
    void ApplyMapChecks();

    // Closes and releases the window.
    void CloseWindow(int result);

    QWidget* m_content = nullptr;
    bool m_closing = false;
};
