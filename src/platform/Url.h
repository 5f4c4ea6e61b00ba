#pragma once

#include <string>
#include <string_view>

namespace talemoot::platform {

// A value percent-encoded for a URL's query: every byte but the unreserved
// A-Z a-z 0-9 - . _ ~ becomes "%" and two upper-case hex digits (RFC 3986).
std::string EscapeUrlValue(std::string_view value);

// The address up to its query or fragment: the form in which a URL is logged,
// since the query may carry a password or the sign-in token.
std::string_view UrlWithoutQuery(std::string_view url);

// Whether the address may carry a sign-in: https and wss anywhere, plain http
// and ws only to this machine (localhost, 127.x.x.x, [::1]).
bool IsSecureUrl(std::string_view url);

// Whether an address from outside may be opened with the device: https or http (any
// letter case), a host, and no white space or control characters anywhere.
bool IsWebUrl(std::string_view url);

} // namespace talemoot::platform
