#pragma once
// The About box: the application icon, name and version, the maker's logo
// and the legal notice, and a tools button whose menu shows the licence
// agreement or restores the factory settings. One box at a time, modeless.

#include <QWidget>

class PaintCanvas;
class QFrame;
class QLabel;

class Dlg_About : public QWidget {
    Q_OBJECT
public:
    // The open About box, or a new one when none is open (not yet shown).
    static Dlg_About& Instance();
    static bool IsOpen();

    // A press on the tools button: shows its menu and carries out the
    // chosen entry. Always false.
    bool CV_Tools_MouseDown(int x, int y);
    // File > Close while the box is in front.
    bool _FileClose_Action();

    PaintCanvas* CV_Tools = nullptr;
    PaintCanvas* Canvas1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* ST_Version = nullptr;
    QFrame* Separator2 = nullptr;
    PaintCanvas* Canvas4 = nullptr;
    QLabel* StaticText1 = nullptr;
    QFrame* Separator1 = nullptr;

private:
    Dlg_About();
    ~Dlg_About() override;
    void _CreateControls0();
    void AddMenuHandlers();
    void Event_Opening();
    void ST_Version_Opening();
    void StaticText1_Opening();
    void Canvas4_Paint(QPainter& painter);
    void ShowLicenseAgreement();
    void ResetPreferences();
};

// The legal notice on one line: every line break (CR LF, CR or LF) becomes
// " - ".
QString NoticeOnOneLine(const QString& notice);
