/*
 * Stops the real server process and starts it again over the same data folder, then checks what a
 * client still finds there: the account, its token and password, the game, its logs, the unread
 * counts and the files' permissions. The first two tests stop the server while channels are open
 * and call Start on the same TestServer, which keeps folder and port. The third runs two
 * TestServer objects over one folder named by an option, so that it can change a file's
 * permissions between them.
 */
#include "ChannelClient.h"
#include "Play.h"
#include "TestServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace talemoot::server::testing {
namespace {

TEST(RestartTest, AccountsGamesAndLogsOutliveARestart) {
    TestServer server;
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    const Game game = CreateGame(server, gm, QStringLiteral("Keep"));
    std::vector<Log> before;
    {
        // The block ends this channel before the server starts again; what it read is kept in the
        // vector outside.
        ChannelClient channel;
        ASSERT_TRUE(channel.Open(server, QString::fromStdString(game.id), gm));
        channel.Send(ChatLog(game.id, gm.id, 1, "remember me"));
        ASSERT_EQ(channel.Next(), QStringLiteral("\"Log added\""));
        // A second message follows the acknowledgement. It is taken here so that it is not still
        // queued when the logs are asked for.
        ASSERT_TRUE(channel.Next());
        before = ReadBatches(channel.GetLogs(-1).value());
        // The channel is still open when the server stops.
        ASSERT_EQ(server.Stop(), 0);
        EXPECT_TRUE(channel.WaitClosed());
    }
    server.Start();

    // The sign-in token still counts, and so does the password.
    const auto listed = Listed(server, gm, game.id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->name, "Keep");
    EXPECT_EQ(listed->invite_code, game.invite_code);
    EXPECT_EQ(server
                  .Call("POST", QStringLiteral("auth/signin"),
                        {{QStringLiteral("email"), QStringLiteral("gm@example.com")},
                         {QStringLiteral("password"), QStringLiteral("secret1")}})
                  .status,
              200);
    ChannelClient channel;
    ASSERT_TRUE(channel.Open(server, QString::fromStdString(game.id), gm));
    const std::vector<Log> after = ReadBatches(channel.GetLogs(-1).value());
    // The test sent one log, numbered 1; the other was in the game already. The chat sent next is
    // numbered 2, so the numbering goes on where it stood before the restart.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after[1].created_at, before[1].created_at);
    channel.Send(ChatLog(game.id, gm.id, 2));
    EXPECT_EQ(channel.Next(), QStringLiteral("\"Log added\""));
}

TEST(RestartTest, LogsWatchedLiveUntilTheServerStopsCountAsRead) {
    constexpr int32_t watched = 24;
    TestServer server;
    const Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    const Account ann = server.SignUp(QStringLiteral("ann@example.com"));
    const Game game = CreateGame(server, gm);
    JoinGame(server, ann, game);
    {
        ChannelClient watcher;
        ChannelClient sender;
        ASSERT_TRUE(watcher.Open(server, QString::fromStdString(game.id), gm));
        ASSERT_TRUE(sender.Open(server, QString::fromStdString(game.id), ann));
        ASSERT_TRUE(watcher.GetLogs(-1));
        ASSERT_TRUE(sender.GetLogs(-1));
        // Ids run from 2 to 25, which makes 24 logs. Each round takes the sender's two messages
        // and the watcher's one before the next log goes out, so a lost or doubled message fails
        // at its own log.
        for (int32_t id = 2; id < 2 + watched; ++id) {
            sender.Send(ChatLog(game.id, ann.id, id));
            ASSERT_EQ(sender.Next(), QStringLiteral("\"Log added\""));
            ASSERT_TRUE(sender.Next());
            ASSERT_EQ(ReadBatches({watcher.Next().value_or(QString())}).size(), 1u);
        }
        // While connected, the mark is the one taken on connecting.
        ASSERT_EQ(Listed(server, gm, game.id).value().unread_count, watched);
        ASSERT_EQ(server.Stop(), 0);
        EXPECT_TRUE(watcher.WaitClosed());
        EXPECT_TRUE(sender.WaitClosed());
    }
    server.Start();
    EXPECT_EQ(Listed(server, gm, game.id).value().unread_count, 0);
    EXPECT_EQ(Listed(server, ann, game.id).value().unread_count, 0);
}

// Neither the group nor others may do anything with it.
bool OwnersAlone(const QString& path) {
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The existence check matters: a file that is not there reports no permissions and would pass
    // the mask alone.
    return QFile::exists(path) && (QFile::permissions(path) & others) == 0;
}

TEST(RestartTest, TheDataFolderAndItsFilesAreTheirOwnersAlone) {
    QTemporaryDir parent;
    // Neither "new" nor "data" exists yet, so the server has to create the folder itself.
    const QString created = parent.filePath(QStringLiteral("new/data"));
    {
        TestServer server({QStringLiteral("--data"), created});
        server.SignUp(QStringLiteral("gm@example.com"));
        EXPECT_TRUE(OwnersAlone(created));
        // Checked while the server runs, because SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* file : {"talemoot.sqlite", "talemoot.sqlite-wal", "talemoot.sqlite-shm"}) {
            EXPECT_TRUE(OwnersAlone(QDir(created).filePath(QString::fromLatin1(file)))) << file;
        }
    }
    // A database file others could read, from before, is made the owner's alone.
    const QString file = QDir(created).filePath(QStringLiteral("talemoot.sqlite"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther));
    TestServer again({QStringLiteral("--data"), created});
    EXPECT_EQ(again
                  .Call("POST", QStringLiteral("auth/signin"),
                        {{QStringLiteral("email"), QStringLiteral("gm@example.com")},
                         {QStringLiteral("password"), QStringLiteral("secret1")}})
                  .status,
              200);
    EXPECT_TRUE(OwnersAlone(file));
}

} // namespace
} // namespace talemoot::server::testing
