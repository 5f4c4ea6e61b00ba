/*
 * Checks account form entries and turns each failure into the text to show. Callers gather the
 * results into one list for PromptFirst, where an empty optional means that the entry passed.
 */
#include "screens/lobby/AccountChecks.h"

#include "screens/common/DialogView.h"
#include "util/EmailAddress.h"
#include "util/Utf16.h"

#include <cstddef>

namespace talemoot::AccountChecks {

namespace {

constexpr std::size_t minimumPasswordLength = 6;

} // namespace

std::optional<std::string> EmailProblem(std::string_view email) {
    if (email.empty()) {
        return "Email address is required.";
    }
    if (!EmailAddress::Valid(email)) {
        return "Email address is not valid: " + std::string(email) + ".";
    }
    return std::nullopt;
}

std::optional<std::string> PasswordProblem(std::string_view password) {
    // Measured through Utf16::Length because the view's own size counts bytes, which would let
    // fewer accented letters pass. A length of 5 is refused and 6 passes.
    if (Utf16::Length(password) < minimumPasswordLength) {
        return "Password must be at least six characters.";
    }
    return std::nullopt;
}

std::optional<std::string> ConfirmationProblem(std::string_view password, std::string_view confirmation) {
    if (confirmation != password) {
        return "Passwords do not match";
    }
    return std::nullopt;
}

std::optional<std::string> Required(std::string_view text, std::string_view whenMissing) {
    if (text.empty()) {
        return std::string(whenMissing);
    }
    return std::nullopt;
}

// The list's order decides which problem the user sees, and later ones wait for the next try. True
// means the caller should stop; an empty list gives false.
bool PromptFirst(std::initializer_list<std::optional<std::string>> problems) {
    for (const std::optional<std::string>& problem : problems) {
        if (problem) {
            DialogView::Prompt(*problem);
            return true;
        }
    }
    return false;
}

} // namespace talemoot::AccountChecks
