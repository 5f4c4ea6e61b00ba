/*
 * Holds reading a batch in pieces against reading it in one, which is the measure for logs, kept
 * texts and error messages. LogJson and Batch build a text in the server's form, ReadInOne and
 * ReadInPieces read it in the two ways, and the tests compare the results. Three outcomes are told
 * apart: read gives the logs, failed gives the problem of the first bad log, and notCut gives
 * nothing and leaves the text to a read in one. So valid JSON can still be notCut.
 */
#include "sync/LogsInPieces.h"

#include "support/TestEnvironment.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

using Outcome = LogsInPieces::Outcome;

// The server's form of a log, with texts that look like the structure around them.
std::string LogJson(int id, std::string_view message = "swings.") {
    const std::string number = NumberText::Format(static_cast<int64_t>(id));
    return R"({"game_id":"g-7","player_id":"p-)" + number +
           R"(","changes":[{"properties":[{"key":"type","value":"chat"},{"key":"message","value":")" +
           std::string(message) + R"("}]},{"properties":[{"key":"type","value":"modify"},)" +
           R"({"key":"entity_id","value":"e-)" + number + R"("},{"key":"hp","value":")" + number +
           R"("}]}],"created_at":1767225600000,"log_id":)" + number + "}";
}

std::string Batch(const std::vector<std::string>& logs) {
    std::string batch = R"({"logs":[)";
    for (std::size_t index = 0; index < logs.size(); ++index) {
        batch += (index == 0 ? "" : ",") + logs[index];
    }
    return batch + "]}";
}

// The messages go round in threes: ids 0, 3 and 6 hold an escaped log start, ids 1, 4 and 7
// closing brackets, and ids 2, 5 and 8 a plain text.
std::vector<std::string> Logs(int count) {
    std::vector<std::string> logs;
    for (int id = 0; id < count; ++id) {
        // A log's start, closing lists and escaped quotes inside texts are no structure.
        logs.push_back(LogJson(id, id % 3 == 0   ? R"(says \"},{\"game_id\":\"g-7\" é)"
                                   : id % 3 == 1 ? R"(}]}]},{ {\"logs\":[\\)"
                                                 : "swings."));
    }
    return logs;
}

// What a read of the batch in one gives: the same text with a space the pieces do not take.
struct Whole {
    std::optional<LogsResponse> batch;
    std::string problem;
};
Whole ReadInOne(const std::string& text) {
    Whole whole;
    // No pointer to this text stays here, so the returned logs must keep it alive themselves for
    // their views to be readable later.
    whole.batch =
        LogsResponse::Read(std::make_shared<const std::string>("{ " + text.substr(1)), whole.problem);
    return whole;
}

struct Pieces {
    Outcome outcome;
    LogsResponse batch;
    std::string problem;
};
Pieces ReadInPieces(const std::shared_ptr<const std::string>& text, std::size_t threads,
                    std::size_t pieceBytes) {
    Pieces pieces;
    pieces.outcome = LogsInPieces::Read(text, threads, pieceBytes, pieces.batch, pieces.problem);
    return pieces;
}

// Every log read in pieces equals the one read in one, and keeps the same text, inside the given one.
void ExpectSameLogs(const std::shared_ptr<const std::string>& text, const LogsResponse& pieces,
                    const LogsResponse& whole, const std::string& what) {
    ASSERT_EQ(pieces.logs.size(), whole.logs.size()) << what;
    for (std::size_t index = 0; index < whole.logs.size(); ++index) {
        const Log& log = pieces.logs[index];
        EXPECT_EQ(log, whole.logs[index]) << what << " log " << index;
        EXPECT_EQ(log.created_at, whole.logs[index].created_at) << what << " log " << index;
        EXPECT_EQ(log.text.View(), whole.logs[index].text.View()) << what << " log " << index;
        EXPECT_GE(log.text.View().data(), text->data()) << what << " log " << index;
        EXPECT_LE(log.text.View().data() + log.text.View().size(), text->data() + text->size()) << what;
    }
}

class LogsInPiecesTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(LogsInPiecesTest, ABatchReadInPiecesGivesTheLogsAndTextsOfABatchReadInOne) {
    const std::vector<std::string> logs = Logs(40);
    const std::string text = Batch(logs);
    const Whole whole = ReadInOne(text);
    ASSERT_TRUE(whole.batch) << whole.problem;
    ASSERT_EQ(whole.batch->logs.size(), logs.size());
    // Log 4 is one with closing brackets in its message, so its text would end too early if those
    // were taken for structure.
    EXPECT_EQ(whole.batch->logs[4].text.View(), logs[4]);
    const auto shared = std::make_shared<const std::string>(text);
    // A piece of one byte is a piece a log; pieces longer than the batch make one.
    for (const std::size_t pieceBytes :
         {std::size_t{0}, std::size_t{1}, std::size_t{700}, std::size_t{5000}, text.size() * 2}) {
        for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
            const std::string what =
                "pieces of " + std::to_string(pieceBytes) + " on " + std::to_string(threads);
            const Pieces pieces = ReadInPieces(shared, threads, pieceBytes);
            ASSERT_EQ(pieces.outcome, Outcome::read) << what << ": " << pieces.problem;
            ExpectSameLogs(shared, pieces.batch, *whole.batch, what);
        }
    }
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(LogsInPiecesTest, ABadLogFailsTheBatchAsTheFirstOneReadInOneWould) {
    // Logs of 30 with texts of some of them replaced: {log, its text, the text in its place}.
    struct Change {
        std::size_t log;
        std::string_view from, to;
    };
    const auto broken = [](std::vector<Change> changes) {
        std::vector<std::string> logs = Logs(30);
        for (const Change& change : changes) {
            std::string& log = logs[change.log];
            // Searches from the back, since log_id stands last in a log. The text must be there: a
            // miss gives npos, and replace throws on it.
            log.replace(log.rfind(change.from), change.from.size(), change.to);
        }
        return Batch(logs);
    };
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {broken({{0, R"("log_id":0)", R"("log_id":"0")"}}), "the first log"},
        {broken({{14, R"("log_id":14)", R"("log_id":"14")"}}), "a log in the middle"},
        {broken({{29, R"("log_id":29)", R"("log_id":-1e99)"}}), "the last log"},
        {broken({{11, R"("log_id":11)", R"("log_id":true)"},
                 {20, R"("player_id":"p-20")", R"("player_id":20)"}}),
         "two logs, the first of them counts"},
        {R"({"logs":[)" + LogJson(0) + R"(,[],)" + LogJson(2) + "]}", "a list in place of a log"},
    };
    for (const auto& c : cases) {
        const Whole whole = ReadInOne(c.text);
        ASSERT_FALSE(whole.batch) << c.what;
        // A log is well over 250 characters long, so pieces of 500 spread the 30 logs over many
        // reads. Logs 11 and 20 lie far apart, and the problem of 11 has to win even if 20 is met
        // first.
        const Pieces pieces = ReadInPieces(std::make_shared<const std::string>(c.text), 3, 500);
        EXPECT_EQ(pieces.outcome, Outcome::failed) << c.what;
        EXPECT_EQ(pieces.problem, whole.problem) << c.what;
        EXPECT_TRUE(pieces.batch.logs.empty()) << c.what;
    }
}

TEST_F(LogsInPiecesTest, ATextThatIsNotAServerBatchOrDoesNotParseIsLeftToBeReadInOne) {
    const std::string text = Batch(Logs(20));
    // The quotes inside messages are escaped, so this pattern matches a true border between two
    // logs and not one of the look-alikes.
    const std::size_t middle = text.find(R"(},{"game_id")", text.size() / 2);
    std::string unclosed = text;
    unclosed.erase(middle, 1);
    std::string stray = text;
    stray.insert(middle + 2, "x");
    std::string nested = text;
    // Four characters on from the ] is just behind the next record's brace, so that record now
    // begins with game_id, as a log does.
    nested.insert(nested.find(R"(]},{"properties")", middle) + 4, R"("game_id":"g-7",)");
    // The text is valid, so the notCut below comes from the cutting and not from bad JSON.
    ASSERT_TRUE(ReadInOne(nested).batch);
    std::string cutString = text;
    cutString.erase(cutString.find("swings.", middle) + 7, 1);
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {unclosed, "a log left open"},
        {stray, "a stray character between logs"},
        {cutString, "a text left open"},
        {text.substr(0, text.size() - 1), "cut short"},
        {"{ " + text.substr(1), "another form"},
        {text + " ", "space behind"},
        {R"({"logs":[]})", "no logs"},
        {R"({"logs":[1,2]})", "no log starts with a key"},
        {R"({"logs":[)" + LogJson(0) + "]," + R"("logs":[]})", "another member"},
        {nested, "a record that starts as a log does"},
    };
    for (const auto& c : cases) {
        const Pieces pieces = ReadInPieces(std::make_shared<const std::string>(c.text), 2, 300);
        EXPECT_EQ(pieces.outcome, Outcome::notCut) << c.what;
        // The problem stays empty even for broken texts, since it is left to the read in one to
        // name it.
        EXPECT_TRUE(pieces.problem.empty()) << c.what;
        EXPECT_TRUE(pieces.batch.logs.empty()) << c.what;
    }
    // No threads to read on counts as notCut, even for a good batch.
    EXPECT_EQ(ReadInPieces(std::make_shared<const std::string>(text), 0, 300).outcome, Outcome::notCut);
}

TEST_F(LogsInPiecesTest, APieceParsesAsDeepAsTheWholeBatchWould) {
    // The batch's object and list stand around every log in one read, but not in a piece.
    bool someRead = false;
    bool someRefused = false;
    // Five levels stand around the added lists: batch, logs list, log, changes list and change. So
    // the depths tried run from 1020 to 1029, across the parser's limit. A piece lacks the two
    // outermost levels and could take logs two levels deeper than a whole read does, which the
    // comparison below forbids.
    for (std::size_t depth = 1015; depth < 1025; ++depth) {
        std::string deep = LogJson(1);
        deep.insert(deep.find(R"({"properties")") + 1,
                    R"("deep":)" + std::string(depth, '[') + std::string(depth, ']') + ",");
        const std::string text = Batch({LogJson(0), deep, LogJson(2)});
        const Whole whole = ReadInOne(text);
        const Pieces pieces = ReadInPieces(std::make_shared<const std::string>(text), 2, 1);
        EXPECT_EQ(pieces.outcome, whole.batch ? Outcome::read : Outcome::notCut) << depth;
        (whole.batch ? someRead : someRefused) = true;
    }
    // Both must have happened, or the depths all lie on one side of the limit and the test shows
    // nothing about it.
    EXPECT_TRUE(someRead);
    EXPECT_TRUE(someRefused);
}

TEST_F(LogsInPiecesTest, ALongBatchFromTheServerIsReadWithItsTextsKept) {
    // Long enough for several threads where the processors allow, and read in one where not.
    std::vector<std::string> logs = Logs(8000);
    const auto text = std::make_shared<const std::string>(Batch(logs));
    // The batch has to be long enough for more than four pieces; a larger bytesPerPiece would need
    // more logs here.
    ASSERT_GT(text->size(), 4 * LogsInPieces::bytesPerPiece);
    std::string problem;
    const auto read = LogsResponse::Read(text, problem);
    ASSERT_TRUE(read) << problem;
    const Whole whole = ReadInOne(*text);
    ASSERT_TRUE(whole.batch);
    ExpectSameLogs(text, *read, *whole.batch, "from the server");
    EXPECT_EQ(read->logs[7999].text.View(), logs[7999]);
}

} // namespace
} // namespace talemoot
