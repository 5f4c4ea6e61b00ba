#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

// The device's share sheet: the user picks where a text goes (a message, a mail). Main thread only.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // subject is the mail subject where the target has one; title heads the sheet.
    virtual void Share(std::string_view subject, std::string_view title, std::string_view text) = 0;
};

// Keeps everything it was given to share.
class MemoryShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string title;
        std::string text;
        friend bool operator==(const Shared&, const Shared&) = default;
    };

    void Share(std::string_view subject, std::string_view title, std::string_view text) override {
        shared.push_back({std::string(subject), std::string(title), std::string(text)});
    }

    std::vector<Shared> shared;
};

} // namespace talemoot::platform
