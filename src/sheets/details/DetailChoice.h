#pragma once

#include <string>

namespace talemoot {

// A dialog choice that names a thing and keeps its id: the answer looks the thing up again, so one
// gone meanwhile is never touched.
struct DetailChoice {
    std::string id;
    std::string name;
};

inline const std::string& ToString(const DetailChoice& choice) {
    return choice.name;
}

} // namespace talemoot
