#pragma once

#include <string>
#include <string_view>

// Case changes of user text by Unicode's culture-neutral rules (ICU's root locale), so every
// device gives the same result whatever its language. Text is UTF-8; ill-formed bytes read
// as U+FFFD.
namespace talemoot::UnicodeCase {

// The text in lower case (full mappings: one character may become several).
std::string Lower(std::string_view text);

// The text lower-cased, then the first letter of every word in title case. A word starts at
// a letter and runs until a blank, a punctuation mark, a symbol or a control character; an
// apostrophe inside a word does not end it, digits and combining marks neither.
std::string Title(std::string_view text);

// The text with its first character upper-cased and every other byte unchanged.
std::string UpperFirst(std::string_view text);

} // namespace talemoot::UnicodeCase
