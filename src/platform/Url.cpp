/*
 * Escapes values for use in addresses, and judges addresses by their scheme and host without
 * parsing them in full. IsSecureUrl and IsWebUrl both lower the scheme's case before comparing it
 * and rely on HostOf for the host.
 */
#include "platform/Url.h"

#include <algorithm>
#include <cctype>

namespace talemoot::platform {

namespace {

// Takes an unsigned char because isalnum is undefined for negative values, which a plain char
// above 0x7F can have.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of scheme://user@host:port/path, lower case; an IPv6 host keeps its brackets.
std::string HostOf(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last @ ends the user part, so one inside a password is not taken for the start of the
    // host.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.starts_with('[')) {
        // Without a closing bracket, find gives npos, adding 1 wraps to 0, and the host comes out
        // empty.
        return Lower(authority.substr(0, authority.find(']') + 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // Digits and dots only, so a name such as 127.example.com does not pass for a loopback
    // address.
    return host.starts_with("127.") &&
           std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

} // namespace

std::string EscapeUrlValue(std::string_view value) {
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            // The high four bits come first: a space, 0x20, becomes %20.
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string_view UrlWithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

bool IsSecureUrl(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "https" || scheme == "wss") {
        return true;
    }
    // Unencrypted schemes are accepted only when the host is this machine.
    return (scheme == "http" || scheme == "ws") && IsLoopbackHost(HostOf(url));
}

bool IsWebUrl(std::string_view url) {
    // Spaces and control characters are refused anywhere in the address; bytes above 0x7F pass.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) {
        return false;
    }
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    return (scheme == "https" || scheme == "http") && !HostOf(url).empty();
}

} // namespace talemoot::platform
