#include "util/EmailAddress.h"

#include <cstddef>

namespace talemoot {

namespace {

bool IsAtomCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsVisible(char c) {
    return c >= '!' && c <= '~';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// dot-atom-text: atoms of one or more characters joined by single dots.
bool IsDotAtom(std::string_view text) {
    bool atomStarted = false;
    for (const char c : text) {
        if (c == '.') {
            if (!atomStarted) {
                return false;
            }
            atomStarted = false;
        } else if (IsAtomCharacter(c)) {
            atomStarted = true;
        } else {
            return false;
        }
    }
    return atomStarted;
}

// quoted-string: "..." of visible characters other than '"' and '\', blanks, and
// backslash-escaped visible characters or blanks.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '\\') {
            ++i;
            if (i == inner.size() || !(IsVisible(inner[i]) || IsBlank(inner[i]))) {
                return false;
            }
        } else if (c == '"' || !(IsVisible(c) || IsBlank(c))) {
            return false;
        }
    }
    return true;
}

// domain-literal: [...] of visible characters other than '[', ']' and '\', and blanks.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    for (const char c : text.substr(1, text.size() - 2)) {
        if (c == '[' || c == ']' || c == '\\' || !(IsVisible(c) || IsBlank(c))) {
            return false;
        }
    }
    return true;
}

// Where the local part ends: at the closing quote of a quoted local part, else at the first "@".
std::size_t AtSign(std::string_view email) {
    if (email.empty() || email.front() != '"') {
        return email.find('@');
    }
    for (std::size_t i = 1; i < email.size(); ++i) {
        if (email[i] == '\\') {
            ++i;
        } else if (email[i] == '"') {
            return email.find('@', i + 1);
        }
    }
    return std::string_view::npos;
}

} // namespace

bool EmailAddress::Valid(std::string_view email) {
    const std::size_t at = AtSign(email);
    if (at == std::string_view::npos) {
        return false;
    }
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

} // namespace talemoot
