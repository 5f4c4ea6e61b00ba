// Records with many keys, as a careless or hostile device may send them: 100,000 keys into one
// ordered map, a string map of 100,000 pairs parsed, and logs of 10,000 and 36,000 distinct
// keys (the larger about 1 MiB) read as the server and every device read them. Each figure is
// printed with its ratio to a baseline measured in the same run.

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "sync/ErrorLogger.h"
#include "sync/Log.h"
#include "sync/StringMap.h"
#include "util/NumberText.h"
#include "util/OrderedMap.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <simdjson.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace talemoot;

constexpr int runs = 3;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shortest of a few runs of step, in seconds.
template <typename Step> double Best(Step step) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        step();
        best = std::min(best, Now() - start);
    }
    return best;
}

void Line(const char* what, double seconds, const char* baselineWhat, double baseline) {
    std::printf("%-46s %9.4f s  ratio %8.2f  (baseline: %s %.4f s)\n", what, seconds, seconds / baseline,
                baselineWhat, baseline);
}

std::vector<std::string> Keys(int32_t count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        keys.push_back("key" + NumberText::Format(i));
    }
    return keys;
}

std::string StringMapText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "" : ";") + key + ":1";
    }
    return text;
}

// One log whose only record holds a "type" and the other keys given.
std::string LogText(const std::vector<std::string>& keys) {
    Log log;
    log.game_id = "bench-game";
    log.player_id = "p-1";
    ChangeData record;
    record.Set("type", "modify");
    for (const std::string& key : keys) {
        record.Set(key, "1");
    }
    log.changes.push_back(record);
    return log.ToJson();
}

void ReadLog(const char* what, int32_t keyCount) {
    const std::string text = LogText(Keys(keyCount - 1));
    simdjson::dom::parser parser;
    const double baseline = Best([&] {
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size()).get(root)) {
            std::printf("the log does not parse\n");
        }
    });
    bool read = false;
    const double seconds = Best([&] { read = Log::FromJson(text).has_value(); });
    char label[96];
    std::snprintf(label, sizeof label, "%s (%.2f MiB, %s)", what,
                  static_cast<double>(text.size()) / 1048576.0, read ? "read" : "refused");
    Line(label, seconds, "simdjson parse alone", baseline);
}

} // namespace

int main() {
    // Reports of refused logs go to a diagnostic log nobody reads.
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    scene.Create<ErrorLogger>(log, crashReporter);

    const std::vector<std::string> keys = Keys(100000);
    const double mapBaseline = Best([&] {
        std::unordered_map<std::string, std::string> plain;
        for (const std::string& key : keys) {
            plain[key] = "1";
        }
    });
    std::size_t size = 0;
    const double mapSeconds = Best([&] {
        OrderedMap<std::string, std::string> map;
        for (const std::string& key : keys) {
            map.GetOrAdd(key).value = "1";
        }
        size = map.size();
    });
    Line("100,000 keys into one OrderedMap", mapSeconds, "std::unordered_map", mapBaseline);

    const std::string text = StringMapText(keys);
    const double parseBaseline = Best([&] {
        std::size_t pieces = 0;
        for (const std::string_view part : SplitAt(text, ';')) {
            pieces += SplitAt(part, ':').size();
        }
        size = pieces;
    });
    const double parseSeconds = Best([&] { size = StringMap::Parse(text).ToString().size(); });
    Line("StringMap::Parse of 100,000 pairs, ToString", parseSeconds, "splitting the text alone",
         parseBaseline);

    ReadLog("log of 10,000 keys", 10000);
    ReadLog("log of 36,000 keys", 36000);
    return size == 0 ? 1 : 0;
}
