/*
 * Reads a chat type from a change record by name or number; a missing or unknown value is reported
 * and becomes inCharacter.
 */
#include "sync/ChatType.h"

#include "sync/ChangeData.h"

#include <string>

namespace talemoot {

// Chat types in change records.

ChatType ChangeData::GetChatType(std::string_view key) const {
    const std::string* text = Value(key);
    if (text != nullptr) {
        if (const auto value = EnumFromNameOrNumber<ChatType>(*text)) {
            return *value;
        }
    }
    Report("invalid chat type: " + (text == nullptr ? std::string() : *text));
    return ChatType::inCharacter;
}

} // namespace talemoot
