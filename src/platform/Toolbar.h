#pragma once
// A window's toolbar as a model of items, rendered into a QToolBar.
//
// The holding window reads and changes the items by name (enabled, caption,
// style) and handles the Pressed signal by the pressed item's name.
// The Opening signal is raised once, when the toolbar is first rendered into
// its window, so the window can restyle items before they are seen.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QToolBar>
class QWidget;

namespace platform {

class Toolbar;

// Styles keep the framework's numbers, which the windows use.
enum class ToolbarStyle {
    PushButton = 0,
    Separator = 1,
    ToggleButton = 2,
    FixedSpace = 5,
    FlexibleSpace = 6,
};

class ToolbarItem : public QObject {
    Q_OBJECT
public:
    ToolbarItem(const QString& name, const QString& caption, ToolbarStyle style, const QIcon& icon = {});

    const QString& Name() const { return m_name; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // Captions the item may show besides its current one: its button keeps
    // the width of the widest, so that a change of caption does not move the
    // items after it.
    QStringList WidthCaptions() const { return m_widthCaptions; }
    void SetWidthCaptions(const QStringList& captions);

    ToolbarStyle Style() const { return m_style; }
    void SetStyle(ToolbarStyle style);

    QIcon Icon() const { return m_icon; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);

    bool Pressed() const { return m_pressed; }
    void SetPressed(bool on);

    bool IsButton() const { return m_style == ToolbarStyle::PushButton || m_style == ToolbarStyle::ToggleButton; }

Q_SIGNALS:
    void Changed();
    void StyleChanged();

private:
    QString m_name;
    QString m_caption;
    QStringList m_widthCaptions;
    ToolbarStyle m_style;
    QIcon m_icon;
    bool m_enabled = true;
    bool m_pressed = false;
};

class Toolbar : public QObject {
    Q_OBJECT
public:
    explicit Toolbar(QObject* parent = nullptr);
    ~Toolbar() override;

    // Appends an item; the toolbar owns it.
    ToolbarItem* Append(ToolbarItem* item);
    ToolbarItem* Item(const QString& name) const;
    const std::vector<ToolbarItem*>& Items() const { return m_items; }

    // Makes the QToolBar that shows this model (owned by `parent`), keeps it
    // in sync, and raises Opening once.
    QToolBar* CreateWidget(QWidget* parent);
    QToolBar* Widget() const { return m_widget; }

    // Presses an item as the user would (ignored when it is disabled).
    void Press(const QString& name);

Q_SIGNALS:
    void Opening();
    void Pressed(platform::ToolbarItem* item);

private:
    void Rebuild();
    void Sync(ToolbarItem* item);
    void fixButtonWidth(QAction* action, const ToolbarItem* item);

    std::vector<ToolbarItem*> m_items;
    QPointer<QToolBar> m_widget;
    std::vector<QPointer<QAction>> m_actions;
    QPointer<QActionGroup> m_toggles;
    bool m_opened = false;
};

} // namespace platform
