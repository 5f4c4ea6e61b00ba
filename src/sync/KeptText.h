#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace talemoot {

// A piece of text kept inside the whole text it came in, which lives as long as any piece of it:
// a log's JSON as the server's batch or the logs file gave it, so that saving writes it again as
// it came instead of serialising the log anew.
class KeptText {
public:
    KeptText() = default;
    KeptText(std::shared_ptr<const std::string> whole, std::string_view piece)
        : source(std::move(whole))
        , text(piece) {}
    // A text of its own.
    explicit KeptText(std::string own)
        : KeptText(std::make_shared<const std::string>(std::move(own))) {}

    std::string_view View() const { return text; }
    bool Empty() const { return text.empty(); }

private:
    explicit KeptText(std::shared_ptr<const std::string> whole)
        : source(std::move(whole))
        , text(*source) {}

    std::shared_ptr<const std::string> source;
    std::string_view text;
};

} // namespace talemoot
