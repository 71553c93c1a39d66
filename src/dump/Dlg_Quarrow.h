#pragma once
// The dump window: one dump per window.

#include <QMainWindow>

class Dlg_Quarrow : public QMainWindow {
    Q_OBJECT
public:
    explicit Dlg_Quarrow(QWidget* parent = nullptr);
    ~Dlg_Quarrow() override;

    qint64 WindowNumber = 0;
};
