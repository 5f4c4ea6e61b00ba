#include "FuzzInput.h"
#include "sync/Log.h"
#include "sync/LogsFileText.h"
#include "sync/LogsInPieces.h"

#include <memory>
#include <string>

// A log, a batch of logs as the server sends them and a game's saved logs file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::string text(fuzz::Text(data, size));
    if (const auto log = Log::FromJson(text)) {
        fuzz::Check(log->changes.size() <= Log::maxChanges, "a log within the record bound");
        Log written = *log;
        for (ChangeData& record : written.changes) {
            record = fuzz::AsWritten(record);
        }
        fuzz::Check(Log::FromJson(log->ToJson()) == written, "a log read back equal from its JSON");
        (void)log->CreatedAt();
    }
    const auto batch = LogsResponse::FromJson(text);
    if (batch) {
        fuzz::Check(LogsResponse::FromJson(batch->ToJson()).has_value(), "a batch read back from its JSON");
        // Each log keeps its own text, which the saved file writes as it came.
        for (const Log& each : batch->logs) {
            if (!each.text.Empty()) {
                fuzz::Check(Log::FromJson(each.text.View()) == each,
                            "a kept text holding the log read from it");
            }
        }
    }
    // Read in pieces of a few bytes, a batch gives what a read in one gives, or is left to it.
    {
        const auto shared = std::make_shared<const std::string>(text);
        std::string wholeProblem;
        const auto whole = LogsResponse::Read(shared, wholeProblem);
        LogsResponse pieces;
        std::string problem;
        const std::size_t pieceBytes = size == 0 ? 1 : data[0] % 64;
        switch (LogsInPieces::Read(shared, 1, pieceBytes, pieces, problem)) {
        case LogsInPieces::Outcome::read:
            fuzz::Check(whole.has_value() && whole->logs.size() == pieces.logs.size(),
                        "a batch read in pieces read in one too");
            for (std::size_t index = 0; whole && index < whole->logs.size() && index < pieces.logs.size();
                 ++index) {
                fuzz::Check(pieces.logs[index] == whole->logs[index] &&
                                pieces.logs[index].created_at == whole->logs[index].created_at &&
                                pieces.logs[index].text.View() == whole->logs[index].text.View(),
                            "a log read in pieces equal to the one read in one, its text too");
            }
            break;
        case LogsInPieces::Outcome::failed:
            fuzz::Check(!whole && problem == wholeProblem, "a batch failed in pieces as in one");
            break;
        case LogsInPieces::Outcome::notCut:
            fuzz::Check(problem.empty() && pieces.logs.empty(), "a batch left to be read in one untouched");
            break;
        }
    }
    // A torn file is cut back to a place inside it.
    if (const auto end = LogsFileText::WholeLogsEnd(text)) {
        fuzz::Check(*end <= text.size(), "a torn file's whole logs ending inside it");
    }
    return 0;
}
