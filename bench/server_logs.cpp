// The game channel under load: how many logs per second the real server accepts from one
// game's players racing for the next log id, and how long a sender waits for its own log to
// come back in the broadcast. One client alone is the baseline.
#include "server/ChannelClient.h"
#include "server/Play.h"
#include "server/TestServer.h"
#include "sync/Log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using namespace talemoot::server::testing;
using Clock = std::chrono::steady_clock;

constexpr int32_t logsPerRun = 2000;
constexpr int racingClients = 8;
constexpr int runTimeoutMs = 25000;

const QString logAdded = QStringLiteral("\"Log added\"");
const QString idTaken = QStringLiteral("\"Log_id already exists\"");

struct Figures {
    double logsPerSecond = 0;
    double medianMs = 0;
    double p99Ms = 0;
    int idsTaken = 0;
};

class Racer;

// One measured run: the logs with ids [first, end) of one game, sent by its racers.
struct Race {
    int32_t first = 0;
    int32_t end = 0;
    Clock::time_point startedAt;
    Clock::time_point lastAcceptedAt;
    int32_t accepted = 0;
    int idsTaken = 0;
    std::vector<double> echoMs;
    std::vector<std::unique_ptr<Racer>> racers;
    QEventLoop loop;
    std::string failure;

    void Fail(const std::string& why) {
        if (failure.empty()) {
            failure = why;
        }
        loop.quit();
    }
    bool Complete() const;
};

// One player's device: sends its next log as soon as the previous one is acknowledged; when
// another player took the id first, sends again with the next id it has seen.
class Racer {
public:
    Racer(Race& owner, std::string game, const Account& player)
        : race(owner)
        , gameId(std::move(game))
        , account(player) {}

    // Opens the channel and reads the game's logs, which makes it a listener; answers the id
    // after the last one, or none.
    std::optional<int32_t> Join(TestServer& server) {
        if (!channel.Open(server, QString::fromStdString(gameId), account)) {
            return std::nullopt;
        }
        const auto batches = channel.GetLogs(-1);
        if (!batches) {
            return std::nullopt;
        }
        const std::vector<Log> logs = ReadBatches(*batches);
        return logs.empty() ? 0 : logs.back().log_id + 1;
    }

    void Start(int32_t next) {
        known = next;
        channel.OnMessage([this](const QString& message) { Receive(message, Clock::now()); });
        SendNext();
    }

    // Sends no more and has seen every log of the run.
    bool Done() const { return sending < 0 && seen == race.end - race.first; }

private:
    void SendNext() {
        if (known >= race.end) {
            sending = -1;
            return;
        }
        sending = known;
        sentAt = Clock::now();
        channel.Send(ChatLog(gameId, account.id, sending));
    }

    void Receive(const QString& message, Clock::time_point at) {
        if (message == logAdded || message == idTaken) {
            Answered(message == logAdded, at);
        } else if (message.startsWith(QStringLiteral("{\"logs\":"))) {
            Broadcast(message, at);
        } else {
            race.Fail("unexpected message: " + message.toStdString());
        }
        if (race.Complete()) {
            race.loop.quit();
        }
    }

    void Answered(bool added, Clock::time_point at) {
        if (sending < 0) {
            race.Fail("an answer to no log");
            return;
        }
        if (added) {
            ++race.accepted;
            race.lastAcceptedAt = at;
            // The server sends the log back right after the answer.
            echoing = sending;
            echoSentAt = sentAt;
            known = std::max(known, sending + 1);
        } else {
            ++race.idsTaken;
            // The log that took the id was broadcast before this answer.
            if (known <= sending) {
                race.Fail("log " + std::to_string(sending) + " taken, yet never seen");
                return;
            }
        }
        SendNext();
    }

    void Broadcast(const QString& message, Clock::time_point at) {
        const auto batch = LogsResponse::FromJson(message.toStdString());
        if (!batch) {
            race.Fail("unreadable logs: " + message.toStdString());
            return;
        }
        for (const Log& log : batch->logs) {
            if (log.log_id != race.first + seen) {
                race.Fail("log " + std::to_string(log.log_id) + " where " +
                          std::to_string(race.first + seen) + " was due");
                return;
            }
            ++seen;
            known = std::max(known, log.log_id + 1);
            if (log.log_id == echoing) {
                if (log.player_id != account.id.toStdString()) {
                    race.Fail("log " + std::to_string(log.log_id) + " came back from another player");
                    return;
                }
                race.echoMs.push_back(std::chrono::duration<double, std::milli>(at - echoSentAt).count());
                echoing = -1;
            }
        }
    }

    Race& race;
    std::string gameId;
    Account account;
    ChannelClient channel;
    // The next id this device knows to be free.
    int32_t known = 0;
    // The id of the log awaiting its answer, or -1.
    int32_t sending = -1;
    Clock::time_point sentAt;
    // The id of the accepted log awaiting its echo, or -1.
    int32_t echoing = -1;
    Clock::time_point echoSentAt;
    int32_t seen = 0;
};

bool Race::Complete() const {
    return std::ranges::all_of(racers, [](const auto& racer) { return racer->Done(); });
}

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

bool SetUpFailed() {
    return ::testing::UnitTest::GetInstance()->Failed();
}

// One game with the players as members, each on its own channel, sending logsPerRun logs.
std::optional<Figures> Run(TestServer& server, const std::vector<Account>& players, const QString& name) {
    const Game game = CreateGame(server, players.front(), name);
    for (std::size_t i = 1; i < players.size(); ++i) {
        JoinGame(server, players[i], game);
    }
    Race race;
    std::optional<int32_t> first;
    for (const Account& player : players) {
        auto& racer = race.racers.emplace_back(std::make_unique<Racer>(race, game.id, player));
        const auto next = racer->Join(server);
        if (!next || (first && *next != *first)) {
            std::fprintf(stderr, "%s could not join the game's channel\n", player.name.toUtf8().constData());
            return std::nullopt;
        }
        first = next;
    }
    if (SetUpFailed()) {
        return std::nullopt;
    }
    race.first = *first;
    race.end = race.first + logsPerRun;
    QTimer::singleShot(runTimeoutMs, &race.loop, [&] { race.Fail("timed out"); });
    race.startedAt = Clock::now();
    for (const auto& racer : race.racers) {
        racer->Start(race.first);
    }
    race.loop.exec();
    if (!race.failure.empty() || race.accepted != logsPerRun ||
        race.echoMs.size() != static_cast<std::size_t>(logsPerRun)) {
        std::fprintf(stderr, "%zu clients: %s (%d logs accepted, %zu echoes)\n", players.size(),
                     race.failure.c_str(), race.accepted, race.echoMs.size());
        return std::nullopt;
    }
    const double seconds = std::chrono::duration<double>(race.lastAcceptedAt - race.startedAt).count();
    return Figures{logsPerRun / seconds, Percentile(race.echoMs, 0.5), Percentile(race.echoMs, 0.99),
                   race.idsTaken};
}

void Print(int clients, const Figures& figures) {
    std::printf(
        "%d client%s: %8.0f accepted logs/s, echo median %.3f ms, p99 %.3f ms, %d sends lost a race\n",
        clients, clients == 1 ? " " : "s", figures.logsPerSecond, figures.medianMs, figures.p99Ms,
        figures.idsTaken);
}

} // namespace

// The network classes need an application object and its event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestServer server;
    std::vector<Account> players;
    for (int i = 0; i < racingClients; ++i) {
        players.push_back(server.SignUp(QStringLiteral("player%1@example.com").arg(i)));
    }
    if (SetUpFailed()) {
        std::fprintf(stderr, "the server did not start or sign up the players\n%s\n",
                     server.Log().toUtf8().constData());
        return 1;
    }
    std::printf("talemoot-server game channel on loopback, %d logs per run\n", logsPerRun);
    const auto alone = Run(server, {players.front()}, QStringLiteral("Alone"));
    if (!alone) {
        return 1;
    }
    Print(1, *alone);
    const auto racing = Run(server, players, QStringLiteral("Race"));
    if (!racing) {
        return 1;
    }
    Print(racingClients, *racing);
    std::printf("accepted logs/s, %d clients / 1 client: %.2f\n", racingClients,
                racing->logsPerSecond / alone->logsPerSecond);
    return 0;
}
