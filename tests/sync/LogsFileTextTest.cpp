/*
 * Drives saving and loading of a game's logs through a LogManager and compares the bytes left on
 * the disk. Logs enter through LogsRecieved, the scene's frames process and save them, and
 * LoadLogs or Reopen reads them back. The tests lean on the file's form: its text ends in the two
 * characters ]}, so a save can go on by writing a comma, the new logs and the closing over those
 * two. From that follow the cases of kept text, a file changed from outside, a torn end and a
 * failing save.
 */
#include "sync/LogsFileText.h"

#include "support/KillMidWrite.h"
#include "support/LogScene.h"
#include "sync/Log.h"
#include "sync/LogManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
constexpr auto Ids = LogScene::Ids;

// The logs as a batch from the server gives them: read from its text, which each keeps.
std::vector<Log> Received(const std::vector<Log>& logs) {
    return LogsResponse::FromJson(LogsResponse{logs}.ToJson()).value().logs;
}

class LogsFileTextTest : public ::testing::Test {
protected:
    std::filesystem::path LogsPath() const { return scene.folder.Path() / "saved_logs_g-1.json"; }
    // A file replaced through a temporary one gets another inode, while one written in place keeps
    // its own. With no file the zeroed struct stays as it is and the result is 0.
    ino_t Inode() const {
        struct stat info {};
        ::stat(LogsPath().c_str(), &info);
        return info.st_ino;
    }
    // Connects without saved files and takes the server's logs 0 to last at skip speed.
    void FirstLoad(std::int32_t last) {
        scene.Connect();
        logs.LogsRecieved(Received(LogScene::PlacingLogs(0, last)));
        logs.DoneRecieved();
        scene.Frames(2);
    }
    // One log at play speed.
    void Take(std::vector<Log> batch) {
        logs.LogsRecieved(std::move(batch));
        scene.Frames(1);
    }
    std::size_t ReportsStartingWith(std::string_view start) const {
        std::size_t count = 0;
        for (const std::string& report : scene.env.Reports()) {
            count += report.starts_with(start) ? 1u : 0u;
        }
        return count;
    }

    // Must stand before logs: members are initialised in this order, and logs refers into the
    // scene.
    LogScene scene;
    LogManager& logs = scene.logs;
};

TEST_F(LogsFileTextTest, ASaveWritesTheNewLogsInPlaceAsTheServerSentThem) {
    FirstLoad(2);
    ASSERT_EQ(scene.LogsFile(), LogsResponse{logs.ProcessedLogs()}.ToJson());
    const ino_t inode = Inode();

    // A server that spaces and escapes its JSON otherwise: its text is what the file keeps.
    const std::string spaced = R"({"game_id":"g-1", "player_id":"p-ann", "changes":[{"properties":[)"
                               R"({"key":"type","value":"chat"},{"key":"message","value":"a\/b"}]}],)"
                               R"("created_at":5, "log_id":3})";
    // The spaces around the list belong to the batch and not to the log, so the text expected in
    // the file starts at the log's own brace.
    Take(LogsResponse::FromJson("{\"logs\": [" + spaced + "] }").value().logs);
    Take(Received(LogScene::PlacingLogs(4, 4)));
    ASSERT_EQ(scene.ProcessedIds(), Ids(0, 4));
    ASSERT_EQ(scene.chat.rowsData.back().message, "a/b");

    const std::string canonical = LogsResponse{LogScene::PlacingLogs(0, 2)}.ToJson();
    const std::string fourth = LogScene::PlacingLogs(4, 4)[0].ToJson();
    // The first load without its ]}, then the two saves in order, each led by a comma, then one
    // closing. Written anew from parsed values, log 3 would lose its spaces and its escaped slash.
    EXPECT_EQ(scene.LogsFile(),
              canonical.substr(0, canonical.size() - 2) + "," + spaced + "," + fourth + "]}");
    EXPECT_EQ(Inode(), inode) << "written in place, not replaced";
    EXPECT_EQ(logs.LoadLogs(*scene.open.game)->logs, logs.ProcessedLogs());
}

TEST_F(LogsFileTextTest, AFileChangedBehindTheDevicesBackIsWrittenWhole) {
    FirstLoad(2);
    std::string error;
    // The file now ends after log 0, though the manager has already saved up to log 2. Adding log
    // 3 alone would leave out logs 1 and 2, so 0 to 3 are expected.
    ASSERT_TRUE(
        scene.files.Write("saved_logs_g-1.json", LogsResponse{LogScene::PlacingLogs(0, 0)}.ToJson(), error));
    Take(Received(LogScene::PlacingLogs(3, 3)));
    EXPECT_EQ(scene.LogsFile(), LogsResponse{LogScene::PlacingLogs(0, 3)}.ToJson());

    ASSERT_TRUE(scene.files.Delete("saved_logs_g-1.json", error));
    Take(Received(LogScene::PlacingLogs(4, 4)));
    EXPECT_EQ(scene.LogsFile(), LogsResponse{LogScene::PlacingLogs(0, 4)}.ToJson());
}

TEST_F(LogsFileTextTest, AWriterKilledMidAppendLosesOnlyTheTornLogAndTheServerSendsTheRest) {
    FirstLoad(9);
    const std::string before = scene.LogsFile().value();
    ASSERT_EQ(before, LogsResponse{LogScene::PlacingLogs(0, 9)}.ToJson());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Log 10 with a chat line of 256 MiB, written over the closing characters as a save does.
        const std::string text = R"({"game_id":"g-1","player_id":"p-ann","changes":[{"properties":[)"
                                 R"({"key":"type","value":"chat"},{"key":"message","value":")" +
                                 std::string(256u << 20, 'x') + R"("}]}],"created_at":1,"log_id":10})";
        const std::string_view pieces[] = {",", text, LogsFileText::closing};
        std::string childError;
        // The offset is that of the old ]}, so the first byte written, the comma, already destroys
        // the old closing: from then until the last piece the file is not valid JSON.
        platform::Files(scene.folder.Path())
            .WriteAt("saved_logs_g-1.json", before.size() - 2, pieces, childError);
        // _exit runs no destructors and no exit handlers, so the child's copies of the scene and
        // the test runner do nothing on the way out.
        _exit(0);
    }
    // Killed as soon as the new log has started to reach the file.
    ASSERT_TRUE(testing::KillWhenFileReaches(child, LogsPath(), before.size() + (4u << 20)))
        << "the writer finished before it could be killed";
    ASSERT_GT(std::filesystem::file_size(LogsPath()), before.size());

    const std::size_t reports = scene.env.Reports().size();
    scene.Reopen();
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 9)) << "every log before the torn one";
    ASSERT_EQ(scene.env.Reports().size(), reports + 1);
    EXPECT_TRUE(scene.env.Reports().back().starts_with("Error loading file: ")) << scene.env.Reports().back();
    EXPECT_EQ(scene.LogsFile(), before) << "cut back on the disk";
    // The request names log 9, the last whole one, so the server's next batch starts with the torn
    // log 10.
    EXPECT_EQ(scene.Logged("sending get_logs request: {\"action\":\"get_logs\",\"last_log_id\":9}"), 1u);

    logs.LogsRecieved(Received(LogScene::PlacingLogs(10, 11)));
    logs.DoneRecieved();
    scene.Frames(3);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 11));
    EXPECT_TRUE(scene.open.models.GetEntity("chest-11"));
    EXPECT_EQ(scene.LogsFile(), LogsResponse{LogScene::PlacingLogs(0, 11)}.ToJson());

    scene.Reopen();
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 11));
    EXPECT_EQ(scene.env.Reports().size(), reports + 1) << "reported once";
}

TEST_F(LogsFileTextTest, ATornEndIsCutBackWhereverItFalls) {
    const std::string whole = LogsResponse{LogScene::PlacingLogs(0, 3)}.ToJson();
    const std::string three = LogsResponse{LogScene::PlacingLogs(0, 2)}.ToJson();
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::int32_t> kept;
    };
    // A save writes over ]} from its front: if one byte gets through, the file ends in ,} which is
    // the first case. A cut of 40 characters falls inside log 3, so logs 0 to 2 are left, while a
    // cut of the two closing characters harms no log and all four stay.
    const std::vector<Case> cases{
        {"the comma alone", three.substr(0, three.size() - 2) + ",}", Ids(0, 2)},
        {"inside a text", whole.substr(0, whole.size() - 40), Ids(0, 2)},
        {"after the last log", whole.substr(0, whole.size() - 2), Ids(0, 3)},
        {"zeros of a lost tail", three.substr(0, three.size() - 2) + std::string(5, '\0'), Ids(0, 2)},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(scene.files.Write("saved_logs_g-1.json", c.text, error));
        const std::size_t reports = scene.env.Reports().size();
        const auto read = logs.LoadLogs(*scene.open.game);
        ASSERT_TRUE(read) << c.what;
        std::vector<std::int32_t> ids;
        for (const Log& log : read->logs) {
            ids.push_back(log.log_id);
        }
        EXPECT_EQ(ids, c.kept) << c.what;
        EXPECT_EQ(scene.env.Reports().size(), reports + 1) << c.what;
        // Loading also mends the file: it now holds just what the kept logs write.
        EXPECT_EQ(scene.LogsFile(), LogsResponse{read->logs}.ToJson()) << c.what;
    }
    // No whole log: unreadable, as before.
    std::string error;
    ASSERT_TRUE(scene.files.Write("saved_logs_g-1.json", whole.substr(0, 30), error));
    EXPECT_FALSE(logs.LoadLogs(*scene.open.game));
}

TEST_F(LogsFileTextTest, AFailingSaveIsReportedOnceUntilASaveSucceeds) {
    // The file cannot be replaced while a folder has the name of its temporary file.
    const std::filesystem::path blocker = scene.folder.Path() / "saved_logs_g-1.json.tmp";
    std::filesystem::create_directory(blocker);
    FirstLoad(1);
    Take(Received(LogScene::PlacingLogs(2, 2)));
    Take(Received(LogScene::PlacingLogs(3, 3)));
    EXPECT_EQ(ReportsStartingWith("Error saving file: "), 1u);
    EXPECT_FALSE(scene.LogsFile());
    scene.lifecycle.GoToBackground();
    // Logs 0 to 3 were processed but none is on the disk, so a stored state would be ahead of the
    // logs file.
    EXPECT_FALSE(scene.StateFile()) << "no snapshot of logs the logs file does not hold";

    std::filesystem::remove(blocker);
    Take(Received(LogScene::PlacingLogs(4, 4)));
    // The first save that works brings along what the failed ones left out, logs 0 to 3, and not
    // just the new log 4.
    EXPECT_EQ(scene.LogsFile(), LogsResponse{LogScene::PlacingLogs(0, 4)}.ToJson());

    // Failing again after a success is reported again, once.
    std::string error;
    ASSERT_TRUE(scene.files.Delete("saved_logs_g-1.json", error));
    // This time a folder has the name of the logs file itself, so the save fails at another place;
    // the logs are still processed up to 6.
    std::filesystem::create_directory(LogsPath());
    Take(Received(LogScene::PlacingLogs(5, 5)));
    Take(Received(LogScene::PlacingLogs(6, 6)));
    EXPECT_EQ(ReportsStartingWith("Error saving file: "), 2u);
    EXPECT_EQ(scene.ProcessedIds(), Ids(0, 6));
}

} // namespace
} // namespace talemoot
