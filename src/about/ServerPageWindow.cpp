#include "about/ServerPageWindow.h"

#include "about/BusyWheel.h"
#include "about/FixedLabel.h"
#include "common/NamedTexts.h"
#include "platform/HtmlView.h"
#include "platform/HttpClient.h"
#include "shell/AppBase.h"
#include "shell/HeaderIcon.h"
#include "shell/PaintCanvas.h"
#include "shell/ServerTrouble.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The designed size; the footer keeps its height and the view takes the rest.
constexpr int kDesignWidth = 900;
constexpr int kDesignHeight = 500;
constexpr int kTimeoutSeconds = 60;

QString DecodePage(const QByteArray& content)
{
    QStringDecoder decoder(QStringConverter::encodingForHtml(content).value_or(QStringConverter::Utf8));
    return decoder.decode(content);
}

} // namespace

ServerPageWindow::ServerPageWindow(const QString& title)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinMaxButtonsHint),
      m_http(new platform::HttpClient(this))
{
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(600, 300);
    setMaximumSize(32000, 32000);

    HTML_Viewer = new platform::HtmlView(this);
    HTML_Viewer->setGeometry(0, 0, 900, 443);

    PB_Close = new QPushButton(kStandardButtons::kCloseBtn(), this);
    PB_Close->setGeometry(780, 460, 100, 20);
    PB_Close->setDefault(true);
    connect(PB_Close, &QPushButton::clicked, this, &QWidget::close);

    PB_TryAgain = new QPushButton(kStandardButtons::kTryAgainBtn(), this);
    PB_TryAgain->setGeometry(644, 460, 100, 20);
    PB_TryAgain->setAutoDefault(false);
    PB_TryAgain->hide();
    connect(PB_TryAgain, &QPushButton::clicked, this, [this] {
        PB_TryAgain->hide();
        Progress_Wheel->show();
        RequestPage();
    });

    Progress_Wheel = new BusyWheel(this);
    Progress_Wheel->setGeometry(752, 463, 16, 16);

    Canvas1 = new PaintCanvas(this);
    Canvas1->setGeometry(9, 456, 32, 32);
    Canvas1->Paint = [this](QPainter& painter) {
        Canvas1_Paint(painter, Canvas1->size(), HasMain() ? Main().Prefs_AppIcon : QIcon());
    };

    QFont nameFont = font();
    nameFont.setBold(true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    StaticText7 = MakeFixedLabel(this, QRect(50, 454, 420, 20), QStringLiteral("Quarrow"), nameFont, kNameColour, left);
    QFont versionFont = font();
    versionFont.setPointSize(10);
    StaticText4 = MakeFixedLabel(this, QRect(50, 472, 420, 20), QStringLiteral("-"), versionFont, kVersionColour, left);
    StaticText4_Opening();

    setWindowTitle(title);
    connect(m_http, &platform::HttpClient::ContentReceived, this, &ServerPageWindow::PageReceived);
    connect(m_http, &platform::HttpClient::Error, this, [this] { ShowFailure(0); });
}

ServerPageWindow::~ServerPageWindow() = default;

void ServerPageWindow::Show()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void ServerPageWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    exec();
}

bool ServerPageWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    return QDialog::event(event);
}

// The footer keeps its distance from the bottom edge, the button and wheel
// from the right edge; the view fills the rest.
void ServerPageWindow::resizeEvent(QResizeEvent* event)
{
    const int dw = width() - kDesignWidth;
    const int dh = height() - kDesignHeight;
    HTML_Viewer->setGeometry(0, 0, kDesignWidth + dw, 443 + dh);
    PB_Close->move(780 + dw, 460 + dh);
    PB_TryAgain->move(644 + dw, 460 + dh);
    Progress_Wheel->move(752 + dw, 463 + dh);
    Canvas1->move(9, 456 + dh);
    StaticText7->move(50, 454 + dh);
    StaticText4->move(50, 472 + dh);
    QDialog::resizeEvent(event);
}

// Every activation asks for the page again; a request still running is
// replaced by the new one.
void ServerPageWindow::Event_Activated()
{
    RequestPage();
}

void ServerPageWindow::RequestPage()
{
    m_http->Send(QStringLiteral("GET"), PageAddress(), kTimeoutSeconds);
}

void ServerPageWindow::PageReceived(const QString& url, int status, const QByteArray& content)
{
    if (status >= 400) {
        ShowFailure(status);
        return;
    }
    PB_TryAgain->hide();
    HTML_Viewer->SetPage(DecodePage(content), QUrl(url));
    HTML_Viewer_DocumentComplete();
}

// What the user sees when the page could not be had: the window's own words
// and why, as plain text, with the Try Again button.
void ServerPageWindow::ShowFailure(int httpStatus)
{
    HTML_Viewer->setPlainText(ServerTroubleText(WhatFailed(), httpStatus));
    PB_TryAgain->show();
    HTML_Viewer_DocumentComplete();
}

// The wheel shows only until the first page is there; later loads run
// without it.
void ServerPageWindow::HTML_Viewer_DocumentComplete()
{
    Progress_Wheel->hide();
    Q_EMIT DocumentComplete();
}

void ServerPageWindow::StaticText4_Opening()
{
    QString line = (HasMain() ? Main().Prefs_AppVersion : QString()) + QStringLiteral(" 64bit");
    if (HasMain() && Main().isSandBoxed)
        line += QStringLiteral(" (SandBoxed)");
    StaticText4->setText(line);
}
