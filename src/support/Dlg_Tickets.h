#pragma once
// The support window: the knowledge-base articles of the maker's server in
// a list above the chosen article's page, the two divided by a bar the
// person drags, and a button that opens the support-ticket form. One window
// serves every dump window; it keeps its place and the bar's position in
// the settings when it closes and takes them again when it opens. When the
// list or an article cannot be had, the article pane says so and a Try
// Again button asks once more.

#include <QWidget>

class KnowledgeBaseDelegate;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class SplitterBar;

namespace platform {
class HtmlView;
class HttpClient;
} // namespace platform

class Dlg_Tickets : public QWidget {
    Q_OBJECT
public:
    // The open window, else a new one (set up and opened: it restores its
    // place and asks for the article list).
    static Dlg_Tickets* Instance();
    static bool Exists();

    platform::HttpClient* KnowledgeBase_List = nullptr;
    platform::HttpClient* KnowledgeBase_Entry = nullptr;
    QProgressBar* Progress_Bar = nullptr;
    SplitterBar* Window_Splitter = nullptr;
    QPushButton* PB_Contact = nullptr;
    QPushButton* PB_TryAgain = nullptr; // shown while a request failed
    platform::HtmlView* HTMLViewer_Ticket = nullptr;
    QTreeWidget* LB_KnowledgeBase = nullptr;

    // Handlers.
    void Event_Activated();
    void PB_Contact_Pressed();
    void KnowledgeBase_List_ContentReceived(const QString& url, int status, const QByteArray& content);
    void KnowledgeBase_Entry_ContentReceived(const QString& url, int status, const QByteArray& content);
    void LB_KnowledgeBase_SelectionChanged();
    void PB_TryAgain_Pressed();

    // Window state: the saved place and bar position, and the split layout.
    void Interface_RestoreState();
    void Interface_SaveState();
    void Interface_Resized();
    void Interface_SplitterHasMoved();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Dlg_Tickets();
    void Event_Opening();
    void RequestList();
    void RequestArticle(const QString& id);
    // httpStatus 0: the server could not be reached.
    void ShowFailure(const QString& whatFailed, int httpStatus);

    // What Try Again asks for: the list, or the article last asked for.
    enum class Request { List, Article };
    Request m_failedRequest = Request::List;
    QString m_articleId;
    // Controls that follow the window's edges when it changes size.
    void followEdges();
};
