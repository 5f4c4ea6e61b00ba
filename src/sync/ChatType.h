/*
 * Numbers the ways a chat record is shown and pairs each with its text name. Saved chat rows store
 * the number, so existing values must stay as they are.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// How a chat record is shown.
enum class ChatType : int {
    inCharacter = 0,
    outOfCharacter = 1,
    characterAction = 2,
    playerAction = 3,
};

template <> struct EnumNames<ChatType> {
    static constexpr std::array entries{
        EnumEntry<ChatType>{ChatType::inCharacter, "inCharacter"},
        EnumEntry<ChatType>{ChatType::outOfCharacter, "outOfCharacter"},
        EnumEntry<ChatType>{ChatType::characterAction, "characterAction"},
        EnumEntry<ChatType>{ChatType::playerAction, "playerAction"},
    };
};

} // namespace talemoot
