#include "FuzzInput.h"
#include "sync/Log.h"
#include "sync/LogsFileText.h"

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
    // A torn file is cut back to a place inside it.
    if (const auto end = LogsFileText::WholeLogsEnd(text)) {
        fuzz::Check(*end <= text.size(), "a torn file's whole logs ending inside it");
    }
    return 0;
}
