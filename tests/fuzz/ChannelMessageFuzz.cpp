#include "ChannelMessage.h"
#include "FuzzInput.h"

#include <variant>

// What a device sends on a game's channel, as the server reads it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const auto message = server::ChannelMessage::Read(fuzz::Text(data, size));
    if (const auto* log = std::get_if<Log>(&message)) {
        fuzz::Check(!log->changes.empty() && log->changes.size() <= Log::maxChanges,
                    "a log within the bounds");
        fuzz::Check(Log::FromJson(log->ToJson()) == *log, "a stored log reads back equal on every device");
    }
    return 0;
}
