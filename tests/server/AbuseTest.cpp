// Attacks on a running server from one loopback address (127.0.0.2), while a second client
// on another (127.0.0.1) signs in and sends a log: it must not wait a second for either, and
// the attack must not add more than a bound to the server's memory. Each case prints what it
// measured.
#include "ChannelClient.h"
#include "Play.h"
#include "RawClient.h"
#include "TestServer.h"
#include "Wait.h"

#include <QtCore/QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::server::testing {
namespace {

constexpr qint64 idleMs = 1500;
// How long the second client may wait, and how much an attack may add to the most memory the
// server has held. AddressSanitizer makes the server's own code a few times slower, and keeps
// freed memory aside for a while (256 MiB of it by default).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 mostWaitMs = 3000;
constexpr qint64 mostGrowthBytes = (96 + 256) * 1024 * 1024;
#else
constexpr qint64 mostWaitMs = 1000;
constexpr qint64 mostGrowthBytes = 96 * 1024 * 1024;
#endif

// The client that goes on using the server while it is attacked.
class Bystander {
public:
    explicit Bystander(TestServer& testServer)
        : server(testServer)
        , account(server.SignUp(QStringLiteral("bystander@example.com")))
        , game(CreateGame(server, account)) {
        EXPECT_TRUE(channel.Open(server, QString::fromStdString(game.id), account));
        EXPECT_TRUE(channel.GetLogs(-1));
    }

    // How long a sign-in took.
    qint64 SignInMs() {
        QElapsedTimer clock;
        clock.start();
        const Reply reply = server.Call("POST", QStringLiteral("auth/signin"),
                                        {{QStringLiteral("email"), QStringLiteral("bystander@example.com")},
                                         {QStringLiteral("password"), QStringLiteral("secret1")}});
        EXPECT_EQ(reply.status, 200);
        return clock.elapsed();
    }

    // How long a log took to be added and come back. The other players' logs come too;
    // when one took the id, the log goes again with the next, as the app sends it.
    qint64 LogRoundTripMs(const std::string& message = "still here") {
        QElapsedTimer clock;
        clock.start();
        int32_t id = nextLogId;
        channel.Send(ChatLog(game.id, account.id, id, message));
        bool added = false;
        for (auto next = channel.Next(30000); next; next = channel.Next(30000)) {
            if (*next == QStringLiteral("\"Log_id already exists\"")) {
                id = nextLogId;
                channel.Send(ChatLog(game.id, account.id, id, message));
            } else if (*next == QStringLiteral("\"Log added\"")) {
                added = true;
            } else if (const std::vector<Log> logs = ReadBatches({*next}); !logs.empty()) {
                nextLogId = std::max(nextLogId, logs.back().log_id + 1);
                if (added && logs.back().log_id == id) {
                    return clock.elapsed();
                }
            }
        }
        ADD_FAILURE() << "the log did not come back";
        return clock.elapsed();
    }

    const Game& TheGame() const { return game; }

private:
    TestServer& server;
    Account account;
    Game game;
    ChannelClient channel;
    int32_t nextLogId = 1;
};

class AbuseTest : public ::testing::Test {
protected:
    // The attack begins: what the server has held so far is not its doing.
    void Attack() { peakBefore = server.PeakResidentBytes(); }

    // Both waits, measured while the attack runs.
    void Bystand() {
        signInMs = bystander.SignInMs();
        roundTripMs = bystander.LogRoundTripMs();
    }

    // The waits, and the most memory the server has held, once the attack is over.
    void ExpectServed(const char* attack) {
        const qint64 peak = server.PeakResidentBytes();
        std::cout << attack << ": the second client waited " << signInMs << " ms to sign in and "
                  << roundTripMs << " ms for its log; the server held at most " << peak / (1024 * 1024)
                  << " MiB, " << (peak - peakBefore) / (1024 * 1024) << " MiB more than before the attack"
                  << std::endl;
        EXPECT_LT(signInMs, mostWaitMs) << attack;
        EXPECT_LT(roundTripMs, mostWaitMs) << attack;
        EXPECT_LT(peak - peakBefore, mostGrowthBytes) << attack;
    }

    TestServer server{{QStringLiteral("--idle-timeout"), QString::number(idleMs)}};
    Bystander bystander{server};
    qint64 peakBefore = 0;
    qint64 signInMs = 0;
    qint64 roundTripMs = 0;
};

TEST_F(AbuseTest, A64MBBody) {
    Attack();
    RawClient attacker;
    ASSERT_TRUE(attacker.Connect(server));
    attacker.Write("POST /prod/auth/signin?email=bystander%40example.com&password=guess HTTP/1.1\r\n"
                   "Host: 127.0.0.1\r\nContent-Length: 67108864\r\n\r\n");
    attacker.Write(QByteArray(64 * 1024 * 1024, 'x'));
    Bystand();
    EXPECT_EQ(attacker.WaitReply(10000).status, 413);
    EXPECT_TRUE(attacker.WaitClosed());
    ExpectServed("64 MB body");
}

TEST_F(AbuseTest, ThreeHundredSilentConnections) {
    Attack();
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < 300; ++i) {
        attackers.push_back(std::make_unique<RawClient>());
        attackers.back()->Connect(server);
    }
    Bystand();
    const auto closed = [&] {
        return std::ranges::count_if(attackers, [](const auto& each) { return each->Closed(); });
    };
    // Those over the address's cap at once, the others once idle.
    EXPECT_GE(closed(), 300 - 128);
    EXPECT_TRUE(WaitUntil([&] { return closed() == 300; }, idleMs + 3000)) << closed();
    ExpectServed("300 silent connections");
}

// A record of 36,000 keys (about 1 MiB) is refused without holding the server up.
TEST_F(AbuseTest, A36000KeyLog) {
    const Account attacker = server.SignUp(QStringLiteral("attacker@example.com"));
    JoinGame(server, attacker, bystander.TheGame());
    std::vector<std::pair<std::string, std::string>> pairs{{"type", "chat"}};
    for (int i = 0; i < 36000; ++i) {
        pairs.emplace_back("k" + std::to_string(i), "v");
    }
    Attack();
    RawClient channel;
    ASSERT_TRUE(channel.OpenChannel(server, QString::fromStdString(bystander.TheGame().id), attacker));
    channel.SendText(RecordLog(bystander.TheGame().id, attacker.id, 2, pairs).toUtf8());
    Bystand();
    ASSERT_TRUE(WaitUntil([&] { return !channel.Texts().empty(); }));
    EXPECT_TRUE(channel.Texts().front().startsWith("{\"message\":"))
        << channel.Texts().front().left(200).toStdString();
    ExpectServed("36,000-key log");
}

TEST_F(AbuseTest, ThreeHundredGetLogsLeftUnread) {
    // A game of 8 MB of logs.
    for (int i = 0; i < 8; ++i) {
        bystander.LogRoundTripMs(std::string(1'000'000, 'x'));
    }
    const Account attacker = server.SignUp(QStringLiteral("attacker@example.com"));
    JoinGame(server, attacker, bystander.TheGame());
    Attack();
    RawClient channel;
    ASSERT_TRUE(channel.OpenChannel(server, QString::fromStdString(bystander.TheGame().id), attacker));
    channel.StopReading();
    for (int i = 0; i < 300; ++i) {
        channel.SendText("{\"action\":\"get_logs\",\"last_log_id\":-1}");
    }
    Bystand();
    // Closed for what it left waiting.
    channel.GoOnReading();
    EXPECT_TRUE(WaitUntil([&] { return channel.CloseCode().has_value(); }, 20000));
    EXPECT_EQ(channel.CloseCode(), 1008);
    ExpectServed("300 get_logs left unread");
}

} // namespace
} // namespace talemoot::server::testing
