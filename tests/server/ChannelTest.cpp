#include "ChannelClient.h"
#include "OnTheDatabase.h"
#include "Play.h"
#include "RawClient.h"
#include "TestServer.h"
#include "Wait.h"
#include "util/NumberText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace talemoot::server::testing {
namespace {

constexpr int accessClosed = 4001;

// The value of a "game" record's key in the log's one record.
std::string GameRecord(const Log& log, std::string_view key) {
    if (log.changes.size() != 1 || log.changes[0].Get("type") != "game") {
        return "not a game log";
    }
    return log.changes[0].Get(key).value_or("");
}

// The log as received over the channel.
Log One(const std::optional<QString>& message) {
    const auto batch = LogsResponse::FromJson(message.value_or(QString()).toStdString());
    EXPECT_TRUE(batch && batch->logs.size() == 1)
        << message.value_or(QStringLiteral("nothing")).toStdString();
    return batch && !batch->logs.empty() ? batch->logs[0] : Log{};
}

// What the channel gets until it goes quiet.
std::vector<QString> Replies(ChannelClient& channel) {
    std::vector<QString> messages;
    for (auto message = channel.Next(1000); message; message = channel.Next(300)) {
        messages.push_back(*message);
    }
    return messages;
}

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = CreateGame(server, gm);
        JoinGame(server, ann, game);
        ASSERT_TRUE(gmChannel.Open(server, gameId(), gm));
        ASSERT_TRUE(annChannel.Open(server, gameId(), ann));
    }

    QString gameId() const { return QString::fromStdString(game.id); }

    TestServer server;
    Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    Account ann = server.SignUp(QStringLiteral("ann@example.com"));
    Game game;
    ChannelClient gmChannel;
    ChannelClient annChannel;
};

TEST_F(ChannelTest, BothPlayersGetTheAddPlayerLogsAndEveryNewLog) {
    const auto all = annChannel.GetLogs(-1);
    ASSERT_TRUE(all);
    const std::vector<Log> logs = ReadBatches(*all);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].log_id, 0);
    EXPECT_EQ(logs[0].player_id, gm.id.toStdString());
    EXPECT_EQ(GameRecord(logs[0], "add_player"), (gm.id + QStringLiteral(",gm")).toStdString());
    EXPECT_EQ(logs[1].log_id, 1);
    EXPECT_EQ(GameRecord(logs[1], "add_player"), (ann.id + QStringLiteral(",ann")).toStdString());
    EXPECT_GT(logs[1].created_at, 0);
    // Only what follows the given id; none at all still gets both markers.
    EXPECT_EQ(ReadBatches(gmChannel.GetLogs(0).value()).size(), 1u);
    EXPECT_TRUE(gmChannel.GetLogs(1).value().empty());

    gmChannel.Send(QStringLiteral("ping"));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"pong\""));

    const QString sent = ChatLog(game.id, ann.id, 2);
    annChannel.Send(sent);
    EXPECT_EQ(annChannel.Next(), QStringLiteral("\"Log added\""));
    const Log mine = One(annChannel.Next());
    const Log theirs = One(gmChannel.Next());
    EXPECT_EQ(mine, Log::FromJson(sent.toStdString()).value());
    EXPECT_EQ(theirs, mine);
    EXPECT_GT(theirs.created_at, 0);

    // The author's last-seen time is the log's.
    const auto listed = Listed(server, gm, game.id);
    ASSERT_TRUE(listed);
    const Player* author = listed->GetPlayer(ann.id.toStdString());
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(author->lastSeenAtLong, theirs.created_at);
}

TEST_F(ChannelTest, OfTwoLogsWithOneIdTheSecondIsRefused) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    gmChannel.Send(ChatLog(game.id, gm.id, 2, "gm's"));
    annChannel.Send(ChatLog(game.id, ann.id, 2, "ann's"));
    // Whichever the server takes first is stored; the other hears that its id is taken.
    const std::vector<QString> toGm = Replies(gmChannel);
    const std::vector<QString> toAnn = Replies(annChannel);
    const auto has = [](const std::vector<QString>& messages, const char* text) {
        return std::ranges::count(messages, QString::fromLatin1(text)) == 1;
    };
    const bool gmFirst = has(toGm, "\"Log added\"");
    ChannelClient& loser = gmFirst ? annChannel : gmChannel;
    const Account& loserAccount = gmFirst ? ann : gm;
    EXPECT_TRUE(has(gmFirst ? toAnn : toGm, "\"Log_id already exists\""));
    EXPECT_FALSE(has(gmFirst ? toAnn : toGm, "\"Log added\""));
    // Each side got the one stored log, and nothing else.
    EXPECT_EQ(toGm.size(), 2u);
    EXPECT_EQ(toAnn.size(), 2u);

    // Resent with the next id, as the app does.
    loser.Send(ChatLog(game.id, loserAccount.id, 3, "again"));
    EXPECT_EQ(loser.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(loser.Next()).log_id, 3);
    ChannelClient reader;
    ASSERT_TRUE(reader.Open(server, gameId(), gm));
    const std::vector<Log> stored = ReadBatches(reader.GetLogs(1).value());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].player_id, (gmFirst ? gm : ann).id.toStdString());
    EXPECT_EQ(stored[1].player_id, loserAccount.id.toStdString());
    EXPECT_EQ(stored[1].changes[0].Get("message"), "again");
}

TEST_F(ChannelTest, RefusedMessagesAreAnsweredAndChangeNothing) {
    const Game other = CreateGame(server, ann, QStringLiteral("Other"));
    ASSERT_TRUE(gmChannel.GetLogs(1));
    const std::string id = game.id;
    const QString me = gm.id;
    const auto record = [](const char* pairs) {
        return QStringLiteral("{\"game_id\":\"%1\",\"player_id\":\"%2\",\"changes\":[") +
               QString::fromLatin1(pairs) + QStringLiteral("],\"created_at\":0,\"log_id\":2}");
    };
    const QString malformed[] = {
        ChatLog(other.id, me, 0),
        ChatLog(id, ann.id, 2),
        ChatLog(id, me, 3),
        ChatLog(id, me, -1),
        record("").arg(gameId(), me),
        record(R"({"properties":[{"key":"message","value":"no type"}]})").arg(gameId(), me),
        record(R"({"properties":[{"key":"type","value":"chat"},{"key":"hp","value":5}]})").arg(gameId(), me),
        record(R"({"properties":[{"key":"type","value":"chat"},{"key":"type","value":"move"}]})")
            .arg(gameId(), me),
        record(R"({"properties":[{"key":"type","value":"chat"},{"key":"x"}]})").arg(gameId(), me),
        record(R"("chat")").arg(gameId(), me),
        QStringLiteral("{\"game_id\":\"%1\",\"changes\":[]").arg(gameId()),
        QStringLiteral("not json"),
        QStringLiteral("\"ping\""),
        QStringLiteral("[]"),
        QStringLiteral("{\"action\":\"delete_logs\"}"),
        QStringLiteral("{\"action\":\"get_logs\",\"last_log_id\":\"1\"}"),
        ChatLog(id, me, 2, std::string(2 * 1024 * 1024, 'x')),
    };
    for (const QString& message : malformed) {
        gmChannel.Send(message);
        const auto reply = gmChannel.Next();
        ASSERT_TRUE(reply) << message.left(200).toStdString();
        const QJsonObject answer = QJsonDocument::fromJson(reply->toUtf8()).object();
        EXPECT_FALSE(answer.value(QStringLiteral("message")).toString().isEmpty()) << reply->toStdString();
        EXPECT_FALSE(reply->contains(QStringLiteral("logs"))) << reply->toStdString();
    }
    EXPECT_TRUE(annChannel.Quiet());
    // Nothing was stored: id 2 is still free, here and in the other game.
    EXPECT_TRUE(gmChannel.GetLogs(1).value().empty());
    gmChannel.Send(ChatLog(id, me, 2));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(ReadBatches({gmChannel.Next().value_or(QString())})[0].log_id, 2);
    ChannelClient otherChannel;
    ASSERT_TRUE(otherChannel.Open(server, QString::fromStdString(other.id), ann));
    EXPECT_EQ(ReadBatches(otherChannel.GetLogs(-1).value()).size(), 1u);
}

TEST_F(ChannelTest, LogsBeyondTheBoundsADeviceReadsAreRefusedAndOneAtThemIsStored) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    const auto log = [&](std::size_t changes, std::size_t keys) {
        ChangeData record;
        record.Set("type", "chat");
        for (std::size_t i = 1; i < keys; ++i) {
            record.Set("k" + NumberText::Format(static_cast<int64_t>(i)), "1");
        }
        Log built;
        built.game_id = game.id;
        built.player_id = gm.id.toStdString();
        built.changes.assign(changes, record);
        built.log_id = 2;
        return QString::fromStdString(built.ToJson());
    };
    const QString refusal =
        QStringLiteral(R"({"message":"A log holds at most 10000 changes, each of at most 10000 keys."})");
    gmChannel.Send(log(Log::maxChanges + 1, 1));
    EXPECT_EQ(gmChannel.Next(), refusal);
    gmChannel.Send(log(1, ChangeData::maxKeys + 1));
    EXPECT_EQ(gmChannel.Next(), refusal);
    EXPECT_TRUE(annChannel.Quiet());

    gmChannel.Send(log(1, ChangeData::maxKeys));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    const Log stored = One(annChannel.Next());
    ASSERT_EQ(stored.changes.size(), 1u);
    EXPECT_EQ(stored.changes[0].GetProperties().size(), ChangeData::maxKeys);
}

TEST_F(ChannelTest, LogsComeInBatchesOfAtMost100) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    for (int id = 2; id < 152; ++id) {
        gmChannel.Send(ChatLog(game.id, gm.id, id));
        ASSERT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
        ASSERT_TRUE(gmChannel.Next());
    }
    const auto batches = annChannel.GetLogs(-1);
    ASSERT_TRUE(batches);
    ASSERT_EQ(batches->size(), 2u);
    const std::vector<Log> logs = ReadBatches(*batches);
    ASSERT_EQ(logs.size(), 152u);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].log_id, static_cast<int32_t>(i));
    }
    EXPECT_EQ(ReadBatches({batches->at(0)}).size(), 100u);
}

TEST_F(ChannelTest, FailedChecksCloseWith4001) {
    const Account outsider = server.SignUp(QStringLiteral("cy@example.com"));
    struct Case {
        const char* what;
        QString gameId;
        QString playerId;
        QString token;
    };
    const Case cases[] = {
        {"wrong token", gameId(), gm.id, ann.token},
        {"no token", gameId(), gm.id, QString()},
        {"forged player", gameId(), ann.id, gm.token},
        {"not a member", gameId(), outsider.id, outsider.token},
        {"no such game", QStringLiteral("nothing"), gm.id, gm.token},
    };
    for (const Case& c : cases) {
        ChannelClient channel;
        channel.Open(server, c.gameId, c.playerId, c.token);
        ASSERT_TRUE(channel.WaitClosed()) << c.what;
        EXPECT_EQ(channel.CloseCode(), accessClosed) << c.what;
        EXPECT_FALSE(channel.CloseReason().isEmpty()) << c.what;
    }
}

TEST_F(ChannelTest, KickAndDeleteCloseTheChannelsAndLogTheChange) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    const Account bob = server.SignUp(QStringLiteral("bob@example.com"));
    JoinGame(server, bob, game);
    EXPECT_EQ(GameRecord(One(gmChannel.Next()), "add_player"),
              (bob.id + QStringLiteral(",bob")).toStdString());
    One(annChannel.Next());

    const QString newGm = ann.id;
    ASSERT_EQ(server
                  .Call(gm, "POST", QStringLiteral("games/change_dm"),
                        {{QStringLiteral("game_id"), gameId()}, {QStringLiteral("new_dm_player_id"), newGm}})
                  .status,
              200);
    const Log changed = One(gmChannel.Next());
    EXPECT_EQ(GameRecord(changed, "dm_player_id"), ann.id.toStdString());
    EXPECT_EQ(changed.player_id, gm.id.toStdString());
    EXPECT_EQ(changed.log_id, 3);
    One(annChannel.Next());

    ASSERT_EQ(server
                  .Call(ann, "POST", QStringLiteral("games/kick"),
                        {{QStringLiteral("game_id"), gameId()}, {QStringLiteral("kick_player_id"), gm.id}})
                  .status,
              200);
    const Log removed = One(annChannel.Next());
    EXPECT_EQ(GameRecord(removed, "remove_player"), gm.id.toStdString());
    EXPECT_EQ(removed.player_id, ann.id.toStdString());
    ASSERT_TRUE(gmChannel.WaitClosed());
    EXPECT_EQ(gmChannel.CloseCode(), accessClosed);
    EXPECT_TRUE(annChannel.Quiet(100));

    ASSERT_EQ(
        server.Call(ann, "DELETE", QStringLiteral("games/"), {{QStringLiteral("game_id"), gameId()}}).status,
        200);
    ASSERT_TRUE(annChannel.WaitClosed());
    EXPECT_EQ(annChannel.CloseCode(), accessClosed);
    EXPECT_FALSE(annChannel.CloseReason().isEmpty());
}

TEST_F(ChannelTest, GameRecordKeysThatOnlyTheServerWritesAreRefused) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    const std::string forged[][2] = {
        {"dm_player_id", ann.id.toStdString()},
        {"add_player", "x1,mallory"},
        {"remove_player", gm.id.toStdString()},
        {"players", "x1,mallory"},
    };
    for (const auto& [key, value] : forged) {
        annChannel.Send(RecordLog(game.id, ann.id, 2, {{"type", "game"}, {"skip_after", "5"}, {key, value}}));
        const auto reply = annChannel.Next();
        ASSERT_TRUE(reply) << key;
        EXPECT_FALSE(QJsonDocument::fromJson(reply->toUtf8())
                         .object()
                         .value(QStringLiteral("message"))
                         .toString()
                         .isEmpty())
            << reply->toStdString();
    }
    EXPECT_TRUE(gmChannel.Quiet());

    // What the devices write in a game record goes through, and those keys in other records.
    const Log turn = Log::FromJson(RecordLog(game.id, ann.id, 2,
                                             {{"type", "game"},
                                              {"initiatives", "e1,12,12,False"},
                                              {"current_initiative", "e1"},
                                              {"current_initiative_player_id", ann.id.toStdString()},
                                              {"slain_monsters", "none"},
                                              {"add_slain_monsters", "Goblin,50"},
                                              {"skip_after", "5"}})
                                       .toStdString())
                         .value();
    annChannel.Send(QString::fromStdString(turn.ToJson()));
    EXPECT_EQ(annChannel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(annChannel.Next()), turn);
    EXPECT_EQ(One(gmChannel.Next()), turn);
    annChannel.Send(
        RecordLog(game.id, ann.id, 3, {{"type", "chat"}, {"message", "hi"}, {"players", "x1,mallory"}}));
    EXPECT_EQ(annChannel.Next(), QStringLiteral("\"Log added\""));
}

TEST_F(ChannelTest, ALogIsStoredWithItsAuthorsLastSeenTimeOrNotAtAll) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    OnTheDatabase(server, QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF last_seen_at ON members"
                                         " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    const auto failed = gmChannel.Next();
    ASSERT_TRUE(failed);
    EXPECT_EQ(QJsonDocument::fromJson(failed->toUtf8()).object().value(QStringLiteral("message")).toString(),
              QStringLiteral("Server error."));
    // The server's own logs likewise.
    EXPECT_EQ(server
                  .Call(gm, "POST", QStringLiteral("games/change_dm"),
                        {{QStringLiteral("game_id"), gameId()}, {QStringLiteral("new_dm_player_id"), ann.id}})
                  .status,
              500);
    EXPECT_TRUE(annChannel.Quiet());

    // Nothing of either was stored: the retry takes the same id and is announced.
    OnTheDatabase(server, QStringLiteral("DROP TRIGGER refused"));
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(annChannel.Next()).log_id, 2);
    EXPECT_EQ(Listed(server, gm, game.id).value().dm_player_id, gm.id.toStdString());
}

// The "message" of a refusal, or nothing.
QString RefusalText(const std::optional<QString>& reply) {
    return QJsonDocument::fromJson(reply.value_or(QString()).toUtf8())
        .object()
        .value(QStringLiteral("message"))
        .toString();
}

TEST_F(ChannelTest, ASendWithAWrongIdIsAnsweredWithoutTheStore) {
    // With the logs table out of reach, reading the next id from it would fail.
    OnTheDatabase(server, QStringLiteral("ALTER TABLE logs RENAME TO hidden_logs"));
    gmChannel.Send(ChatLog(game.id, gm.id, 1));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log_id already exists\""));
    gmChannel.Send(ChatLog(game.id, gm.id, 7));
    EXPECT_EQ(RefusalText(gmChannel.Next()), QStringLiteral("The next log_id is 2."));
    // A log with the right id needs the store, and is not taken without it.
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    EXPECT_EQ(RefusalText(gmChannel.Next()), QStringLiteral("Server error."));
    EXPECT_TRUE(annChannel.Quiet(100));

    OnTheDatabase(server, QStringLiteral("ALTER TABLE hidden_logs RENAME TO logs"));
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(gmChannel.Next()).log_id, 2);
}

// Until the trigger "blocked" is dropped, a transaction that stores a log (of those the
// condition picks) fails as it commits: every statement goes through, and the commit fails on
// a reference checked only then.
void FailCommitsOfLogs(TestServer& server, const QString& condition = {}) {
    OnTheDatabase(server, QStringLiteral("CREATE TABLE blocker (game_id TEXT REFERENCES games(id)"
                                         " DEFERRABLE INITIALLY DEFERRED)"));
    OnTheDatabase(server, QStringLiteral("CREATE TRIGGER blocked AFTER INSERT ON logs") + condition +
                              QStringLiteral(" BEGIN INSERT INTO blocker VALUES ('no such game'); END"));
}

TEST_F(ChannelTest, ACommitThatFailsTakesNoIdAndRacersThenShareNone) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    FailCommitsOfLogs(server);
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    EXPECT_EQ(RefusalText(gmChannel.Next()), QStringLiteral("Server error."));
    EXPECT_EQ(server
                  .Call(gm, "POST", QStringLiteral("games/change_dm"),
                        {{QStringLiteral("game_id"), gameId()}, {QStringLiteral("new_dm_player_id"), ann.id}})
                  .status,
              500);
    EXPECT_TRUE(annChannel.Quiet(100));
    OnTheDatabase(server, QStringLiteral("DROP TRIGGER blocked"));

    // Both race for the id that is still free: one takes it, the other takes the next.
    gmChannel.Send(ChatLog(game.id, gm.id, 2, "gm's"));
    annChannel.Send(ChatLog(game.id, ann.id, 2, "ann's"));
    const std::vector<QString> toGm = Replies(gmChannel);
    const bool gmFirst = std::ranges::count(toGm, QStringLiteral("\"Log added\"")) == 1;
    ChannelClient& loser = gmFirst ? annChannel : gmChannel;
    const Account& loserAccount = gmFirst ? ann : gm;
    Replies(gmFirst ? annChannel : gmChannel);
    loser.Send(ChatLog(game.id, loserAccount.id, 3, "again"));
    EXPECT_EQ(loser.Next(), QStringLiteral("\"Log added\""));

    ChannelClient reader;
    ASSERT_TRUE(reader.Open(server, gameId(), gm));
    const std::vector<Log> stored = ReadBatches(reader.GetLogs(-1).value());
    ASSERT_EQ(stored.size(), 4u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].log_id, static_cast<int32_t>(i));
    }
    EXPECT_EQ(stored[2].player_id, (gmFirst ? gm : ann).id.toStdString());
    EXPECT_EQ(stored[3].player_id, loserAccount.id.toStdString());
}

TEST_F(ChannelTest, LogsSentTogetherCommitTogetherAndAreAnsweredInTheirOrder) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    ASSERT_TRUE(annChannel.GetLogs(1));
    FailCommitsOfLogs(server, QStringLiteral(" WHEN NEW.log_id = 3"));
    // Written at once, so that the server reads them in one go: only the second log's own
    // statements would fail the commit, yet the first does not commit either. The ping between
    // them keeps its answer and its place.
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    gmChannel.Send(QStringLiteral("ping"));
    gmChannel.Send(ChatLog(game.id, gm.id, 3));
    std::vector<QString> toGm = Replies(gmChannel);
    ASSERT_EQ(toGm.size(), 3u);
    EXPECT_EQ(RefusalText(toGm[0]), QStringLiteral("Server error."));
    EXPECT_EQ(toGm[1], QStringLiteral("\"pong\""));
    EXPECT_EQ(RefusalText(toGm[2]), QStringLiteral("Server error."));
    EXPECT_TRUE(annChannel.Quiet(100));
    OnTheDatabase(server, QStringLiteral("DROP TRIGGER blocked"));

    // Neither id was taken: both are stored now, each answered before it is passed on, and
    // the other player gets them in order.
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    gmChannel.Send(ChatLog(game.id, gm.id, 3));
    toGm = Replies(gmChannel);
    ASSERT_EQ(toGm.size(), 4u);
    EXPECT_EQ(toGm[0], QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(toGm[1]).log_id, 2);
    EXPECT_EQ(toGm[2], QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(toGm[3]).log_id, 3);
    EXPECT_EQ(One(annChannel.Next()).log_id, 2);
    EXPECT_EQ(One(annChannel.Next()).log_id, 3);
}

TEST_F(ChannelTest, ARequestForLogsRightBehindALogIsAnsweredAfterItAndHasIt) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    // Written at once: the request reaches the server while the log is being stored.
    gmChannel.Send(ChatLog(game.id, gm.id, 2));
    gmChannel.Send(QStringLiteral("{\"action\":\"get_logs\",\"last_log_id\":1}"));
    const std::vector<QString> toGm = Replies(gmChannel);
    ASSERT_EQ(toGm.size(), 5u);
    EXPECT_EQ(toGm[0], QStringLiteral("\"Log added\""));
    EXPECT_EQ(One(toGm[1]).log_id, 2);
    EXPECT_EQ(toGm[2], QStringLiteral("\"Begin Sending Logs\""));
    EXPECT_EQ(One(toGm[3]).log_id, 2);
    EXPECT_EQ(toGm[4], QStringLiteral("\"Done Sending Logs\""));
}

TEST_F(ChannelTest, EightRacingPlayersTakeEveryIdOnceWithoutGaps) {
    std::vector<Account> players{gm, ann};
    std::vector<std::unique_ptr<ChannelClient>> channels;
    for (int i = 2; i < 8; ++i) {
        players.push_back(server.SignUp(QStringLiteral("racer%1@example.com").arg(i)));
        JoinGame(server, players.back(), game);
    }
    for (const Account& player : players) {
        auto& channel = *channels.emplace_back(std::make_unique<ChannelClient>());
        ASSERT_TRUE(channel.Open(server, gameId(), player));
        ASSERT_TRUE(channel.GetLogs(-1));
    }
    // After the add_player logs, every player sends the next id at once, round after round.
    int32_t next = static_cast<int32_t>(players.size());
    std::vector<std::string> authors;
    for (int round = 0; round < 20; ++round, ++next) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            channels[i]->Send(ChatLog(game.id, players[i].id, next));
        }
        int added = 0;
        for (std::size_t i = 0; i < players.size(); ++i) {
            const auto first = channels[i]->Next();
            const auto second = channels[i]->Next();
            ASSERT_TRUE(first && second) << "round " << round << ", player " << i;
            if (*first == QStringLiteral("\"Log added\"")) {
                // The winner hears first, then gets its log back.
                ++added;
                EXPECT_EQ(One(second).log_id, next);
                authors.push_back(players[i].id.toStdString());
            } else {
                // A loser has the winning log before it hears that the id is taken.
                EXPECT_EQ(One(first).log_id, next);
                EXPECT_EQ(*second, QStringLiteral("\"Log_id already exists\""));
            }
        }
        ASSERT_EQ(added, 1) << "round " << round;
    }

    ChannelClient reader;
    ASSERT_TRUE(reader.Open(server, gameId(), gm));
    const std::vector<Log> stored = ReadBatches(reader.GetLogs(7).value());
    ASSERT_EQ(stored.size(), authors.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].log_id, static_cast<int32_t>(players.size() + i));
        EXPECT_EQ(stored[i].player_id, authors[i]);
    }
}

// What the log's one record is: its type, or for a game record the key the server wrote.
std::string Kind(const Log& log) {
    const ChangeData& record = log.changes.at(0);
    if (record.Get("type") != "game") {
        return record.Get("type").value_or("");
    }
    for (const char* key : {"add_player", "dm_player_id", "remove_player"}) {
        if (record.GetProp(key) != nullptr) {
            return key;
        }
    }
    return "game";
}

TEST_F(ChannelTest, TheServersOwnLogsTakeTheirIdsInTurnWithThePlayersLogs) {
    // ann only sends: her channel gets her answers and her own logs back.
    const auto send = [&](int32_t id) {
        annChannel.Send(ChatLog(game.id, ann.id, id));
        return annChannel.Next();
    };
    const auto call = [&](const Account& by, const char* path, Query query) {
        query.append({QStringLiteral("game_id"), gameId()});
        return server.Call(by, "POST", QString::fromLatin1(path), query).status;
    };
    ASSERT_EQ(send(2), QStringLiteral("\"Log added\""));
    One(annChannel.Next());
    const Account bob = server.SignUp(QStringLiteral("bob@example.com"));
    JoinGame(server, bob, game);
    // Log 3 is bob's arrival.
    EXPECT_EQ(send(3), QStringLiteral("\"Log_id already exists\""));
    ASSERT_EQ(send(4), QStringLiteral("\"Log added\""));
    One(annChannel.Next());
    ASSERT_EQ(call(gm, "games/change_dm", {{QStringLiteral("new_dm_player_id"), ann.id}}), 200);
    ASSERT_EQ(call(ann, "games/kick", {{QStringLiteral("kick_player_id"), bob.id}}), 200);
    ASSERT_EQ(call(gm, "games/leave", {}), 200);
    EXPECT_EQ(RefusalText(send(9)), QStringLiteral("The next log_id is 8."));
    ASSERT_EQ(send(8), QStringLiteral("\"Log added\""));
    One(annChannel.Next());

    ChannelClient reader;
    ASSERT_TRUE(reader.Open(server, gameId(), ann));
    const std::vector<Log> logs = ReadBatches(reader.GetLogs(-1).value());
    const std::string g = gm.id.toStdString();
    const std::string a = ann.id.toStdString();
    const std::string b = bob.id.toStdString();
    // Kind and author of each, in id order: the kick is the new GM's, the leave the leaver's.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"add_player", g},   {"add_player", a},    {"chat", a},          {"add_player", b}, {"chat", a},
        {"dm_player_id", g}, {"remove_player", a}, {"remove_player", g}, {"chat", a},
    };
    ASSERT_EQ(logs.size(), expected.size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].log_id, static_cast<int32_t>(i));
        EXPECT_EQ(std::pair(Kind(logs[i]), logs[i].player_id), expected[i]) << i;
    }
}

TEST_F(ChannelTest, AStoredLogSoonReachesTheDatabaseFileItself) {
    const QString file = QDir(server.DataFolder()).filePath(QStringLiteral("talemoot.sqlite"));
    const auto inFile = [&](const QByteArray& text) {
        QFile database(file);
        return database.open(QIODevice::ReadOnly) && database.readAll().contains(text);
    };
    // One small log, far from filling the write-ahead log, while the server goes on.
    const QByteArray text = "kept beyond the write-ahead log";
    gmChannel.Send(ChatLog(game.id, gm.id, 2, text.toStdString()));
    ASSERT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    EXPECT_TRUE(WaitUntil([&] { return inFile(text); }, 3000));
}

// Each about 1 MB, the most a log may be; one at a time, as the app sends them.
void SendLargeLogs(ChannelClient& channel, const Game& game, const Account& player, int32_t from,
                   int32_t count) {
    const std::string text(1'000'000, 'x');
    for (int32_t id = from; id < from + count; ++id) {
        channel.Send(ChatLog(game.id, player.id, id, text));
        ASSERT_EQ(channel.Next(20000), QStringLiteral("\"Log added\"")) << id;
        ASSERT_TRUE(channel.Next(20000)) << id;
    }
}

TEST_F(ChannelTest, GetLogsIsAnsweredAsTheReaderTakesItInBatchesUnder64MiBUpToTheNewestLog) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    SendLargeLogs(gmChannel, game, gm, 2, 70);
    RawClient reader;
    ASSERT_TRUE(reader.OpenChannel(server, gameId(), ann));
    reader.StopReading();
    reader.SendText("{\"action\":\"get_logs\",\"last_log_id\":-1}");
    WaitUntil([] { return false; }, 300);
    // Stored while the answer is still under way: it comes in the answer, not besides it.
    gmChannel.Send(ChatLog(game.id, gm.id, 72, "while reading"));
    ASSERT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    ASSERT_TRUE(gmChannel.Next());
    reader.GoOnReading();
    const QByteArray done = "\"Done Sending Logs\"";
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(reader.Texts(), done) == 1; }, 20000));

    const std::vector<QByteArray>& texts = reader.Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), QByteArray("\"Begin Sending Logs\""));
    EXPECT_EQ(texts.back(), done);
    std::vector<QString> batches;
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
        EXPECT_LT(texts[i].size(), 64 * 1024 * 1024);
        batches.push_back(QString::fromUtf8(texts[i]));
    }
    const std::vector<Log> logs = ReadBatches(batches);
    ASSERT_EQ(logs.size(), 73u);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].log_id, static_cast<int32_t>(i));
    }
    // From then on each new log comes as it is stored.
    const std::size_t answered = texts.size();
    gmChannel.Send(ChatLog(game.id, gm.id, 73));
    ASSERT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
    ASSERT_TRUE(WaitUntil([&] { return reader.Texts().size() == answered + 1; }));
    EXPECT_EQ(ReadBatches({QString::fromUtf8(reader.Texts().back())}).at(0).log_id, 73);
}

TEST_F(ChannelTest, AConnectionThatLeavesTooMuchUnsentIsClosedWith1008) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    RawClient reader;
    ASSERT_TRUE(reader.OpenChannel(server, gameId(), ann));
    reader.SendText("{\"action\":\"get_logs\",\"last_log_id\":1}");
    ASSERT_TRUE(WaitUntil([&] { return reader.Texts().size() == 2; }));
    reader.StopReading();
    // More than the kernel's buffers hold besides.
    SendLargeLogs(gmChannel, game, gm, 2, 28);
    reader.GoOnReading();
    ASSERT_TRUE(WaitUntil([&] { return reader.CloseCode().has_value(); }, 20000));
    EXPECT_EQ(reader.CloseCode(), 1008);
    // What came before the close came in order, without a gap.
    std::vector<QString> batches;
    for (std::size_t i = 2; i < reader.Texts().size(); ++i) {
        batches.push_back(QString::fromUtf8(reader.Texts()[i]));
    }
    const std::vector<Log> logs = ReadBatches(batches);
    EXPECT_LT(logs.size(), 28u);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].log_id, static_cast<int32_t>(i + 2));
    }
    // The others go on.
    gmChannel.Send(ChatLog(game.id, gm.id, 30));
    EXPECT_EQ(gmChannel.Next(), QStringLiteral("\"Log added\""));
}

TEST_F(ChannelTest, AConnectionWithTooManyRequestsWaitingIsClosedWith1008AndLeavesItsReadMark) {
    ASSERT_TRUE(gmChannel.GetLogs(1));
    RawClient reader;
    ASSERT_TRUE(reader.OpenChannel(server, gameId(), ann));
    // Too much for one answer to go out before the next request comes.
    SendLargeLogs(gmChannel, game, gm, 2, 8);
    ASSERT_GT(Listed(server, ann, game.id).value().unread_count, 0);
    reader.StopReading();
    for (int i = 0; i < 100; ++i) {
        reader.SendText("{\"action\":\"get_logs\",\"last_log_id\":-1}");
    }
    // The server takes the requests while the reader still takes nothing, and closes the
    // connection once too many wait. Closed by the server, it counts as having seen what was
    // stored until then. How soon that comes depends on the machine's load, so it is waited
    // for before the reader takes anything: an answer read early would leave fewer waiting.
    ASSERT_TRUE(WaitUntil([&] { return Listed(server, ann, game.id).value().unread_count == 0; }, 20000));
    reader.GoOnReading();
    ASSERT_TRUE(WaitUntil([&] { return reader.CloseCode().has_value(); }, 20000));
    EXPECT_EQ(reader.CloseCode(), 1008);
}

} // namespace
} // namespace talemoot::server::testing
