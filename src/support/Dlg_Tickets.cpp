#include "support/Dlg_Tickets.h"

#include "app/App.h"
#include "common/NamedTexts.h"
#include "dump/StripedRows.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

Dlg_Tickets* Dlg_Tickets::Instance()
{
    static QPointer<Dlg_Tickets> instance;
    if (!instance)
        instance = new Dlg_Tickets;
    return instance;
}

Dlg_Tickets::Dlg_Tickets(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(StandardMenus::kHelpSupportMenu());
    Splitter = new QSplitter(Qt::Horizontal, this);
    LB_KnowledgeBase = new QListWidget(Splitter);
    LB_KnowledgeBase->setObjectName(QStringLiteral("LB_KnowledgeBase"));
    StripedRows::Apply(LB_KnowledgeBase);
    HTMLViewer = new QTextBrowser(Splitter);
    HTMLViewer->setOpenExternalLinks(false);
    Splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);
    resize(760, 480);
    if (HasMain()) {
        const App& app = Main();
        if (app.Prefs_KnowledgeBaseWindow_Left != 0 && app.Prefs_KnowledgeBaseWindow_Top != 0) {
            move(int(app.Prefs_KnowledgeBaseWindow_Left), int(app.Prefs_KnowledgeBaseWindow_Top));
            if (app.Prefs_KnowledgeBaseWindow_Width > 0 && app.Prefs_KnowledgeBaseWindow_Height > 0)
                resize(int(app.Prefs_KnowledgeBaseWindow_Width), int(app.Prefs_KnowledgeBaseWindow_Height));
        }
    }
}

void Dlg_Tickets::closeEvent(QCloseEvent* event)
{
    if (HasMain()) {
        App& app = Main();
        app.Prefs_KnowledgeBaseWindow_Left = geometry().left();
        app.Prefs_KnowledgeBaseWindow_Top = geometry().top();
        app.Prefs_KnowledgeBaseWindow_Width = width();
        app.Prefs_KnowledgeBaseWindow_Height = height();
    }
    QWidget::closeEvent(event);
}
