/*
 * Listens on a local port and gives each connection one fixed answer as soon as its first bytes
 * arrive, then closes it.
 */
#include "testkit/PlainHttpServer.h"

#include <QTcpSocket>

namespace testsupport {

PlainHttpServer::PlainHttpServer()
{
    // Port 0 lets the system pick a free one; Port() tells which.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // A client's bytes may arrive in several pieces; the mark keeps later ones from
                // being answered again.
                if (socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                ++m_answered;
                // The length of 24 is that of the body: 6 + 11 + 7 characters.
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Type: text/html\r\nContent-Length: 24\r\n"
                              "Connection: close\r\n\r\n<html>Bad Request</html>");
                socket->disconnectFromHost();
            });
        }
    });
}

QString PlainHttpServer::BaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(Port());
}

} // namespace testsupport
