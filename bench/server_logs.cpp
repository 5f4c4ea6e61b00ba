// The game channel under load: how many logs per second the real server accepts from one
// game's players racing for the next log id, and from as many players each in a game of their
// own, and how long a sender waits for its own log to come back in the broadcast. One client
// alone is the baseline.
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

constexpr int32_t logsPerGame = 2000;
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
struct Race;

// One measured run: the games' races, all at once on one event loop.
struct Session {
    std::vector<std::unique_ptr<Race>> races;
    Clock::time_point startedAt;
    Clock::time_point lastAcceptedAt;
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

// The logs with ids [first, end) of one game, sent by its racers.
struct Race {
    explicit Race(Session& owner)
        : session(owner) {}

    Session& session;
    int32_t first = 0;
    int32_t end = 0;
    int32_t accepted = 0;
    int idsTaken = 0;
    std::vector<double> echoMs;
    std::vector<std::unique_ptr<Racer>> racers;

    void Fail(const std::string& why) { session.Fail(why); }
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
        if (race.session.Complete()) {
            race.session.loop.quit();
        }
    }

    void Answered(bool added, Clock::time_point at) {
        if (sending < 0) {
            race.Fail("an answer to no log");
            return;
        }
        if (added) {
            ++race.accepted;
            race.session.lastAcceptedAt = at;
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

bool Session::Complete() const {
    return std::ranges::all_of(races, [](const auto& race) { return race->Complete(); });
}

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

bool SetUpFailed() {
    return ::testing::UnitTest::GetInstance()->Failed();
}

// A game with the players as members, each on its own channel; false when one could not
// join. The race is ready to start.
bool Enter(TestServer& server, Race& race, const std::vector<Account>& players, const QString& name) {
    const Game game = CreateGame(server, players.front(), name);
    for (std::size_t i = 1; i < players.size(); ++i) {
        JoinGame(server, players[i], game);
    }
    std::optional<int32_t> first;
    for (const Account& player : players) {
        auto& racer = race.racers.emplace_back(std::make_unique<Racer>(race, game.id, player));
        const auto next = racer->Join(server);
        if (!next || (first && *next != *first)) {
            std::fprintf(stderr, "%s could not join the game's channel\n", player.name.toUtf8().constData());
            return false;
        }
        first = next;
    }
    race.first = *first;
    race.end = race.first + logsPerGame;
    return !SetUpFailed();
}

// Each group of players races in a game of its own, all games at once, each game taking
// logsPerGame logs.
std::optional<Figures> Run(TestServer& server, const std::vector<std::vector<Account>>& groups,
                           const QString& name) {
    Session session;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto& race = *session.races.emplace_back(std::make_unique<Race>(session));
        if (!Enter(server, race, groups[i], name + QString::number(i))) {
            return std::nullopt;
        }
    }
    QTimer::singleShot(runTimeoutMs, &session.loop, [&] { session.Fail("timed out"); });
    session.startedAt = Clock::now();
    for (const auto& race : session.races) {
        for (const auto& racer : race->racers) {
            racer->Start(race->first);
        }
    }
    session.loop.exec();
    Figures figures;
    std::vector<double> echoMs;
    for (const auto& race : session.races) {
        if (!session.failure.empty() || race->accepted != logsPerGame ||
            race->echoMs.size() != static_cast<std::size_t>(logsPerGame)) {
            std::fprintf(stderr, "%zu clients: %s (%d logs accepted, %zu echoes)\n", race->racers.size(),
                         session.failure.c_str(), race->accepted, race->echoMs.size());
            return std::nullopt;
        }
        figures.idsTaken += race->idsTaken;
        echoMs.insert(echoMs.end(), race->echoMs.begin(), race->echoMs.end());
    }
    const double seconds = std::chrono::duration<double>(session.lastAcceptedAt - session.startedAt).count();
    figures.logsPerSecond = static_cast<double>(logsPerGame) * static_cast<double>(groups.size()) / seconds;
    figures.medianMs = Percentile(echoMs, 0.5);
    figures.p99Ms = Percentile(echoMs, 0.99);
    return figures;
}

void Print(const char* what, const Figures& figures) {
    std::printf("%-22s %8.0f accepted logs/s, echo median %.3f ms, p99 %.3f ms, %d sends lost a race\n", what,
                figures.logsPerSecond, figures.medianMs, figures.p99Ms, figures.idsTaken);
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
    std::printf("talemoot-server game channel on loopback, %d logs per game\n", logsPerGame);
    const auto alone = Run(server, {{players.front()}}, QStringLiteral("Alone"));
    if (!alone) {
        return 1;
    }
    Print("1 client, 1 game:", *alone);
    const auto racing = Run(server, {players}, QStringLiteral("Race"));
    if (!racing) {
        return 1;
    }
    Print((std::to_string(racingClients) + " clients, 1 game:").c_str(), *racing);
    std::vector<std::vector<Account>> apart;
    for (const Account& player : players) {
        apart.push_back({player});
    }
    const auto separate = Run(server, apart, QStringLiteral("Apart"));
    if (!separate) {
        return 1;
    }
    Print((std::to_string(racingClients) + " clients, " + std::to_string(racingClients) + " games:").c_str(),
          *separate);
    std::printf("accepted logs/s against 1 client: %.2f racing in 1 game, %.2f in 8 games\n",
                racing->logsPerSecond / alone->logsPerSecond, separate->logsPerSecond / alone->logsPerSecond);
    return 0;
}
