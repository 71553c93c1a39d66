/*
 * Opens the support window, fills its article list from the server and shows the chosen article
 * below it. Construction ends by restoring the saved place and sending the list request; the reply
 * adds the rows, selecting a row sends the article request, and that reply goes to the article
 * view. Both kinds of failure meet in ShowFailure, after the failed kind is noted so that Try
 * Again can repeat it. The vertical layout follows the bar's top, which a drag, a resize or the
 * restored settings can change, while followEdges handles widths and the bottom buttons. Closing
 * saves the state before the window is deleted.
 */
#include "support/Dlg_Tickets.h"

#include "common/ControlLayout.h"
#include "common/NamedTexts.h"
#include "platform/Beep.h"
#include "platform/HtmlView.h"
#include "platform/HttpClient.h"
#include "platform/Pictures.h"
#include "shell/AppBase.h"
#include "shell/ServerTrouble.h"
#include "shell/StripedRows.h"
#include "support/Dlg_NewTicket.h"
#include "support/KnowledgeBase.h"
#include "support/KnowledgeBaseDelegate.h"
#include "support/KnowledgeBaseLayout.h"
#include "support/SplitterBar.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kRequestTimeOutSeconds = 60;
constexpr int kMargin = 20;
constexpr int kContactPadding = 40;
constexpr int kContactBottom = 20;
constexpr int kMaximumSize = 32000;

// The QPointer turns null by itself when the window is destroyed, so after a close Exists()
// answers false and Instance() builds a new window without any explicit reset.
QPointer<Dlg_Tickets>& instance()
{
    static QPointer<Dlg_Tickets> window;
    return window;
}

// Sets a control's top and height; a height below 0 shows as 0.
void setTopAndHeight(QWidget* control, int top, int height)
{
    // Left edge and width stay as they are; followEdges sets those.
    control->setGeometry(control->x(), top, control->width(), std::max(0, height));
}

} // namespace

Dlg_Tickets* Dlg_Tickets::Instance()
{
    // Creating the window already sends the list request, but does not show it; that is left to
    // the caller.
    if (!instance())
        instance() = new Dlg_Tickets;
    return instance();
}

bool Dlg_Tickets::Exists()
{
    return !instance().isNull();
}

Dlg_Tickets::Dlg_Tickets() : QWidget(nullptr, Qt::Window)
{
    // The window has no parent to free it, so closing must; the deletion is also what empties the
    // pointer behind Instance().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kStandardButtons::kHelpBtn());
    setMinimumSize(600, 600);
    setMaximumSize(kMaximumSize, kMaximumSize);
    // Resizing a window that is not yet shown delivers no resize event, so resizeEvent does not
    // run here, before the controls it moves exist.
    resize(600, 600);

    // The list and the articles have a client each, so asking for an article does not disturb a
    // list request.
    KnowledgeBase_List = new platform::HttpClient(this);
    connect(KnowledgeBase_List, &platform::HttpClient::ContentReceived, this,
            &Dlg_Tickets::KnowledgeBase_List_ContentReceived);
    // Error means that no HTTP reply came, hence status 0. A reply with an error status arrives
    // through ContentReceived and is sorted out there.
    connect(KnowledgeBase_List, &platform::HttpClient::Error, this, [this] {
        m_failedRequest = Request::List;
        ShowFailure(kServerPages::kKnowledgeBaseNotLoaded(), 0);
    });
    KnowledgeBase_Entry = new platform::HttpClient(this);
    connect(KnowledgeBase_Entry, &platform::HttpClient::ContentReceived, this,
            &Dlg_Tickets::KnowledgeBase_Entry_ContentReceived);
    connect(KnowledgeBase_Entry, &platform::HttpClient::Error, this, [this] {
        m_failedRequest = Request::Article;
        ShowFailure(kServerPages::kArticleNotLoaded(), 0);
    });

    // A busy sign (no measure of progress) while a request is on its way.
    Progress_Bar = new QProgressBar(this);
    Progress_Bar->setGeometry(20, 0, 560, 20);
    Progress_Bar->setRange(0, 0);
    Progress_Bar->setTextVisible(false);

    Window_Splitter = new SplitterBar(this);
    Window_Splitter->setObjectName(QStringLiteral("Window_Splitter"));
    Window_Splitter->setGeometry(0, 272, 600, 17);
    Window_Splitter->MinBeforeArea = 250;
    // MinAfterArea also serves Interface_Resized, which keeps this much room below the bar's top
    // when the window shrinks.
    Window_Splitter->MinAfterArea = 250;
    connect(Window_Splitter, &SplitterBar::SplitterMoved, this, [this] { Interface_SplitterHasMoved(); });

    PB_Contact = new QPushButton(StandardMenus::kHelpSupportMenu(), this);
    PB_Contact->setGeometry(453, 560, 127, 20);
    PB_Contact->setDefault(true);
    connect(PB_Contact, &QPushButton::clicked, this, &Dlg_Tickets::PB_Contact_Pressed);

    PB_TryAgain = new QPushButton(kStandardButtons::kTryAgainBtn(), this);
    PB_TryAgain->setObjectName(QStringLiteral("PB_TryAgain"));
    PB_TryAgain->setGeometry(kMargin, 560, 100, 20);
    PB_TryAgain->setAutoDefault(false);
    PB_TryAgain->hide();
    connect(PB_TryAgain, &QPushButton::clicked, this, &Dlg_Tickets::PB_TryAgain_Pressed);

    HTMLViewer_Ticket = new platform::HtmlView(this);
    HTMLViewer_Ticket->setObjectName(QStringLiteral("HTMLViewer_Ticket"));
    HTMLViewer_Ticket->setGeometry(20, 292, 560, 251);

    LB_KnowledgeBase = new QTreeWidget(this);
    LB_KnowledgeBase->setObjectName(QStringLiteral("LB_KnowledgeBase"));
    LB_KnowledgeBase->setGeometry(20, 20, 560, 250);
    LB_KnowledgeBase->setColumnCount(3);
    LB_KnowledgeBase->setHeaderHidden(true);
    LB_KnowledgeBase->setRootIsDecorated(false);
    LB_KnowledgeBase->setUniformRowHeights(true);
    LB_KnowledgeBase->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_KnowledgeBase->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LB_KnowledgeBase->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LB_KnowledgeBase->setDragEnabled(false);
    LB_KnowledgeBase->header()->setStretchLastSection(false);
    LB_KnowledgeBase->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The kind picture and the flag get 30 pixels each; the title column stretches over the rest,
    // so no horizontal scrolling is needed.
    for (int column : {1, 2}) {
        LB_KnowledgeBase->header()->setSectionResizeMode(column, QHeaderView::Fixed);
        LB_KnowledgeBase->header()->resizeSection(column, 30);
    }
    StripedRows::Apply(LB_KnowledgeBase);
    // A view does not take ownership of its delegate, so the list is made its parent to free it.
    LB_KnowledgeBase->setItemDelegate(new KnowledgeBaseDelegate(LB_KnowledgeBase));
    connect(LB_KnowledgeBase, &QTreeWidget::itemSelectionChanged, this,
            &Dlg_Tickets::LB_KnowledgeBase_SelectionChanged);

    // The desktop's close key (Ctrl+W) closes it like its close button.
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // Must stay last: restoring the state moves the bar, the list, the article view and the
    // buttons, which all have to exist by then.
    Event_Opening();
}

void Dlg_Tickets::Event_Opening()
{
    Interface_RestoreState();
    RequestList();
}

void Dlg_Tickets::RequestList()
{
    KnowledgeBase_List->Send(QStringLiteral("GET"), KnowledgeBaseListAddress(), kRequestTimeOutSeconds);
}

// A new request drops the one still on its way: an older article never
// replaces a newer one.
void Dlg_Tickets::RequestArticle(const QString& id)
{
    m_articleId = id;
    KnowledgeBase_Entry->Send(QStringLiteral("GET"), KnowledgeBaseArticleAddress(id), kRequestTimeOutSeconds);
}

bool Dlg_Tickets::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    return QWidget::event(event);
}

// Fits the contact button to its text each time the window becomes active, keeping its right edge
// 20 from the window's. A text 87 wide gives a button of 127, which in a window 600 wide starts at
// 600 - 127 - 20 = 453.
void Dlg_Tickets::Event_Activated()
{
    const QFont font = PB_Contact->font();
    const int textWidth = GetTextWidth(PB_Contact->text(), font.family(), int(font.pointSizeF()), false);
    const int buttonWidth = textWidth + kContactPadding;
    PB_Contact->setGeometry(width() - buttonWidth - kMargin, PB_Contact->y(), buttonWidth, PB_Contact->height());
}

void Dlg_Tickets::PB_Contact_Pressed()
{
    Dlg_NewTicket::Instance(this)->ShowModal();
}

void Dlg_Tickets::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press the contact button, the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PB_Contact->isEnabled()) {
        // Qt acts on a default button only inside a QDialog. This window is a plain QWidget, so
        // the key has to be turned into a click here.
        PB_Contact->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------- Articles

void Dlg_Tickets::KnowledgeBase_List_ContentReceived(const QString&, int status, const QByteArray& content)
{
    // Tested before parsing, or the text of an error page would be read as article rows.
    if (status >= 400) {
        m_failedRequest = Request::List;
        ShowFailure(kServerPages::kKnowledgeBaseNotLoaded(), status);
        return;
    }
    PB_TryAgain->hide();
    const QIcon document = platform::Picture(QStringLiteral("Icon_Doc_Grey"));
    // Rows are added without clearing the list first. RequestList runs again only through Try
    // Again after a failed list request, and a failure returns above before any row is added.
    for (const KnowledgeBaseRow& row : ParseKnowledgeBaseList(content)) {
        auto* item = new QTreeWidgetItem(LB_KnowledgeBase);
        item->setText(0, row.title);
        item->setIcon(0, document);
        item->setData(0, kArticleIdRole, row.id);
        // Column 1 gets no text, just the kind code, which KnowledgeBaseDelegate turns into a
        // picture.
        item->setData(kArticleKindColumn, kArticleKindRole, row.kind);
        if (!row.flag.isEmpty())
            item->setText(2, row.flag);
        // Bold until the article has been asked for.
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    Progress_Bar->hide();
}

void Dlg_Tickets::LB_KnowledgeBase_SelectionChanged()
{
    Progress_Bar->show();
    const QList<QTreeWidgetItem*> selected = LB_KnowledgeBase->selectedItems();
    if (selected.isEmpty()) {
        // No row, no article to ask for.
        platform::Beep();
        Progress_Bar->hide();
        return;
    }
    QTreeWidgetItem* item = selected.first();
    RequestArticle(item->data(0, kArticleIdRole).toString());
    // The bold goes when the article is asked for, not when it arrives, so a row whose request
    // fails turns regular too.
    QFont font = item->font(0);
    font.setBold(false);
    item->setFont(0, font);
}

void Dlg_Tickets::KnowledgeBase_Entry_ContentReceived(const QString& url, int status, const QByteArray& content)
{
    if (status >= 400) {
        // m_articleId still holds the id of this request, so Try Again can send it once more.
        m_failedRequest = Request::Article;
        ShowFailure(kServerPages::kArticleNotLoaded(), status);
        return;
    }
    PB_TryAgain->hide();
    // Shown as text: nothing in the page runs or loads, and links the person
    // clicks resolve against the article's address on the maker's server.
    HTMLViewer_Ticket->SetPage(DecodeArticle(content), QUrl(url));
    Progress_Bar->hide();
}

// The article pane says what could not be had and why; the busy bar goes.
void Dlg_Tickets::ShowFailure(const QString& whatFailed, int httpStatus)
{
    // The message replaces whatever the pane showed, an earlier article included.
    HTMLViewer_Ticket->setPlainText(ServerTroubleText(whatFailed, httpStatus));
    Progress_Bar->hide();
    PB_TryAgain->show();
}

// The button is shown by ShowFailure alone, and its callers set m_failedRequest first, so the
// choice below matches the message on screen. That message is cleared and the busy bar brought
// back before the request goes out.
void Dlg_Tickets::PB_TryAgain_Pressed()
{
    PB_TryAgain->hide();
    HTMLViewer_Ticket->clear();
    Progress_Bar->show();
    if (m_failedRequest == Request::List)
        RequestList();
    else
        RequestArticle(m_articleId);
}

// ---------------------------------------------------------- Window state

void Dlg_Tickets::Interface_RestoreState()
{
    AppBase& app = Main();
    const SavedBounds saved{app.Prefs_KnowledgeBaseWindow_Left, app.Prefs_KnowledgeBaseWindow_Top,
                            app.Prefs_KnowledgeBaseWindow_Width, app.Prefs_KnowledgeBaseWindow_Height};
    // Without usable bounds the window keeps the size from the constructor, and the stored values
    // stay untouched.
    if (const std::optional<QRect> bounds = RestoredBounds(saved, minimumSize(), maximumSize(), size())) {
        setGeometry(*bounds);
        // The window is still hidden, so setGeometry brings no resize event yet; the controls are
        // fitted by hand.
        followEdges();
        // The bounds may differ from the saved ones after clamping, so the settings take over what
        // was really applied.
        app.Prefs_KnowledgeBaseWindow_Top = bounds->top();
        app.Prefs_KnowledgeBaseWindow_Left = bounds->left();
        app.Prefs_KnowledgeBaseWindow_Width = bounds->width();
        app.Prefs_KnowledgeBaseWindow_Height = bounds->height();
    }
    // A saved top of 0 counts as no saved position. This step comes after the bounds because the
    // article view's height is worked out from the window's height.
    if (app.Prefs_KnowledgeBaseWindow_Splitter_Top != 0) {
        // Clamping in 64 bits first keeps the value within 32000 either way, so the conversion to
        // int cannot overflow.
        const qint64 top = std::clamp<qint64>(app.Prefs_KnowledgeBaseWindow_Splitter_Top, -kMaximumSize, kMaximumSize);
        Window_Splitter->move(Window_Splitter->x(), int(top));
        Interface_SplitterHasMoved();
    }
}

void Dlg_Tickets::Interface_SaveState()
{
    AppBase& app = Main();
    // geometry() leaves out the window frame, as setGeometry does when restoring; mixing in pos()
    // would shift the window by its frame on each reopening.
    const QRect bounds = geometry();
    app.Prefs_KnowledgeBaseWindow_Top = bounds.top();
    app.Prefs_KnowledgeBaseWindow_Left = bounds.left();
    app.Prefs_KnowledgeBaseWindow_Width = bounds.width();
    app.Prefs_KnowledgeBaseWindow_Height = bounds.height();
    app.Prefs_KnowledgeBaseWindow_Splitter_Top = Window_Splitter->y();
    app.Prefs_Save();
}

// Moves the bar up when too little room is left below it, and otherwise leaves it alone. With the
// bar at 400 and the height shrunk to 600, the lowest top allowed is 600 - 250 = 350, so the bar
// goes to 350 and the list gets shorter.
void Dlg_Tickets::Interface_Resized()
{
    if (const std::optional<int> top
        = BarTopAfterResize(height(), Window_Splitter->MinAfterArea, Window_Splitter->y())) {
        Window_Splitter->move(Window_Splitter->x(), *top);
        Interface_SplitterHasMoved();
    }
}

// Fits the list and the article view to the bar's present top. Moving the bar from code does not
// do this, so code that moves it calls this afterwards.
void Dlg_Tickets::Interface_SplitterHasMoved()
{
    const SplitGeometry split
        = SplitLayout(Window_Splitter->y(), Window_Splitter->height(), LB_KnowledgeBase->y(), height());
    setTopAndHeight(LB_KnowledgeBase, LB_KnowledgeBase->y(), split.listHeight);
    setTopAndHeight(HTMLViewer_Ticket, split.viewTop, split.viewHeight);
}

void Dlg_Tickets::followEdges()
{
    const int w = width();
    const int h = height();
    const int inner = std::max(0, w - 2 * kMargin);
    Progress_Bar->setGeometry(kMargin, Progress_Bar->y(), inner, Progress_Bar->height());
    LB_KnowledgeBase->setGeometry(kMargin, LB_KnowledgeBase->y(), inner, LB_KnowledgeBase->height());
    Window_Splitter->setGeometry(0, Window_Splitter->y(), w, Window_Splitter->height());
    // The view's top stays and its bottom follows the window, so added height goes to the article
    // while the list keeps its own.
    HTMLViewer_Ticket->setGeometry(kMargin, HTMLViewer_Ticket->y(), inner,
                                   std::max(0, h - HTMLViewer_Ticket->y() - kArticleViewBottomGap));
    // Both buttons keep their bottom edge 20 above the window's: at height 600 a button 20 high
    // sits at 560.
    PB_Contact->move(w - PB_Contact->width() - kMargin, h - kContactBottom - PB_Contact->height());
    PB_TryAgain->move(kMargin, h - kContactBottom - PB_TryAgain->height());
}

void Dlg_Tickets::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followEdges();
    Interface_Resized();
}

void Dlg_Tickets::closeEvent(QCloseEvent* event)
{
    // The window is deleted only after the close event, so its geometry and the bar can still be
    // read here.
    Interface_SaveState();
    QWidget::closeEvent(event);
}
