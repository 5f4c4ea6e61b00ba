// The game channel under load: how many logs per second the real server accepts from one
// game's players racing for the next log id, and from as many players each in a game of their
// own, and how long a sender waits for its own log to come back in the broadcast. Each client
// runs on a thread of its own. Every row is set against the anchor measured first in the same
// run, on the same disk: SQLite alone storing such logs with a kept statement, one commit each,
// which is what storing each log by itself at once would cost. Beside each figure, the time the
// server's main thread spent on a processor per accepted log, and the time it waited for one:
// on a busy machine these tell more than the rates. The time all of the server's threads spent
// on a processor follows, so that work moved off the main thread still shows.
#include "server/ChannelClient.h"
#include "server/Play.h"
#include "server/TestServer.h"
#include "sync/Log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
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
    // The server's main thread per accepted log, in microseconds: on a processor, and
    // runnable but waiting for one.
    double serverCpuUs = 0;
    double serverWaitUs = 0;
    // Every thread of the server together, on a processor, per accepted log.
    double serverAllCpuUs = 0;
};

// The scheduler's account of one thread: nanoseconds on a processor and waiting for one.
struct ThreadTimes {
    double runNs = 0;
    double waitNs = 0;
};

// The server this benchmark started: its one child process of that name; 0 when not found.
qint64 ServerProcess() {
    const QString parent = QString::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (comm) state ppid ...
        const QString line = QString::fromUtf8(stat.readAll());
        const auto close = line.lastIndexOf(QLatin1Char(')'));
        const QStringList fields = line.mid(close + 2).split(QLatin1Char(' '));
        if (line.contains(QStringLiteral("(talemoot-server)")) && fields.size() > 1 && fields[1] == parent) {
            return entry.toLongLong();
        }
    }
    return 0;
}

ThreadTimes TaskTimes(qint64 process, const QString& task) {
    QFile schedstat(QStringLiteral("/proc/%1/task/%2/schedstat").arg(process).arg(task));
    if (process == 0 || !schedstat.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList fields = QString::fromUtf8(schedstat.readAll()).split(QLatin1Char(' '));
    return fields.size() < 2 ? ThreadTimes{} : ThreadTimes{fields[0].toDouble(), fields[1].toDouble()};
}

ThreadTimes MainThreadTimes(qint64 process) {
    return TaskTimes(process, QString::number(process));
}

// Every thread's, summed. A thread that ends during a run takes its share with it; the server's
// threads last as long as it does.
ThreadTimes AllThreadTimes(qint64 process) {
    ThreadTimes sum;
    if (process == 0) {
        return sum;
    }
    for (const QString& task :
         QDir(QStringLiteral("/proc/%1/task").arg(process)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const ThreadTimes times = TaskTimes(process, task);
        sum.runNs += times.runNs;
        sum.waitNs += times.waitNs;
    }
    return sum;
}

class Racer;
struct Race;

// One measured run: the games' races, all at once, each client on a thread of its own so
// that the figure is the server's and not one process's event loop.
struct Session {
    std::vector<std::unique_ptr<Race>> races;
    Clock::time_point startedAt;
    std::mutex mutex;
    std::condition_variable changed;
    std::string failure;
    int racersDone = 0;
    int racers = 0;

    void Fail(const std::string& why) {
        const std::lock_guard lock(mutex);
        if (failure.empty()) {
            failure = why;
        }
        changed.notify_all();
    }
    void RacerDone() {
        const std::lock_guard lock(mutex);
        ++racersDone;
        changed.notify_all();
    }
    // Waits until every racer is done or one failed; false then or after the time-out.
    bool Wait() {
        std::unique_lock lock(mutex);
        const bool ended = changed.wait_for(lock, std::chrono::milliseconds(runTimeoutMs),
                                            [&] { return !failure.empty() || racersDone == racers; });
        if (!ended) {
            failure = "timed out";
        }
        return failure.empty();
    }
};

// The logs with ids [first, end) of one game, sent by its racers.
struct Race {
    explicit Race(Session& owner)
        : session(owner) {}

    Session& session;
    int32_t first = 0;
    int32_t end = 0;
    std::atomic<int32_t> accepted = 0;
    std::atomic<int> idsTaken = 0;
    std::vector<std::unique_ptr<Racer>> racers;

    void Fail(const std::string& why) { session.Fail(why); }
};

// One player's device, on a thread of its own: sends its next log as soon as the previous one
// is acknowledged; when another player took the id first, sends again with the next id it has
// seen.
class Racer {
public:
    Racer(Race& owner, std::string game, const Account& player)
        : race(owner)
        , gameId(std::move(game))
        , account(player) {}

    ~Racer() {
        if (thread) {
            Stop();
        }
    }

    // Starts the thread, which opens the channel and reads the game's logs, making it a
    // listener; answers the id after the last one, or none.
    std::optional<int32_t> Join(TestServer& server) {
        auto next = joined.get_future();
        thread.reset(QThread::create([this, &server] { Serve(server); }));
        thread->start();
        return next.get();
    }

    // Sending begins with the first id of the race.
    void Start() {
        QMetaObject::invokeMethod(
            loop, [this] { SendNext(); }, Qt::QueuedConnection);
    }

    // Ends the thread, which closes the channel.
    void Stop() {
        QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
        thread->wait();
        thread.reset();
    }

    const std::vector<double>& EchoMs() const { return echoMs; }
    Clock::time_point LastAcceptedAt() const { return lastAcceptedAt; }

private:
    void Serve(TestServer& server) {
        QEventLoop own;
        ChannelClient client;
        loop = &own;
        channel = &client;
        std::optional<int32_t> next;
        if (client.Open(server, QString::fromStdString(gameId), account)) {
            if (const auto batches = client.GetLogs(-1)) {
                const std::vector<Log> logs = ReadBatches(*batches);
                next = logs.empty() ? 0 : logs.back().log_id + 1;
                known = *next;
                client.OnMessage([this](const QString& message) { Receive(message, Clock::now()); });
            }
        }
        joined.set_value(next);
        own.exec();
        channel = nullptr;
    }

    void SendNext() {
        if (known >= race.end) {
            sending = -1;
            Check();
            return;
        }
        sending = known;
        sentAt = Clock::now();
        channel->Send(ChatLog(gameId, account.id, sending));
    }

    // Sends no more and has seen every log of the run: reported once.
    void Check() {
        if (!done && sending < 0 && seen == race.end - race.first) {
            done = true;
            race.session.RacerDone();
        }
    }

    void Receive(const QString& message, Clock::time_point at) {
        if (message == logAdded || message == idTaken) {
            Answered(message == logAdded, at);
        } else if (message.startsWith(QStringLiteral("{\"logs\":"))) {
            Broadcast(message, at);
        } else {
            race.Fail("unexpected message: " + message.toStdString());
        }
        Check();
    }

    void Answered(bool added, Clock::time_point at) {
        if (sending < 0) {
            race.Fail("an answer to no log");
            return;
        }
        if (added) {
            ++race.accepted;
            lastAcceptedAt = at;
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
                echoMs.push_back(std::chrono::duration<double, std::milli>(at - echoSentAt).count());
                echoing = -1;
            }
        }
    }

    Race& race;
    std::string gameId;
    Account account;
    std::unique_ptr<QThread> thread;
    std::promise<std::optional<int32_t>> joined;
    // The thread's own, while it runs.
    QEventLoop* loop = nullptr;
    ChannelClient* channel = nullptr;
    // The next id this device knows to be free.
    int32_t known = 0;
    // The id of the log awaiting its answer, or -1.
    int32_t sending = -1;
    Clock::time_point sentAt;
    // The id of the accepted log awaiting its echo, or -1.
    int32_t echoing = -1;
    Clock::time_point echoSentAt;
    int32_t seen = 0;
    bool done = false;
    std::vector<double> echoMs;
    Clock::time_point lastAcceptedAt;
};

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

bool SetUpFailed() {
    return ::testing::UnitTest::GetInstance()->Failed();
}

// A game with the players as members, each on its own channel and thread; false when one
// could not join. The race is ready to start.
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
std::optional<Figures> Run(TestServer& server, qint64 serverProcess,
                           const std::vector<std::vector<Account>>& groups, const QString& name) {
    Session session;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto& race = *session.races.emplace_back(std::make_unique<Race>(session));
        if (!Enter(server, race, groups[i], name + QString::number(i))) {
            return std::nullopt;
        }
        session.racers += static_cast<int>(race.racers.size());
    }
    const ThreadTimes before = MainThreadTimes(serverProcess);
    const ThreadTimes allBefore = AllThreadTimes(serverProcess);
    session.startedAt = Clock::now();
    for (const auto& race : session.races) {
        for (const auto& racer : race->racers) {
            racer->Start();
        }
    }
    session.Wait();
    const ThreadTimes after = MainThreadTimes(serverProcess);
    const ThreadTimes allAfter = AllThreadTimes(serverProcess);
    for (const auto& race : session.races) {
        for (const auto& racer : race->racers) {
            racer->Stop();
        }
    }
    Figures figures;
    std::vector<double> echoMs;
    Clock::time_point lastAcceptedAt = session.startedAt;
    for (const auto& race : session.races) {
        std::size_t echoes = 0;
        for (const auto& racer : race->racers) {
            echoes += racer->EchoMs().size();
            echoMs.insert(echoMs.end(), racer->EchoMs().begin(), racer->EchoMs().end());
            lastAcceptedAt = std::max(lastAcceptedAt, racer->LastAcceptedAt());
        }
        if (!session.failure.empty() || race->accepted != logsPerGame ||
            echoes != static_cast<std::size_t>(logsPerGame)) {
            std::fprintf(stderr, "%zu clients: %s (%d logs accepted, %zu echoes)\n", race->racers.size(),
                         session.failure.c_str(), race->accepted.load(), echoes);
            return std::nullopt;
        }
        figures.idsTaken += race->idsTaken;
    }
    const double seconds = std::chrono::duration<double>(lastAcceptedAt - session.startedAt).count();
    figures.logsPerSecond = static_cast<double>(logsPerGame) * static_cast<double>(groups.size()) / seconds;
    figures.medianMs = Percentile(echoMs, 0.5);
    figures.p99Ms = Percentile(echoMs, 0.99);
    const double logs = static_cast<double>(logsPerGame) * static_cast<double>(groups.size());
    figures.serverCpuUs = (after.runNs - before.runNs) / logs / 1000;
    figures.serverWaitUs = (after.waitNs - before.waitNs) / logs / 1000;
    figures.serverAllCpuUs = (allAfter.runNs - allBefore.runNs) / logs / 1000;
    return figures;
}

// Logs per second that SQLite stores in a file of this folder's disk, set up as the server sets
// its own, each log inserted with a kept statement and committed by itself; none on failure.
std::optional<double> AnchorLogsPerSecond(const std::string& json, int logs) {
    QTemporaryDir folder;
    sqlite3* db = nullptr;
    const std::string file = QDir(folder.path()).filePath(QStringLiteral("anchor.sqlite")).toStdString();
    std::optional<double> rate;
    sqlite3_stmt* insert = nullptr;
    const auto run = [&](const char* statement) {
        return sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (folder.isValid() && sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        run("PRAGMA journal_mode = WAL") && run("PRAGMA synchronous = NORMAL") &&
        run("CREATE TABLE logs (game_id TEXT NOT NULL, log_id INTEGER NOT NULL, json TEXT NOT NULL,"
            " PRIMARY KEY (game_id, log_id))") &&
        sqlite3_prepare_v2(db, "INSERT INTO logs (game_id, log_id, json) VALUES ('game', ?, ?)", -1, &insert,
                           nullptr) == SQLITE_OK) {
        const auto started = Clock::now();
        bool stored = true;
        for (int i = 0; i < logs && stored; ++i) {
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
            stored = run("BEGIN") && sqlite3_step(insert) == SQLITE_DONE &&
                     sqlite3_reset(insert) == SQLITE_OK && run("COMMIT");
        }
        if (stored) {
            rate = logs / std::chrono::duration<double>(Clock::now() - started).count();
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return rate;
}

void Print(const std::string& what, const Figures& figures, double anchor) {
    std::printf(
        "%-20s %8.0f accepted logs/s, %.2fx the anchor; server main thread %.1f us a log on a "
        "processor, %.1f us waiting for one; all its threads %.1f us on a processor; echo median %.3f ms, "
        "p99 %.3f ms; %d sends lost a race\n",
        what.c_str(), figures.logsPerSecond, figures.logsPerSecond / anchor, figures.serverCpuUs,
        figures.serverWaitUs, figures.serverAllCpuUs, figures.medianMs, figures.p99Ms, figures.idsTaken);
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
    const qint64 serverProcess = ServerProcess();
    const auto anchor = AnchorLogsPerSecond(
        ChatLog("a game id of twelve", players.front().id, 0).toStdString(), logsPerGame * racingClients);
    if (!anchor) {
        std::fprintf(stderr, "SQLite could not store the anchor's logs\n");
        return 1;
    }
    std::printf("talemoot-server game channel on loopback, %d logs per game\n", logsPerGame);
    std::printf("%-20s %8.0f logs/s (SQLite insert with a kept statement, one commit each)\n",
                "anchor:", *anchor);
    const auto alone = Run(server, serverProcess, {{players.front()}}, QStringLiteral("Alone"));
    if (!alone) {
        return 1;
    }
    Print("1 client, 1 game:", *alone, *anchor);
    const auto racing = Run(server, serverProcess, {players}, QStringLiteral("Race"));
    if (!racing) {
        return 1;
    }
    Print(std::to_string(racingClients) + " clients, 1 game:", *racing, *anchor);
    std::vector<std::vector<Account>> apart;
    for (const Account& player : players) {
        apart.push_back({player});
    }
    const auto separate = Run(server, serverProcess, apart, QStringLiteral("Apart"));
    if (!separate) {
        return 1;
    }
    Print(std::to_string(racingClients) + " clients, " + std::to_string(racingClients) + " games:", *separate,
          *anchor);
    std::printf("accepted logs/s against 1 client: %.2f racing in 1 game, %.2f in 8 games\n",
                racing->logsPerSecond / alone->logsPerSecond, separate->logsPerSecond / alone->logsPerSecond);
    return 0;
}
