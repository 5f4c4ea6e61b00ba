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
    const auto spans = LogsFileText::LogSpans(text);
    if (batch) {
        fuzz::Check(LogsResponse::FromJson(batch->ToJson()).has_value(), "a batch read back from its JSON");
    }
    // The saved file keeps each log's own text where it finds one per log read.
    if (batch && spans && spans->size() == batch->logs.size()) {
        for (std::size_t i = 0; i < spans->size(); ++i) {
            const auto [offset, length] = (*spans)[i];
            fuzz::Check(offset <= text.size() && length <= text.size() - offset, "a span inside the text");
            fuzz::Check(Log::FromJson(text.substr(offset, length)) == batch->logs[i],
                        "a span holding the log read at its place");
        }
    }
    return 0;
}
