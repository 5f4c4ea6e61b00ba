#include "ChannelClient.h"
#include "Play.h"
#include "RawClient.h"
#include "TestServer.h"
#include "Wait.h"
#include "qtports/LocalhostCertificate.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace talemoot::server::testing {
namespace {

QByteArray Headers(int count, int bytesEach) {
    QByteArray headers;
    for (int i = 0; i < count; ++i) {
        headers += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(bytesEach, 'h') + "\r\n";
    }
    return headers;
}

TEST(HttpLimitsTest, LongHeadsAndAnyBodyAreRefusedAndTheConnectionClosed) {
    TestServer server;
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    };
    const Case cases[] = {
        {"request line over 8 KiB",
         "GET /prod/version?pad=" + QByteArray(9000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 414},
        {"headers over 16 KiB",
         "GET /prod/version HTTP/1.1\r\nHost: 127.0.0.1\r\n" + Headers(20, 1000) + "\r\n", 431},
        {"a body", "POST /prod/auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhello",
         413},
        {"a chunked body",
         "POST /prod/auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: "
         "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         413},
    };
    for (const Case& c : cases) {
        RawClient client;
        ASSERT_TRUE(client.Connect(server)) << c.what;
        client.Write(c.request);
        const RawReply reply = client.WaitReply();
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_FALSE(reply.body.isEmpty()) << c.what;
        EXPECT_TRUE(client.WaitClosed()) << c.what;
    }

    // Within the limits, and with a Content-Length of 0, a request is answered and the
    // connection kept for the next, which is watched as closely.
    RawClient client;
    ASSERT_TRUE(client.Connect(server));
    client.Write("GET /prod/version?pad=" + QByteArray(7000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                 Headers(14, 1000) + "Content-Length: 0\r\n\r\n");
    EXPECT_EQ(client.WaitReply().status, 200);
    EXPECT_FALSE(client.Closed());
    RawClient next;
    ASSERT_TRUE(next.Connect(server));
    EXPECT_EQ(next.Request("GET", QStringLiteral("version")).status, 200);
    next.Write("POST /prod/auth/signin HTTP/1.1\r\nContent-Length: 64\r\n\r\n");
    EXPECT_TRUE(next.WaitClosed());
    EXPECT_TRUE(next.Received().contains("HTTP/1.1 413 ")) << next.Received().toStdString();
}

TEST(HttpLimitsTest, IdleAndSlowConnectionsCloseButAQuietGameChannelStaysOpen) {
    TestServer server({QStringLiteral("--idle-timeout"), QStringLiteral("600"),
                       QStringLiteral("--request-grace"), QStringLiteral("300"),
                       QStringLiteral("--request-floor"), QStringLiteral("100")});
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    const Game game = CreateGame(server, gm);
    ChannelClient channel;
    ASSERT_TRUE(channel.Open(server, QString::fromStdString(game.id), gm));
    ASSERT_TRUE(channel.GetLogs(-1));

    QElapsedTimer clock;
    clock.start();
    RawClient silent;
    RawClient afterAnswer;
    ASSERT_TRUE(silent.Connect(server));
    ASSERT_TRUE(afterAnswer.Connect(server));
    EXPECT_EQ(afterAnswer.Request("GET", QStringLiteral("version")).status, 200);

    // 20 bytes a second, a fifth of the floor rate.
    RawClient slow;
    ASSERT_TRUE(slow.Connect(server));
    const QByteArray request = "GET /prod/version HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    qsizetype written = 0;
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        if (written < request.size()) {
            slow.Write(request.mid(written++, 1));
        }
    });
    trickle.start(50);

    EXPECT_TRUE(slow.WaitClosed());
    EXPECT_EQ(slow.WaitReply().status, 408);
    EXPECT_LT(written, request.size());
    EXPECT_TRUE(silent.WaitClosed());
    EXPECT_TRUE(afterAnswer.WaitClosed());
    EXPECT_GE(clock.elapsed(), 600);

    // Three idle times later the channel is still open.
    WaitUntil([] { return false; }, 1200);
    EXPECT_FALSE(channel.WaitClosed(0));
    channel.Send(QStringLiteral("ping"));
    EXPECT_EQ(channel.Next(), QStringLiteral("\"pong\""));
}

TEST(HttpLimitsTest, AConnectionWaitingForItsAnswersIsNotIdle) {
    // Four password checks in a row, one after the other, take far longer.
    TestServer server({QStringLiteral("--idle-timeout"), QStringLiteral("150")});
    RawClient client;
    ASSERT_TRUE(client.Connect(server));
    const Query wrong{{QStringLiteral("email"), QStringLiteral("ann@example.com")},
                      {QStringLiteral("password"), QStringLiteral("secret1")}};
    for (int i = 0; i < 4; ++i) {
        client.Ask("POST", QStringLiteral("auth/signin"), wrong);
    }
    const auto answered = [&] {
        return client.Received().count("HTTP/1.1 401 ");
    };
    EXPECT_TRUE(WaitUntil([&] { return answered() == 4 || client.Closed(); }, 20000));
    EXPECT_EQ(answered(), 4);
    EXPECT_TRUE(client.WaitClosed());
}

TEST(HttpLimitsTest, RequestsSentAheadAreAnsweredInOrderUnlessTheyAreFarAhead) {
    TestServer server;
    const QByteArray signIn =
        "POST /prod/auth/signin?email=ann%40example.com&password=secret1 HTTP/1.1\r\n\r\n";
    const QByteArray version = "GET /prod/version HTTP/1.1\r\n\r\n";
    // The answers that wait for a password check hold back those after them.
    RawClient few;
    ASSERT_TRUE(few.Connect(server));
    few.Write(signIn + version.repeated(10));
    const auto answers = [](const RawClient& client) {
        return client.Received().count("HTTP/1.1 ");
    };
    ASSERT_TRUE(WaitUntil([&] { return answers(few) == 11; }, 20000));
    EXPECT_TRUE(few.Received().startsWith("HTTP/1.1 401 ")) << few.Received().left(100).toStdString();
    EXPECT_FALSE(few.Closed());

    RawClient many;
    ASSERT_TRUE(many.Connect(server));
    many.Write(signIn + version.repeated(100));
    EXPECT_TRUE(many.WaitClosed(20000));
    EXPECT_LT(answers(many), 101);

    // Nor are answers left unread piled up without end: sooner or later the server drops the
    // connection, and the client's next requests find it gone. Large answers fill the
    // kernel's buffers soon.
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    for (int i = 0; i < 60; ++i) {
        CreateGame(server, gm);
    }
    const QByteArray games =
        "GET /prod/games/mine?" +
        TestServer::QueryText({{QStringLiteral("player_id"), gm.id}, {QStringLiteral("token"), gm.token}})
            .toUtf8() +
        " HTTP/1.1\r\n\r\n";
    RawClient unread;
    ASSERT_TRUE(unread.Connect(server));
    unread.StopReading();
    int sent = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (!unread.Closed()) {
                unread.Write(games.repeated(20));
                sent += 20;
            }
            return unread.Closed();
        },
        20000))
        << sent;
}

TEST(HttpLimitsTest, EachAddressHasAFewConnectionsAndAClosedOneFreesItsPlace) {
    TestServer server({QStringLiteral("--connections-per-address"), QStringLiteral("4")});
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    const QString gameId = QString::fromStdString(CreateGame(server, gm).id);

    std::vector<std::unique_ptr<RawClient>> open;
    for (int i = 0; i < 3; ++i) {
        open.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(open.back()->Connect(server));
    }
    open.push_back(std::make_unique<RawClient>());
    ASSERT_TRUE(open.back()->OpenChannel(server, gameId, gm));
    RawClient fifth;
    fifth.Connect(server);
    EXPECT_TRUE(fifth.WaitClosed());
    // The four kept are served; another address is not held back.
    EXPECT_EQ(open[0]->Request("GET", QStringLiteral("version")).status, 200);
    EXPECT_EQ(server.Call("GET", QStringLiteral("version")).status, 200);

    // Closing an HTTP connection and the game channel frees their places, once the server
    // has seen them go.
    open.erase(open.begin() + 2, open.end());
    std::vector<std::unique_ptr<RawClient>> again(2);
    for (auto& channel : again) {
        EXPECT_TRUE(WaitUntil([&] {
            channel = std::make_unique<RawClient>();
            return channel->OpenChannel(server, gameId, gm);
        }));
    }
    RawClient over;
    over.Connect(server);
    EXPECT_TRUE(over.WaitClosed());
}

TEST(HttpLimitsTest, OverTlsTheCallsAndTheGameChannelWork) {
    app::testing::LocalhostCertificate certificate;
    TestServer server({QStringLiteral("--tls-cert"), certificate.CertificateFile(),
                       QStringLiteral("--tls-key"), certificate.KeyFile()});
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    const Game game = CreateGame(server, gm);
    ChannelClient channel;
    ASSERT_TRUE(channel.Open(server, QString::fromStdString(game.id), gm));
    ASSERT_EQ(ReadBatches(channel.GetLogs(-1).value()).size(), 1u);
    channel.Send(ChatLog(game.id, gm.id, 1));
    EXPECT_EQ(channel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(ReadBatches({channel.Next().value_or(QString())}).size(), 1u);
}

} // namespace
} // namespace talemoot::server::testing
