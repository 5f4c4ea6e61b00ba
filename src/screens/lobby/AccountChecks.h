#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot::AccountChecks {

// What the account forms refuse, each as the text the user is shown; none when the entry passes.
// Nothing is trimmed: a field is empty only when it holds no character at all.

// Empty, or not a mail address.
std::optional<std::string> EmailProblem(std::string_view email);
// Shorter than six characters.
std::optional<std::string> PasswordProblem(std::string_view password);
// The password typed again differs.
std::optional<std::string> ConfirmationProblem(std::string_view password, std::string_view confirmation);
// The text is empty.
std::optional<std::string> Required(std::string_view text, std::string_view whenMissing);

// Prompts the first of the problems, if any, and tells whether there was one.
bool PromptFirst(std::initializer_list<std::optional<std::string>> problems);

} // namespace talemoot::AccountChecks
