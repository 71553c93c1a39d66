#pragma once
// The support window: the knowledge-base article list beside the article
// view. One instance serves every dump window; it takes its saved place
// when it opens and saves it when it closes.

#include <QWidget>

class QListWidget;
class QTextBrowser;
class QSplitter;

class Dlg_Tickets : public QWidget {
    Q_OBJECT
public:
    // The open window, else a new one.
    static Dlg_Tickets* Instance();

    QListWidget* LB_KnowledgeBase = nullptr;
    QTextBrowser* HTMLViewer = nullptr;
    QSplitter* Splitter = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Dlg_Tickets(QWidget* parent = nullptr);
};
