#pragma once
// The preferences window. One instance serves every dump window; OK writes
// the settings back to the application object and saves them, Cancel
// leaves them as they were. An idle dump window takes the new settings at
// its next activation.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class Dlg_Prefs : public QDialog {
    Q_OBJECT
public:
    // The open window, else a new one.
    static Dlg_Prefs* Instance();

    QLineEdit* ED_DownloadFolderPath = nullptr;
    QSpinBox* Slider_Depth = nullptr;
    QCheckBox* CK_DephLevel = nullptr;
    QComboBox* Popup_External = nullptr;
    QComboBox* Popup_Connections = nullptr;
    QComboBox* PopupTimeOut = nullptr;
    QCheckBox* CK_RebuildHierarchy = nullptr;
    QComboBox* Popup_FileHandling = nullptr;

    // Fills the controls from the application's settings.
    void LoadSettings();
    void Push_Ok_Pressed();
    void Push_Cancel_Pressed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit Dlg_Prefs(QWidget* parent = nullptr);
};
