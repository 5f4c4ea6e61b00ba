#pragma once

#include "sync/Player.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// The reply of sign-in, sign-up, verification and password reset: the signed-in player and
// its sign-in token, empty when the account still waits for verification.
struct SignInUpResponse : Player {
    std::string token;

    // Members that are missing or null stay empty. No reply, and a report, for text that is
    // not one; never throws.
    static std::optional<SignInUpResponse> FromJson(std::string_view text);
};

} // namespace talemoot
