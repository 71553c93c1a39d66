#pragma once
// The dump window: the document window of one dump. It shows the start
// address, the dump type, the queue and the statistics of its dump, offers
// the toolbar and menu commands, keeps its own copy of the settings while
// idle and drives its dump engine.
//
// The window's source is split along the road of a dump, from the controls
// to what a running dump shows:
//   Dlg_Quarrow.cpp             construction, opening, activation, closing
//   Dlg_Quarrow_1Layout.cpp     the controls and their places
//   Dlg_Quarrow_2Settings.cpp   the settings copy taken on idle activation
//   Dlg_Quarrow_3Address.cpp    the address box and recent-address history
//   Dlg_Quarrow_4DumpType.cpp   the dump-type selector
//   Dlg_Quarrow_5Commands.cpp   toolbar, menus, authentication, download folder
//   Dlg_Quarrow_6View.cpp       what the engine shows in the window (DumpView)
//   Dlg_Quarrow_7Queue.cpp      queue list, statistics area, collapse/expand

#include "dump/DumpEngine.h"
#include "dump/DumpView.h"
#include "dump/ElidedLabel.h"
#include "shell/DocumentWindow.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class DumpEngine;
struct DumpSettings;
class LockedPanel;
class QueueView;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class Toolbar_Main;
namespace platform {
class ToolbarItem;
}
class QToolButton;
class QMenu;

class Dlg_Quarrow : public DocumentWindow, public DumpView {
    Q_OBJECT
public:
    explicit Dlg_Quarrow(QWidget* parent = nullptr);
    // A window whose dump runs on the given workers and pacing timer.
    Dlg_Quarrow(DumpWorkerFactory workers, DumpPacerFactory pacer, QWidget* parent = nullptr);
    ~Dlg_Quarrow() override;

    // Window geometry in the layout's terms: the height of the content
    // below the toolbar (437 at creation, 114 collapsed).
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 437;
    static constexpr int kMinimumWidth = 540;
    static constexpr int kMinimumHeight = 437;
    int Height() const;
    void SetHeight(int height);

    // ---- State of the user-interface side ----
    qint64 FullHeight = 0;
    QComboBox* FocusedControl = nullptr;
    QString Undo_Buffer;

    // ---- The dump ----
    // The window's engine and, in it, the window's copy of the dump
    // settings (refreshed on idle activation) and the queue.
    DumpEngine& Engine() { return *m_engine; }
    DumpSettings& Settings();

    // ---- Controls, in creation order ----
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticCurrentRate = nullptr;
    QLabel* StaticTiempo = nullptr;
    QLabel* StaticRate = nullptr;
    ElidedLabel* ST_ConnectionStatus = nullptr; // cut with "…" before the progress bar
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* Push_Start = nullptr;
    ElidedLabel* ST_GeneralStatus = nullptr; // cut with "…" before the file count
    QLabel* StaticText1 = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* ED_Errors = nullptr;
    QueueView* LB_Queue = nullptr;
    QLabel* StaticText2 = nullptr;
    QToolButton* DisclosureTriangle1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QCheckBox* CK_Auth = nullptr;
    QLabel* CV_ConnectionStatus = nullptr;
    QTimer* Timer_DoEvents = nullptr;
    QLabel* ST_DownloadCount = nullptr;
    QComboBox* CB_URL = nullptr;
    Toolbar_Main* ToolbarMain = nullptr;
    QFrame* ToolbarSeparator = nullptr;
    QLabel* Canvas2 = nullptr;
    QLabel* Canvas3 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* CV_Secure = nullptr;

    // The 12 controls of the lower part, shown while the queue is open.
    QList<QWidget*> LowerPart() const;

    // ---- Dump state (the engine's) ----
    bool IsIdle() const { return m_engine->IsIdle(); }

    // ---- Life cycle ----
    void Event_Activated();
    void Event_Deactivated();

    // ---- Queue list and statistics area ----
    void ShowList(bool show);
    void LB_Queue_DoublePressed(bool commandKey = false);

    // ---- Commands ----
    void ToolbarMain_Pressed(const QString& itemName);
    // Toolbar items by name (nullptr for an unknown name).
    platform::ToolbarItem* ToolbarItem(const QString& name) const;

    // ---- Dump type ----
    void Interface_SelectDumpType();
    void Canvas2_MouseDown();
    // Chooses an item of the dump-type pop-up by its text (what the pop-up
    // does when the user picks one); an empty text dismisses it.
    void ChooseDumpType(const QString& itemText);

    // ---- Address box and history ----
    void URLHistory_Add(const QString& url) override;
    void URLHistory_Load();
    void CB_URL_SelectionChanged();
    void DropText(const QString& text);

    // ---- Seams for the parts of the program a test scripts ----
    // Pops up a menu and returns the chosen item's text ("" when dismissed).
    std::function<QString(QMenu&)> PopupMenu;

    // The picture the engine last gave a canvas (none at first).
    DumpPicture CanvasPicture(Canvas canvas) const
    {
        return m_canvasPictures.value(static_cast<int>(canvas), DumpPicture::None());
    }

Q_SIGNALS:
    void Closed(Dlg_Quarrow* window);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- What the engine shows and asks, reached through DumpView ----
    void SetPushStart(const QString& caption, bool enabled, bool isDefault, bool isCancel) override;
    void SetToolItemEnabled(ToolItem item, bool enabled) override;
    void SetDumpButtonCaption(const QString& caption) override;
    QString StartText() const override;
    void FocusStartText() override;
    void SetStartTextEnabled(bool enabled) override;
    void SetAuthEnabled(bool enabled) override;
    QString WindowTitle() const override;
    void SetLabelText(Label label, const QString& text) override;
    bool HoldProgress() override;
    void SetCanvasPicture(Canvas canvas, const DumpPicture& picture) override;
    void SetProgressVisible(bool visible) override;
    void SetProgress(double value, qint64 maximum) override;
    void SelectQueueRow(qint64 row) override;
    void RefreshMenus() override;
    void Redraw() override;
    void Beep() override;
    void ShowAlert(const platform::MessageBoxContent& alert) override;
    bool ApplicationActive() const override;
    bool CommandKeyHeld() const override;

    // ---- Life cycle ----
    void Event_Opening();
    void Event_Closing();

    // ---- Settings copy ----
    void CopySettingsFromMain();

    // ---- Address box ----
    void CB_URL_TextChanged();
    bool CB_URL_KeyDown(const QString& key);

    // ---- Commands ----
    void ToolbarMain_Opening();
    // Binds the menu items the window handles, by item name.
    void AddMenuHandlers();
    void Event_MenuBarSelected();
    bool _DumpDump_Action();
    bool _DumpPause_Action();
    bool _DumpShowDownloadFolderMenu_Action();
    bool _EditUndo_Action();
    bool _EditSelectAllMenu_Action();
    bool _EditPreferences_Action();
    bool _FileClose_Action();
    void CK_Auth_Pressed();
    void CK_Auth_ValueChanged();
    void ShowDownloadFolder();

    // ---- Queue list and statistics area ----
    int CollapsedHeight() const;
    void Event_Resized();
    void DisclosureTriangle1_ValueChanged();

    void Layout();
    void CreateControls();
    void construct(DumpWorkerFactory workers, DumpPacerFactory pacer);
    void createToolbar();
    void updateWindowMenuText();
    void setWindowMenuCheckMark(bool on);
    void setMenuItem(const QString& name, bool enabled, const QString& text = QString(),
                     const QString& shortcut = QString());
    // While a dump runs, every report sets labels and selects a row, many
    // times between two repaints; only the last of each can be seen. They
    // are recorded and put on the controls once per repaint (RepaintPacer),
    // or after one repaint interval when nothing repaints, and at once when
    // the dump stops running.
    bool holdsReports() const;
    void scheduleReported();
    void showReported();
    void showLabel(Label label, const QString& text);
    // Draws the picture the engine last gave a canvas.
    void showCanvasPicture(Canvas canvas);
    void selectRowNow(qint64 row);

    std::unique_ptr<DumpEngine> m_engine;
    QHash<int, QString> m_reportedLabels;
    qint64 m_reportedRow = -1;
    QSet<int> m_reportedCanvases; // canvases whose picture waits for the repaint
    QTimer* m_reportedTimer = nullptr;
    QHash<int, DumpPicture> m_canvasPictures;
    LockedPanel* m_panel = nullptr;
    bool m_opened = false;
    bool m_closed = false;
    bool m_collapsing = false;
};
