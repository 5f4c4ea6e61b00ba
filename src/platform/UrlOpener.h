#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

// Opens an address with the device: a web page in the browser, or the app's own settings
// page ("app-settings:"). Addresses from outside are checked by the caller first
// (OpenExternalUrl). Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(std::string_view url) = 0;
};

// Keeps every address it was asked to open.
class MemoryUrlOpener final : public UrlOpener {
public:
    void Open(std::string_view url) override { opened.emplace_back(url); }

    std::vector<std::string> opened;
};

} // namespace talemoot::platform
