/*
 * Keeps a list of items and shows them as the actions of a QToolBar. An item's setter emits
 * Changed, on which Sync copies its state to its action, or StyleChanged, on which Rebuild
 * replaces all the actions, since the style decides what kind of action is made. Clicks and calls
 * to Press come out as the Pressed signal. After a rebuild m_items and m_actions match index by
 * index, and Sync relies on that. Before CreateWidget has run, changes reach the model alone.
 */
#include "platform/Toolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace platform {

// ------------------------------------------------------------- ToolbarItem

ToolbarItem::ToolbarItem(const QString& name, const QString& caption, ToolbarStyle style, const QIcon& icon)
    : m_name(name),
      m_caption(caption),
      m_style(style),
      m_icon(icon)
{
    setObjectName(name);
}

void ToolbarItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    Q_EMIT Changed();
}

void ToolbarItem::SetWidthCaptions(const QStringList& captions)
{
    m_widthCaptions = captions;
    Q_EMIT Changed();
}

void ToolbarItem::SetStyle(ToolbarStyle style)
{
    // An unchanged style stops here, because the signal makes the toolbar replace every action it
    // has.
    if (m_style == style)
        return;
    m_style = style;
    Q_EMIT StyleChanged();
}

void ToolbarItem::SetEnabled(bool on)
{
    m_enabled = on;
    Q_EMIT Changed();
}

void ToolbarItem::SetPressed(bool on)
{
    m_pressed = on;
    Q_EMIT Changed();
}

// ----------------------------------------------------------------- Toolbar

namespace {

// The width a tool button needs to show text under (or beside) its icon.
int buttonWidthFor(const QToolButton& button, const QString& text)
{
    // Repeats the measuring a tool button does for its own size hint, but for a text it need not
    // be showing, and lets the style add its frame and margins at the end.
    QStyleOptionToolButton option;
    option.initFrom(&button);
    option.toolButtonStyle = button.toolButtonStyle();
    option.iconSize = button.iconSize();
    option.icon = button.icon();
    option.text = text;
    const QFontMetrics metrics = button.fontMetrics();
    QSize content = option.toolButtonStyle == Qt::ToolButtonTextOnly ? QSize() : option.iconSize;
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly) {
        QSize textSize = metrics.size(Qt::TextShowMnemonic, text);
        // With a 32 pixel icon, a text 50 wide and spaces of 4, the text counts as 58: under the
        // icon the content is max(32, 58) = 58 wide, beside it 32 + 4 + 58 = 94.
        textSize.rwidth() += metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
        if (option.toolButtonStyle == Qt::ToolButtonTextUnderIcon)
            content = QSize(std::max(content.width(), textSize.width()), content.height() + 4 + textSize.height());
        else
            content = QSize(content.width() + (content.isEmpty() ? 0 : 4) + textSize.width(),
                            std::max(content.height(), textSize.height()));
    }
    option.rect.setSize(content);
    return button.style()->sizeFromContents(QStyle::CT_ToolButton, &option, content, &button).width();
}

} // namespace

Toolbar::Toolbar(QObject* parent) : QObject(parent) {}

Toolbar::~Toolbar() = default;

ToolbarItem* Toolbar::Append(ToolbarItem* item)
{
    // The parent deletes the item, so m_items holds plain pointers; an item must not be deleted
    // while the toolbar still lists it.
    item->setParent(this);
    m_items.push_back(item);
    connect(item, &ToolbarItem::Changed, this, [this, item] { Sync(item); });
    connect(item, &ToolbarItem::StyleChanged, this, &Toolbar::Rebuild);
    Rebuild();
    return item;
}

ToolbarItem* Toolbar::Item(const QString& name) const
{
    // Case is ignored, and of two items with the same name the one appended first is found.
    for (ToolbarItem* item : m_items)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

QToolBar* Toolbar::CreateWidget(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(objectName().isEmpty() ? QStringLiteral("Toolbar") : objectName());
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_widget = bar;
    Rebuild();
    // Opening comes after the first Rebuild, so restyling in its handler acts on a filled bar. The
    // flag is set before the signal, so a handler that makes another widget does not raise it
    // again.
    if (!m_opened) {
        m_opened = true;
        Q_EMIT Opening();
    }
    return bar;
}

void Toolbar::Press(const QString& name)
{
    ToolbarItem* item = Item(name);
    if (item && item->Enabled() && item->IsButton())
        Q_EMIT Pressed(item);
}

void Toolbar::Rebuild()
{
    if (!m_widget)
        return;
    // The old actions (and the spacer widgets they own) go; they may be in
    // the middle of delivering a click, so they are deleted later.
    m_widget->clear();
    for (const QPointer<QAction>& old : m_actions)
        if (old) {
            // Until the deferred deletion happens, the old action could still be found by its name
            // in place of the new one.
            old->setObjectName(QString());
            old->deleteLater();
        }
    m_actions.clear();
    if (m_toggles)
        m_toggles->deleteLater();
    auto* toggles = new QActionGroup(m_widget);
    m_toggles = toggles;
    toggles->setExclusive(true);
    for (ToolbarItem* item : m_items) {
        QAction* action = nullptr;
        switch (item->Style()) {
        case ToolbarStyle::Separator:
            action = m_widget->addSeparator();
            break;
        case ToolbarStyle::FixedSpace: {
            auto* space = new QWidget(m_widget);
            space->setFixedWidth(16);
            action = m_widget->addWidget(space);
            break;
        }
        case ToolbarStyle::FlexibleSpace: {
            auto* space = new QWidget(m_widget);
            // Takes up the free width, which pushes the items after it towards the far end.
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            action = m_widget->addWidget(space);
            break;
        }
        case ToolbarStyle::PushButton:
        case ToolbarStyle::ToggleButton:
            action = m_widget->addAction(item->Caption());
            if (item->Style() == ToolbarStyle::ToggleButton) {
                action->setCheckable(true);
                toggles->addAction(action);
            }
            // triggered comes from a click and not from setChecked, so the setChecked in Sync does
            // not lead back here.
            connect(action, &QAction::triggered, this, [this, item] {
                if (item->Style() == ToolbarStyle::ToggleButton) {
                    // Toggles act as one group: pressing one releases the others.
                    for (ToolbarItem* other : m_items)
                        if (other != item && other->Style() == ToolbarStyle::ToggleButton && other->Pressed())
                            other->SetPressed(false);
                    // The model is settled before Pressed goes out: with A pressed and B clicked,
                    // A is released, B is set, and only then does the handler run.
                    item->SetPressed(true);
                }
                Q_EMIT Pressed(item);
            });
            break;
        }
        action->setObjectName(item->Name());
        m_actions.emplace_back(action);
        // Sync finds the action through m_actions, so it must come after the action is added
        // there.
        Sync(item);
    }
}

void Toolbar::Sync(ToolbarItem* item)
{
    if (!m_widget)
        return;
    // While Rebuild is filling m_actions it is shorter than m_items, hence both bounds; at the
    // third of five items it holds three actions.
    for (std::size_t i = 0; i < m_items.size() && i < m_actions.size(); ++i) {
        if (m_items[i] != item || !m_actions[i])
            continue;
        QAction* action = m_actions[i];
        action->setEnabled(item->Enabled());
        if (item->IsButton()) {
            action->setText(item->Caption());
            action->setIcon(item->Icon());
            action->setToolTip(item->Caption());
            // Push buttons are not checkable, so their pressed state is not shown.
            if (action->isCheckable())
                action->setChecked(item->Pressed());
            fixButtonWidth(action, item);
        }
    }
}

// Every button keeps one width, that of the widest caption it may show: the
// toolbar does not shift when a caption changes.
void Toolbar::fixButtonWidth(QAction* action, const ToolbarItem* item)
{
    auto* button = qobject_cast<QToolButton*>(m_widget->widgetForAction(action));
    if (!button)
        return;
    // The current caption counts even when it is not among the width captions: 70 now, with others
    // of 60 and 85, gives 85.
    int width = buttonWidthFor(*button, item->Caption());
    for (const QString& caption : item->WidthCaptions())
        width = std::max(width, buttonWidthFor(*button, caption));
    // Sync runs at every change of an item, so the width is set only when it differs, which spares
    // the bar a new layout.
    if (button->minimumWidth() != width || button->maximumWidth() != width)
        button->setFixedWidth(width);
}

} // namespace platform
