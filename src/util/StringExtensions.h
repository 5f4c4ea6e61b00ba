#pragma once

#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/TextForm.h"
#include "util/UnicodeCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace talemoot::StringExtensions {

// Any character outside the 26 lower-case letters a to z; built once, on first use.
const Regex& nonAlphaCharacters();

// The text cut at every occurrence of the whole separator, empty parts kept: "a,,b" by ","
// gives "a", "", "b"; "" gives one empty part; an absent text gives no parts. An empty
// separator cuts nothing.
std::vector<std::string> Split(std::optional<std::string_view> text, std::string_view by);

// The text lower-cased, then the first letter of every word upper-cased ("half-orc" gives
// "Half-Orc", "don't" gives "Don't", "deepSpeech" gives "Deepspeech"); absent gives "".
std::string ToTitleCase(std::optional<std::string_view> text);

// The value's text form (a text, a number, an enumeration member's name ...) with its first
// character upper-cased and the rest unchanged; an absent value gives "".
template <typename T> std::string Capitalize(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return UnicodeCase::UpperFirst(NumberText::Format(value));
    } else {
        return UnicodeCase::UpperFirst(TextForm(value));
    }
}

// The lookup form of a name: lower-cased, then every character outside a to z removed, so
// digits, blanks, apostrophes, hyphens and accented letters all go ("Don't Stop 2" gives
// "dontstop").
std::string LookupString(std::string_view text);

// The first limit UTF-16 units of the text followed by add when the text is longer than
// limit; the text unchanged otherwise. An absent text gives "" whatever the limit; a
// limit of 0 or less throws std::invalid_argument("limit must be > 0"). A character that
// would straddle the cut (the two units of a surrogate pair) is left out whole.
std::string Truncate(std::optional<std::string_view> text, int32_t limit, std::string_view add);

// Truncate to Units::textCharacterNameLimit with "...".
std::string TruncateName(std::optional<std::string_view> text);

// Truncate to Units::textCharacterLimit with "...".
std::string TruncateGeneral(std::optional<std::string_view> text);

} // namespace talemoot::StringExtensions
