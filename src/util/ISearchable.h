#pragma once

#include <string>

namespace talemoot {

// Something a search field can find: by its display name first, then by further words.
class ISearchable {
public:
    virtual ~ISearchable() = default;

    // The item's display name.
    virtual std::string Title() const = 0;
    // Further words a search may match.
    virtual std::string SearchString() const = 0;
};

} // namespace talemoot
