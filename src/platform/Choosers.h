#pragma once
// The questions a window asks through a standard chooser: a folder, a file to
// save to, or one item of a pop-up menu. Behind an interface so tests answer
// them from a script instead of opening a blocking dialog or menu.

#include <QIcon>
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace platform {

// One row of a pop-up menu.
struct PopupItem {
    QString caption;
    bool enabled = true;
    bool checked = false;   // drawn with a check mark
    bool separator = false; // a line; caption, enabled and checked unused
    QIcon icon;             // drawn before the caption when set

    static PopupItem Separator()
    {
        PopupItem item;
        item.separator = true;
        return item;
    }
};

class Choosers {
public:
    virtual ~Choosers() = default;

    // A folder chosen by the person, or an empty text when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) = 0;
    // A file path to save to, or an empty text when cancelled.
    // suggestedName is the name offered; startFolder where the dialog opens.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& startFolder,
                                   const QString& suggestedName)
        = 0;
    // Shows the menu at a global position; the index of the chosen item in
    // items, or -1 when the menu was dismissed.
    virtual int Popup(QWidget* parent, const std::vector<PopupItem>& items, const QPoint& globalPosition) = 0;

    static Choosers& Current();
    // Installs choosers (nullptr restores the desktop's). Not owned.
    static void Install(Choosers* choosers);
};

// The desktop's dialogs and menus.
class DesktopChoosers : public Choosers {
public:
    QString ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& startFolder,
                           const QString& suggestedName) override;
    int Popup(QWidget* parent, const std::vector<PopupItem>& items, const QPoint& globalPosition) override;
};

} // namespace platform
