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

// The same, but a word in double quotes may hold blanks: "End Concentrating on - Bless" is one
// word, without its quotes. A quote left open runs to the end of the line.
inline std::vector<std::string> QuotedWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
            }
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace talemoot::integration
