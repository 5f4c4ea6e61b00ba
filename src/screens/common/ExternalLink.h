#pragma once

#include <string_view>

namespace talemoot {

namespace platform {
class UrlOpener;
}

// Opens an address that came from outside (a document, a server reply) only when it is a
// web address; anything else is reported and not opened. False when it was not opened.
bool OpenExternalUrl(platform::UrlOpener& opener, std::string_view url);

} // namespace talemoot
