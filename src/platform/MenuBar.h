#pragma once
// The program's menu bar as a model shared by every window.
//
// Qt gives each window its own QMenuBar; here one set of items (each backed
// by one QAction) is rendered into the bar of every attached window, so an
// item changed through the model changes in every window at once.
//
// Commands are bound by item name: the application and each window register
// handlers under item names. When an item is chosen, the frontmost window's
// handler answers first; when it has none or returns false, the
// application's handler answers. Before a menu is shown and before a
// keyboard shortcut is tried, the enabling pass runs: auto-enabled items are
// enabled when someone handles them, the others start disabled and the
// enabling handlers of the application and of the frontmost window enable
// what they serve.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class MenuBar;

class MenuItem : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Menu, // a top-level menu of the bar
        Plain,
        Separator,
        Quit,        // runs the application's quit command; needs no handler
        Application, // an "application menu" item (About, updates); stays in place here
    };

    MenuItem(Kind kind, const QString& name, const QString& caption = {});
    ~MenuItem() override;

    Kind ItemKind() const { return m_kind; }
    const QString& Name() const { return m_name; }

    QString Text() const;
    void SetText(const QString& text);

    // Shortcut text: modifier names and the key joined by "+", e.g. "Ctrl+N".
    QString Shortcut() const;
    void SetShortcut(const QString& shortcut);

    bool AutoEnabled() const { return m_autoEnabled; }
    void SetAutoEnabled(bool on) { m_autoEnabled = on; }

    bool Enabled() const;
    void SetEnabled(bool on);

    bool Visible() const;
    void SetVisible(bool on);

    bool HasCheckMark() const;
    void SetHasCheckMark(bool on);

    QString Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }

    // Position index of a numbered item (-1 for none).
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // The item's own selection event. Runs before any bound handler; when it
    // returns true the choice is finished.
    std::function<bool()> Selected;

    // Children (for menus).
    const std::vector<MenuItem*>& Children() const { return m_children; }
    void Append(MenuItem* child); // takes ownership
    // Removes the child from this menu and deletes it later.
    void Close(MenuItem* child);

    QAction* Action() const { return m_action; }

    // Removes this item from its menu (the framework's "close" of an item).
    void Close();

Q_SIGNALS:
    void StructureChanged();

private:
    friend class MenuBar;
    Kind m_kind;
    QString m_name;
    bool m_autoEnabled = false;
    QString m_tag;
    int m_index = -1;
    QAction* m_action = nullptr; // owned
    MenuItem* m_parent = nullptr;
    std::vector<MenuItem*> m_children; // owned (QObject children)
    MenuBar* m_bar = nullptr;
};

class MenuBar : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;
    using IndexedHandler = std::function<bool(int)>;
    using Enabler = std::function<void()>;

    MenuBar();
    ~MenuBar() override;

    // Appends a top-level menu.
    MenuItem* AddMenu(const QString& name, const QString& caption);
    // Appends an item to the menu of that name (nullptr when there is none).
    MenuItem* AddItem(const QString& menuName, MenuItem* item);
    const std::vector<MenuItem*>& Menus() const { return m_menus; }

    // Finds an item (or menu) by name anywhere in the bar; nullptr if none.
    MenuItem* Item(const QString& name) const;
    // Finds the item of that name with that index.
    MenuItem* Item(const QString& name, int index) const;

    // Handlers. `owner` is a window (nullptr = the application). A window's
    // bindings go away with the window.
    void BindAction(QObject* owner, const QString& itemName, Handler handler);
    void BindIndexedAction(QObject* owner, const QString& itemName, IndexedHandler handler);
    void BindEnabler(QObject* owner, Enabler enabler);
    void UnbindAll(QObject* owner);
    bool HasHandler(QObject* owner, const QString& itemName) const;

    // The window whose handlers answer first: the active window, else the
    // one active last. Tests may set it directly.
    QWidget* FrontWindow() const;
    void SetFrontWindow(QWidget* window);

    // Runs the enabling pass now (also the "refresh" of the framework).
    void RunEnablingPass();

    // Chooses an item as if the user had: own event, then the frontmost
    // window's handler, then the application's. Returns whether handled.
    bool Choose(MenuItem* item);
    bool Choose(const QString& name);

    // Renders the bar into the window's QMenuBar and keeps it in sync.
    void Attach(QMainWindow* window);
    void Attach(QMenuBar* bar);

    // Called by the application before it delivers a key press that may be a
    // shortcut: runs the enabling pass.
    void BeforeShortcut();

Q_SIGNALS:
    void EnablingPassRan();

private:
    friend class MenuItem;
    struct Bindings {
        QHash<QString, Handler> actions;
        QHash<QString, IndexedHandler> indexed;
        std::vector<Enabler> enablers;
    };
    const Bindings* BindingsOf(QObject* owner) const;
    Bindings& BindingsFor(QObject* owner);
    bool Answer(QObject* owner, MenuItem* item, bool* found);
    void WireItem(MenuItem* item);
    void StructureChangedSoon();
    void RenderAll();
    void Render(QMenuBar* bar);
    void TrackActiveWindow();

    std::vector<MenuItem*> m_menus; // owned
    Bindings m_application;
    QHash<QObject*, Bindings> m_windows;
    QList<QPointer<QMenuBar>> m_bars;
    QPointer<QWidget> m_front;
    QPointer<QWidget> m_forcedFront;
    bool m_renderQueued = false;
};

} // namespace platform
