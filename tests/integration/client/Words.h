#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace talemoot::integration {

// The words of a protocol line, split at white space.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace talemoot::integration
