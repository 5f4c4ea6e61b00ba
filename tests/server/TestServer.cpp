/*
 * Runs the server binary as a child process and lets a test call, measure, stop, kill and restart
 * it. Start reads the port from the first line on stdout, and the URLs are built from that port,
 * so it has to succeed before any call. Call looks synchronous but turns the event loop through
 * WaitUntil until the reply has finished, which needs the application object. The server's stderr
 * is gathered in one text that outlasts each process.
 */
#include "TestServer.h"

#include "Wait.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <gtest/gtest.h>

namespace talemoot::server::testing {

void ExpectRefusals(std::initializer_list<Refused> refusals) {
    for (const Refused& refused : refusals) {
        EXPECT_EQ(refused.reply.status, refused.status) << refused.what;
        EXPECT_FALSE(refused.reply.body.isEmpty()) << refused.what;
    }
}

TestServer::TestServer(QStringList serverOptions)
    : options(std::move(serverOptions)) {
    // The checks stand in Start because an ASSERT returns from its function without a value, which
    // a constructor does not allow.
    Start();
}

TestServer::~TestServer() {
    Stop();
}

void TestServer::Start() {
    // Replaces the process object of an earlier run, along with its buffered output.
    process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(TALEMOOT_SERVER_BINARY));
    // The port is 0 on the first start, so the system picks a free one; later starts ask for the
    // port found then. The options come last, so a --data among them follows the default one.
    process->setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                                      QStringLiteral("--data"), data.path()} +
                          options);
    process->start();
    ASSERT_TRUE(process->waitForStarted(5000));
    // The second condition ends the wait early when the server exits without printing a line.
    ASSERT_TRUE(WaitUntil([&] { return process->canReadLine() || process->state() != QProcess::Running; }));
    const QString line = QString::fromUtf8(process->readLine()).trimmed();
    const auto match =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString() << process->readAllStandardError().toStdString();
    port = match.captured(1).toUShort();
}

int TestServer::Stop() {
    if (!process || process->state() == QProcess::NotRunning) {
        return process ? process->exitCode() : 0;
    }
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
        return -1;
    }
    // Saved now, since the next Start drops this process and its unread stderr.
    log += QString::fromUtf8(process->readAllStandardError());
    // After a crash the exit code means nothing, so -1 stands for it.
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

void TestServer::Kill() {
    if (!process || process->state() == QProcess::NotRunning) {
        return;
    }
    process->kill();
    process->waitForFinished(5000);
    log += QString::fromUtf8(process->readAllStandardError());
}

qint64 TestServer::ResidentBytes() const {
    return StatusBytes("VmRSS:");
}

qint64 TestServer::PeakResidentBytes() const {
    return StatusBytes("VmHWM:");
}

qint64 TestServer::StatusBytes(const char* field) const {
    // A process that is not running has the id 0, for which /proc has no entry, so the answer is
    // -1.
    QFile status(QStringLiteral("/proc/%1/status").arg(process ? process->processId() : 0));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel's kB are 1024 bytes: 12345 kB gives 12641280.
        if (line.startsWith(field)) {
            // "VmRSS:    12345 kB"
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                       .trimmed()
                       .split(' ')
                       .value(0)
                       .toLongLong() *
                   1024;
        }
    }
    return -1;
}

bool TestServer::Tls() const {
    return options.contains(QStringLiteral("--tls-cert"));
}

QString TestServer::WebSocketUrl() const {
    return (Tls() ? QStringLiteral("wss://localhost:%1/prod") : QStringLiteral("ws://127.0.0.1:%1/prod"))
        .arg(port);
}

QString TestServer::Origin() const {
    return (Tls() ? QStringLiteral("https://localhost:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(port);
}

QString TestServer::Log() {
    if (process) {
        // Reading empties the process's buffer, so each piece is added to what was gathered
        // before.
        log += QString::fromUtf8(process->readAllStandardError());
    }
    return log;
}

QString TestServer::QueryText(const Query& query) {
    // Percent-encoded like the app: every byte outside A-Z a-z 0-9 - . _ ~.
    QStringList items;
    for (const auto& [key, value] : query) {
        items.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    return items.join(QLatin1Char('&'));
}

Reply TestServer::Call(const QByteArray& method, const QString& path, const Query& query) {
    QUrl url(Origin() + QStringLiteral("/prod/") + path);
    if (!query.isEmpty()) {
        url.setQuery(QueryText(query));
    }
    QNetworkReply* reply = network.sendCustomRequest(QNetworkRequest(url), method);
    Reply result;
    if (!WaitUntil([&] { return reply->isFinished(); })) {
        ADD_FAILURE() << "no reply to " << path.toStdString();
        reply->abort();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP response there is no status attribute, and the result is -1.
    result.status = status.isValid() ? status.toInt() : -1;
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

// The query is taken by value, so the two added pairs do not reach the caller's list.
Reply TestServer::Call(const Account& account, const QByteArray& method, const QString& path, Query query) {
    query.append({QStringLiteral("player_id"), account.id});
    query.append({QStringLiteral("token"), account.token});
    return Call(method, path, query);
}

Account TestServer::SignUp(const QString& email, const QString& password) {
    const Reply reply = Call("POST", QStringLiteral("auth/signup"),
                             {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    // EXPECT is used because a function with a result cannot hold an ASSERT; after a failure the
    // account's fields may be empty.
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    Account account = ReadAccount(reply.body);
    EXPECT_FALSE(account.token.isEmpty()) << reply.body.toStdString();
    return account;
}

Account TestServer::ReadAccount(const QByteArray& body) {
    // A body that is not a JSON object gives an empty one, and so three empty strings.
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    return Account{json.value(QStringLiteral("id")).toString(), json.value(QStringLiteral("name")).toString(),
                   json.value(QStringLiteral("token")).toString()};
}

} // namespace talemoot::server::testing
