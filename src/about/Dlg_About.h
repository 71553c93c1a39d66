#pragma once
// The About box: one window at a time, modeless.

#include <QWidget>

class QLabel;

class Dlg_About : public QWidget {
    Q_OBJECT
public:
    // The open About box, or a new one when none is open.
    static Dlg_About& Instance();
    static bool IsOpen();

    QLabel* ST_Version = nullptr;

    // Handler of File > Close while the box is in front.
    bool _FileClose_Action();

private:
    Dlg_About();
    ~Dlg_About() override;
};
