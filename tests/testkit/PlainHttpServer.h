#pragma once
// A server on 127.0.0.1 that speaks plain HTTP only: whatever a client
// sends (a TLS handshake included) gets "400 Bad Request" and the
// connection closes, as web servers answer a TLS handshake on a plain port.

#include <QTcpServer>

namespace testsupport {

class PlainHttpServer : public QObject {
    Q_OBJECT
public:
    PlainHttpServer();
    quint16 Port() const { return m_server.serverPort(); }
    QString BaseUrl() const; // "https://127.0.0.1:PORT": asked for over HTTPS
    int Answered() const { return m_answered; }

private:
    QTcpServer m_server;
    int m_answered = 0;
};

} // namespace testsupport
