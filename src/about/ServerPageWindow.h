#pragma once
// A window that shows one HTML page of the maker's server: the page view, a
// footer with the application icon, name and version, a busy wheel and a
// Close button. Each time the window becomes active it asks for its page
// anew; the page is shown without running scripts or loading anything it
// names, and links the user clicks open in the system browser. When the
// page cannot be had the view says so in the window's own words, and a Try
// Again button asks once more.
//
// The what's-new window and the licence window are the two kinds; each
// gives the address of its page.

#include <QDialog>

class BusyWheel;
class PaintCanvas;
class QLabel;
class QPushButton;

namespace platform {
class HtmlView;
class HttpClient;
} // namespace platform

class ServerPageWindow : public QDialog {
    Q_OBJECT
public:
    ~ServerPageWindow() override;

    // Shows the window and returns at once; it deletes itself when closed.
    void Show();
    // Shows the window modal to the whole application and returns once it
    // has been closed.
    void ShowModal();

    // The address of the page, built from the window's fields as they are now.
    virtual QString PageAddress() const = 0;
    // What the window says first when its page cannot be had.
    virtual QString WhatFailed() const = 0;

    platform::HtmlView* HTML_Viewer = nullptr;
    QPushButton* PB_Close = nullptr;
    QPushButton* PB_TryAgain = nullptr; // shown while the page could not be had
    BusyWheel* Progress_Wheel = nullptr;
    PaintCanvas* Canvas1 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText4 = nullptr;

Q_SIGNALS:
    // The view shows a page (or, when it could not be had, why not).
    void DocumentComplete();

protected:
    explicit ServerPageWindow(const QString& title);
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Activated();
    void RequestPage();
    void HTML_Viewer_DocumentComplete();
    void StaticText4_Opening();
    void PageReceived(const QString& url, int status, const QByteArray& content);
    // httpStatus 0: the server could not be reached.
    void ShowFailure(int httpStatus);

    platform::HttpClient* m_http;
};
