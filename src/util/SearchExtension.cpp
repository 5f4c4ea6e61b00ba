/*
 * Scores an item against a search text by trying the strictest test first and returning at the
 * first that holds, so the order of the tests is the ranking.
 */
#include "util/SearchExtension.h"

#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <string>

namespace talemoot::SearchExtension {

namespace {

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

bool HasEveryWord(const std::vector<std::string>& words, const std::vector<std::string>& tokens) {
    return std::ranges::all_of(
        words, [&](const std::string& word) { return std::ranges::find(tokens, word) != tokens.end(); });
}

bool ContainsEveryWord(std::string_view text, const std::vector<std::string>& words) {
    return std::ranges::all_of(words, [&](const std::string& word) { return Contains(text, word); });
}

} // namespace

// An empty search is a prefix of every title, so it scores 9, or 10 for an empty title.
float SearchRelevancy(const ISearchable& item, std::string_view search) {
    const std::string query = UnicodeCase::Lower(search);
    const std::string title = UnicodeCase::Lower(item.Title());
    if (title == query) {
        return 10;
    }
    if (title.starts_with(query)) {
        return 9;
    }
    if (Contains(title, query)) {
        return 8;
    }
    const std::vector<std::string> words = StringExtensions::Split(query, " ");
    // The blank keeps the title's last word and the search string's first word from running
    // together into one token.
    const std::string full = title + " " + UnicodeCase::Lower(item.SearchString());
    // For the title "Fire Bolt", "bolt fire" scores 3 here, while "bol fir" has no whole word and
    // falls through to 1.
    if (HasEveryWord(words, StringExtensions::Split(full, " "))) {
        return 3;
    }
    if (Contains(full, query)) {
        return 2;
    }
    if (ContainsEveryWord(full, words)) {
        return 1;
    }
    return 0;
}

} // namespace talemoot::SearchExtension
