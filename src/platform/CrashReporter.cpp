/*
 * Stores messages under a lock, so threads may send while another takes a copy of the list.
 */
#include "platform/CrashReporter.h"

namespace talemoot::platform {

void MemoryCrashReporter::SendMessage(std::string_view message) {
    std::lock_guard lock(mutex);
    messages.emplace_back(message);
}

std::vector<std::string> MemoryCrashReporter::Messages() const {
    std::lock_guard lock(mutex);
    return messages;
}

} // namespace talemoot::platform
