/*
 * Answers requests with prepared bytes, looking no further into HTTP than the request line. The
 * constructor starts listening under the thread's home object; a connection gathers its input in a
 * buffer of its own until the headers are complete, and the path found there picks the answer. Url
 * then builds addresses from the port the system gave.
 */
#include "qtports/RawHttpServer.h"

#include "util/NumberText.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <memory>

namespace talemoot::app::testing {

RawHttpServer::RawHttpServer(std::map<std::string, Answer> pathAnswers)
    : answers(std::move(pathAnswers)) {
    thread.Run([this] {
        auto* server = new QTcpServer(thread.Home());
        // Port 0 lets the system pick a free one, read back below.
        server->listen(QHostAddress::LocalHost, 0);
        port = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, thread.Home(), [this, server] {
            QTcpSocket* socket = server->nextPendingConnection();
            socket->setParent(thread.Home());
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, thread.Home(), [this, socket, request] {
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n")) {
                    return;
                }
                // "GET /path HTTP/1.1"
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                const auto answer = answers.find(words.value(1).toStdString());
                // Emptied so that a further request on a connection kept open starts afresh.
                request->clear();
                if (answer == answers.end()) {
                    return;
                }
                socket->write(answer->second.bytes);
                if (answer->second.close) {
                    socket->disconnectFromHost();
                }
            });
        });
    });
}

std::string RawHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + NumberText::Format(static_cast<std::int32_t>(port)) + std::string(path);
}

} // namespace talemoot::app::testing
