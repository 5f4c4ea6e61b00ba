#pragma once

#include <cstddef>
#include <string_view>

namespace talemoot::Utf16 {

// Texts are held as UTF-8, but every length, limit and position the users see counts
// UTF-16 code units: a character above U+FFFF counts 2, every other character 1.
//
// Bytes that are not well-formed UTF-8 are counted as a decoder that puts U+FFFD in
// their place would count them: each maximal ill-formed piece (a lone continuation byte,
// a truncated sequence, an overlong or surrogate lead) is one unit. Such bytes are never
// changed here, only counted.

// The length of the text in UTF-16 code units.
std::size_t Length(std::string_view utf8);

// The longest start of the text that is at most maxUnits UTF-16 code units long and
// does not end inside a character (a surrogate pair is kept whole or left out whole).
std::string_view Prefix(std::string_view utf8, std::size_t maxUnits);

// The whole character (or ill-formed piece) that covers the given UTF-16 position: both
// positions of a surrogate pair give the pair. Empty when the position is past the end.
std::string_view CharacterAt(std::string_view utf8, std::size_t unitIndex);

} // namespace talemoot::Utf16
