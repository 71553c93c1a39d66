/*
 * Keeps one tree of menu items and shows it in every attached QMenuBar, the bars sharing the
 * items' actions. A change of structure goes up as a signal and redraws the bars at once. A
 * triggered action goes through Choose, which asks the item's own callback, then the front
 * window's bindings, then the application's, until one returns true. An enabling pass, run before
 * a menu opens, sets the items' states from those same bindings and then lets the enablers correct
 * them.
 */
#include "platform/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Kind kind, const QString& name, const QString& caption)
    : m_kind(kind),
      m_name(name),
      m_action(new QAction(this))
{
    m_action->setObjectName(name);
    if (kind == Kind::Separator)
        m_action->setSeparator(true);
    // Without an explicit role, Qt on macOS may move an item into the application menu because of
    // its wording.
    if (kind == Kind::Quit)
        m_action->setMenuRole(QAction::QuitRole);
    else if (kind == Kind::Application)
        m_action->setMenuRole(QAction::ApplicationSpecificRole);
    else
        m_action->setMenuRole(QAction::NoRole);
    // The enabling pass decides; Qt must not switch shortcuts on its own.
    m_action->setShortcutContext(Qt::ApplicationShortcut);
    SetText(caption);
}

MenuItem::~MenuItem() = default;

QString MenuItem::Text() const
{
    // The icon text holds the caption as it was given, while the action's text has its ampersands
    // doubled.
    return m_kind == Kind::Separator ? QStringLiteral("-") : m_action->iconText();
}

void MenuItem::SetText(const QString& text)
{
    if (m_kind == Kind::Separator)
        return;
    // A caption is shown as written: an ampersand in a window title is not
    // a mnemonic marker.
    QString shown = text;
    // "Cut & Paste" becomes "Cut && Paste", which Qt draws with a single ampersand.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_action->setText(shown);
    m_action->setIconText(text);
    // An item's caption reaches the bars through its shared action, but a menu's is copied into a
    // QMenu title by Render and so needs a new rendering.
    if (m_kind == Kind::Menu && m_bar)
        m_bar->StructureChangedSoon();
}

QString MenuItem::Shortcut() const
{
    return m_action->shortcut().toString(QKeySequence::PortableText);
}

void MenuItem::SetShortcut(const QString& shortcut)
{
    if (m_kind == Kind::Separator || m_kind == Kind::Menu)
        return;
    m_action->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
}

bool MenuItem::Enabled() const
{
    return m_action->isEnabled();
}
void MenuItem::SetEnabled(bool on)
{
    m_action->setEnabled(on);
}
bool MenuItem::Visible() const
{
    return m_action->isVisible();
}

void MenuItem::SetVisible(bool on)
{
    m_action->setVisible(on);
}

bool MenuItem::HasCheckMark() const
{
    return m_action->isChecked();
}

void MenuItem::SetHasCheckMark(bool on)
{
    // Made checkable at its first mark and left so afterwards: taking the mark away leaves an
    // unmarked checkable item.
    if (on)
        m_action->setCheckable(true);
    m_action->setChecked(on);
}

void MenuItem::Append(MenuItem* child)
{
    child->setParent(this);
    child->m_parent = this;
    child->m_bar = m_bar;
    m_children.push_back(child);
    // A subtree built before it joins a bar is not wired yet; WireItem goes through all of it when
    // its top item is appended here. The signal comes last, so that the rendering finds the child
    // in place.
    if (m_bar)
        m_bar->WireItem(child);
    Q_EMIT StructureChanged();
}

void MenuItem::Close(MenuItem* child)
{
    // An item that is not a direct child is left alone, so closing one twice does nothing the
    // second time.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    child->m_bar = nullptr;
    // The item may be the one being chosen right now: delete it later.
    child->m_action->setVisible(false);
    child->deleteLater();
    Q_EMIT StructureChanged();
}

void MenuItem::Close()
{
    if (m_parent)
        m_parent->Close(this);
}

// ----------------------------------------------------------------- MenuBar

MenuBar::MenuBar()
{
    // Without a GUI application the cast gives null and no window is tracked.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, &MenuBar::TrackActiveWindow);
}

MenuBar::~MenuBar()
{
    // A bar may outlive this object, so its menus are taken off here, before the items and their
    // actions are destroyed as children. Bars already gone read as null.
    for (const auto& bar : m_bars)
        if (bar)
            bar->clear();
}

MenuItem* MenuBar::AddMenu(const QString& name, const QString& caption)
{
    auto* menu = new MenuItem(MenuItem::Kind::Menu, name, caption);
    menu->setParent(this);
    menu->m_bar = this;
    m_menus.push_back(menu);
    WireItem(menu);
    // Called directly, because a top-level menu has no parent item to emit the change.
    StructureChangedSoon();
    return menu;
}

// Takes ownership of the item in either case: when the name is unknown or belongs to something
// other than a menu, the item is deleted and the caller's pointer must not be used again.
MenuItem* MenuBar::AddItem(const QString& menuName, MenuItem* item)
{
    MenuItem* menu = Item(menuName);
    if (!menu || menu->ItemKind() != MenuItem::Kind::Menu) {
        delete item;
        return nullptr;
    }
    menu->Append(item);
    return item;
}

namespace {
// Searches depth first, an item before its children and those before its next sibling; the first
// match wins. With three items named "Recent" and indexes 0 to 2, a null index finds the first of
// them and index 2 the third.
MenuItem* FindIn(const std::vector<MenuItem*>& items, const QString& name, const int* index)
{
    for (MenuItem* item : items) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0 && (!index || item->Index() == *index))
            return item;
        if (MenuItem* found = FindIn(item->Children(), name, index))
            return found;
    }
    return nullptr;
}
} // namespace

MenuItem* MenuBar::Item(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return FindIn(m_menus, name, nullptr);
}

MenuItem* MenuBar::Item(const QString& name, int index) const
{
    if (name.isEmpty())
        return nullptr;
    return FindIn(m_menus, name, &index);
}

// A null owner means the application's bindings; a window that has bound nothing gives null. The
// result points into the map and dies with the window's entry, so callers copy a handler before
// they run it.
const MenuBar::Bindings* MenuBar::BindingsOf(QObject* owner) const
{
    if (!owner)
        return &m_application;
    auto it = m_windows.constFind(owner);
    return it == m_windows.constEnd() ? nullptr : &it.value();
}

MenuBar::Bindings& MenuBar::BindingsFor(QObject* owner)
{
    if (!owner)
        return m_application;
    // Dropping the entry with its owner keeps a later window at the same address from inheriting
    // the bindings.
    if (!m_windows.contains(owner))
        connect(owner, &QObject::destroyed, this, [this, owner] { m_windows.remove(owner); });
    return m_windows[owner];
}

void MenuBar::BindAction(QObject* owner, const QString& itemName, Handler handler)
{
    // Keys are lower case to match the case-insensitive search for items. Binding a name again
    // replaces its handler, whereas enablers add up.
    BindingsFor(owner).actions[itemName.toLower()] = std::move(handler);
}

void MenuBar::BindIndexedAction(QObject* owner, const QString& itemName, IndexedHandler handler)
{
    BindingsFor(owner).indexed[itemName.toLower()] = std::move(handler);
}

void MenuBar::BindEnabler(QObject* owner, Enabler enabler)
{
    BindingsFor(owner).enablers.push_back(std::move(enabler));
}

void MenuBar::UnbindAll(QObject* owner)
{
    if (owner)
        m_windows.remove(owner);
    else
        m_application = Bindings{};
}

// Asks only whether a binding exists, without running it: an item stays enabled even if its
// handler would decline the choice.
bool MenuBar::HasHandler(QObject* owner, const QString& itemName) const
{
    const Bindings* bindings = BindingsOf(owner);
    if (!bindings)
        return false;
    const QString key = itemName.toLower();
    return bindings->actions.contains(key) || bindings->indexed.contains(key);
}

QWidget* MenuBar::FrontWindow() const
{
    if (m_forcedFront)
        return m_forcedFront;
    // Null while another program has the focus; the window last seen active then still counts as
    // the front one.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_front;
}

void MenuBar::SetFrontWindow(QWidget* window)
{
    m_forcedFront = window;
}

void MenuBar::TrackActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        m_front = active;
}

void MenuBar::RunEnablingPass()
{
    // First a default for each item, then the enablers, which may overrule it. The application's
    // run before the front window's, so the window has the last word.
    QWidget* front = FrontWindow();
    std::function<void(const std::vector<MenuItem*>&)> walk = [&](const std::vector<MenuItem*>& items) {
        for (MenuItem* item : items) {
            switch (item->ItemKind()) {
            case MenuItem::Kind::Menu:
                // A menu can always be opened, even when everything in it is disabled.
                item->SetEnabled(true);
                walk(item->Children());
                break;
            case MenuItem::Kind::Separator:
                break;
            case MenuItem::Kind::Quit:
                item->SetEnabled(true);
                break;
            default:
                if (item->AutoEnabled())
                    item->SetEnabled(static_cast<bool>(item->Selected) || HasHandler(front, item->Name())
                                     || HasHandler(nullptr, item->Name()));
                else
                    item->SetEnabled(false);
            }
        }
    };
    walk(m_menus);

    // Copies: an enabler may bind or unbind while it runs.
    const std::vector<Enabler> application = m_application.enablers;
    for (const Enabler& enabler : application)
        enabler();
    if (front) {
        if (const Bindings* bindings = BindingsOf(front)) {
            const std::vector<Enabler> window = bindings->enablers;
            for (const Enabler& enabler : window)
                enabler();
        }
    }
    // Sent after the last enabler, so listeners see the final states.
    Q_EMIT EnablingPassRan();
}

// A shortcut opens no menu, so aboutToShow does not refresh the states for it; this runs the same
// pass instead.
void MenuBar::BeforeShortcut()
{
    RunEnablingPass();
}

// Returns what the handler returned; found tells apart a handler that declined from none at all.
// It is only ever set to true, so the caller starts it at false. A plain action goes before an
// indexed one of the same name.
bool MenuBar::Answer(QObject* owner, MenuItem* item, bool* found)
{
    const Bindings* bindings = BindingsOf(owner);
    if (!bindings || item->Name().isEmpty())
        return false;
    const QString key = item->Name().toLower();
    if (auto it = bindings->actions.constFind(key); it != bindings->actions.constEnd()) {
        *found = true;
        const Handler handler = it.value(); // the binding may go away while it runs
        return handler();
    }
    if (auto it = bindings->indexed.constFind(key); it != bindings->indexed.constEnd()) {
        *found = true;
        const IndexedHandler handler = it.value();
        return handler(item->Index());
    }
    return false;
}

bool MenuBar::Choose(MenuItem* item)
{
    if (!item)
        return false;
    // A handler may delete the item and still return false; the guard then ends the search before
    // the item is used again.
    QPointer<MenuItem> guard(item);
    if (item->Selected) {
        // A copy, so that the callback survives its own replacement or the item's deletion while
        // it runs.
        const auto selected = item->Selected;
        if (selected())
            return true;
        if (!guard)
            return false;
    }
    bool found = false;
    if (QWidget* front = FrontWindow()) {
        if (Answer(front, item, &found))
            return true;
        if (!guard)
            return false;
    }
    // Reached when the window has no binding or its handler returned false; the application's
    // answer is final.
    return Answer(nullptr, item, &found);
}

bool MenuBar::Choose(const QString& name)
{
    return Choose(Item(name));
}

// Must run once per item: each call adds connections, and a second would carry out every choice
// twice.
void MenuBar::WireItem(MenuItem* item)
{
    item->m_bar = this;
    connect(item, &MenuItem::StructureChanged, this, &MenuBar::StructureChangedSoon);
    if (item->ItemKind() == MenuItem::Kind::Quit) {
        // Quitting closes every window first, so each dump window saves its
        // settings as it closes; a window that refuses to close keeps the
        // program running.
        connect(item->Action(), &QAction::triggered, this, [] {
            bool allClosed = true;
            // Weak pointers, since closing one window may destroy others in the list. Popups are
            // left out, as an open menu is itself a top-level window.
            const QList<QPointer<QWidget>> windows = [] {
                QList<QPointer<QWidget>> list;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->isVisible() && window->windowType() != Qt::Popup)
                        list.append(window);
                return list;
            }();
            // A refusal does not end the loop: if the second of three windows refuses, the third
            // is still asked to close, and the program stays.
            for (const QPointer<QWidget>& window : windows)
                if (window && !window->close())
                    allClosed = false;
            if (allClosed)
                QCoreApplication::quit();
        });
    } else if (item->ItemKind() != MenuItem::Kind::Menu && item->ItemKind() != MenuItem::Kind::Separator) {
        QPointer<MenuItem> guard(item);
        connect(item->Action(), &QAction::triggered, this, [this, guard](bool) {
            if (!guard)
                return;
            // A chosen checkable entry must keep the mark its window gave it.
            const bool checked = guard->Action()->isCheckable() ? !guard->Action()->isChecked() : false;
            // Qt has flipped the mark before it emits triggered, so the opposite is the old state:
            // a marked item arrives unmarked and is marked again. This comes before Choose, whose
            // handler may then set the mark itself.
            if (guard->Action()->isCheckable())
                guard->Action()->setChecked(checked);
            Choose(guard.data());
        });
    }
    for (MenuItem* child : item->Children())
        WireItem(child);
}

void MenuBar::StructureChangedSoon()
{
    // Renders at once, within the call that changed the structure.
    RenderAll();
}

void MenuBar::Attach(QMainWindow* window)
{
    if (!window)
        return;
    // QMainWindow makes an empty menu bar here if the window has none yet.
    Attach(window->menuBar());
}

void MenuBar::Attach(QMenuBar* bar)
{
    if (!bar || m_bars.contains(bar))
        return;
    // Remembered as well as drawn, so that later changes reach this bar too.
    m_bars.append(bar);
    Render(bar);
}

void MenuBar::RenderAll()
{
    // Bars destroyed with their windows have become null and are dropped first, as Render needs a
    // live one.
    m_bars.removeAll(QPointer<QMenuBar>());
    for (const auto& bar : std::as_const(m_bars))
        Render(bar);
}

void MenuBar::Render(QMenuBar* bar)
{
    // One QMenu per window and top-level menu; the items' actions are shared.
    const QList<QAction*> old = bar->actions();
    // Collected before the bar is cleared, since the menus are found through its actions. If the
    // bar shows File and Edit and the tree now has File and View, File is refilled, View is made
    // new and Edit is left over for deletion.
    QList<QMenu*> oldMenus;
    for (QAction* action : old)
        if (QMenu* menu = action->menu())
            oldMenus.append(menu);

    bar->clear();
    for (MenuItem* menuItem : m_menus) {
        QMenu* menu = nullptr;
        for (QMenu* candidate : oldMenus)
            if (candidate->objectName() == menuItem->Name()) {
                menu = candidate;
                break;
            }
        if (menu) {
            // Taken off the list, so that it is neither used for a second menu of the same name
            // nor deleted below.
            oldMenus.removeOne(menu);
            // The items own their actions, so clearing only removes these from the menu.
            menu->clear();
        } else {
            menu = new QMenu(bar);
            menu->setObjectName(menuItem->Name());
            // Connected only when the menu is made; a reused one has its connection already and
            // would run the pass twice.
            connect(menu, &QMenu::aboutToShow, this, &MenuBar::RunEnablingPass);
        }
        menu->setTitle(menuItem->Action()->text());
        for (MenuItem* child : menuItem->Children())
            menu->addAction(child->Action());
        bar->addMenu(menu);
    }
    // Deleted later, because a leftover menu may be the one whose item is being handled now.
    for (QMenu* menu : oldMenus)
        menu->deleteLater();
}

} // namespace platform
