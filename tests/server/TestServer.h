#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <initializer_list>
#include <memory>

namespace talemoot::server::testing {

using Query = QList<QPair<QString, QString>>;

struct Reply {
    int status = -1;
    QByteArray body;
};

// One row of a table of refused calls.
struct Refused {
    const char* what;
    Reply reply;
    int status;
};
// Each reply has its status and a text that says why.
void ExpectRefusals(std::initializer_list<Refused> refusals);

// A signed-in player as the sign-in reply names it.
struct Account {
    QString id;
    QString name;
    QString token;
};

// The real server binary on a free loopback port, with a data folder of its own that
// outlives a restart.
class TestServer {
public:
    explicit TestServer(QStringList options = {});
    ~TestServer();

    // Stops with SIGTERM; answers the exit code (-1 when it had to be killed).
    int Stop();
    // SIGKILL, as a crash ends it: no connection is closed.
    void Kill();
    // Starts again on the same port and data folder.
    void Start();

    quint16 Port() const { return port; }
    // The test's data folder, which the server uses unless the options name another.
    QString DataFolder() const { return data.path(); }
    // The server's resident memory now, and the most it has held, in bytes.
    qint64 ResidentBytes() const;
    qint64 PeakResidentBytes() const;

    // Over TLS when the options give a certificate, which names localhost.
    QString WebSocketUrl() const;
    // The server's address as the app is given it: "http://127.0.0.1:" + port, or
    // "https://localhost:" + port over TLS.
    QString Origin() const;
    // What the server has written to stderr so far.
    QString Log();

    Reply Call(const QByteArray& method, const QString& path, const Query& query = {});
    // The query as Call sends it, percent-encoded like the app.
    static QString QueryText(const Query& query);
    // The same with the player's player_id and token appended, as the app appends them.
    Reply Call(const Account& account, const QByteArray& method, const QString& path, Query query = {});

    // Signs up and fails the test unless the reply carries a token.
    Account SignUp(const QString& email, const QString& password = QStringLiteral("secret1"));
    static Account ReadAccount(const QByteArray& body);

private:
    bool Tls() const;
    // A field of the server's /proc status in bytes; -1 when it cannot be read.
    qint64 StatusBytes(const char* field) const;

    QStringList options;
    QTemporaryDir data;
    std::unique_ptr<QProcess> process;
    quint16 port = 0;
    QString log;
    QNetworkAccessManager network;
};

} // namespace talemoot::server::testing
