/*
 * Changes case by converting UTF-8 to ICU's UTF-16 strings, working on whole code points there and
 * converting back. Lower and Title convert the whole text, while UpperFirst converts only the
 * first character.
 */
#include "util/UnicodeCase.h"

#include "util/Utf16.h"

#include <limits>
#include <stdexcept>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace talemoot::UnicodeCase {

namespace {

// ICU counts lengths in int32_t, so a longer text is refused before the cast could cut its size.
icu::UnicodeString FromUtf8(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("text too long for a case change");
    }
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

bool IsLetter(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
}

// Blanks, punctuation, symbols and controls end a word; the apostrophe is kept inside one.
bool EndsWord(UChar32 c) {
    constexpr uint32_t separators = U_GC_Z_MASK | U_GC_P_MASK | U_GC_S_MASK | U_GC_CC_MASK | U_GC_CF_MASK;
    return c != u'\'' && (U_GET_GC_MASK(c) & separators) != 0;
}

} // namespace

std::string Lower(std::string_view text) {
    icu::UnicodeString unicode = FromUtf8(text);
    unicode.toLower(icu::Locale::getRoot());
    return ToUtf8(unicode);
}

// Only a letter opens a word, and a digit neither opens nor ends one: "b2b" becomes "B2b", but
// "3rd" becomes "3Rd".
std::string Title(std::string_view text) {
    icu::UnicodeString unicode = FromUtf8(text);
    unicode.toLower(icu::Locale::getRoot());
    icu::UnicodeString titled;
    bool inWord = false;
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
        const UChar32 c = unicode.char32At(i);
        if (!inWord && IsLetter(c)) {
            // Title case differs from upper case for digraph letters such as U+01C6, which becomes
            // U+01C5 and not U+01C4.
            titled.append(u_totitle(c));
            inWord = true;
            continue;
        }
        if (EndsWord(c)) {
            inWord = false;
        }
        titled.append(c);
    }
    return ToUtf8(titled);
}

std::string UpperFirst(std::string_view text) {
    const std::string_view first = Utf16::CharacterAt(text, 0);
    const icu::UnicodeString unicode = FromUtf8(first);
    if (unicode.isEmpty()) {
        return std::string(text);
    }
    const UChar32 c = unicode.char32At(0);
    // A one-to-one mapping, so a character whose upper case is several letters, such as U+00DF,
    // stays as it is.
    const UChar32 upper = u_toupper(c);
    if (upper == c) {
        return std::string(text);
    }
    return ToUtf8(icu::UnicodeString(upper)) + std::string(text.substr(first.size()));
}

} // namespace talemoot::UnicodeCase
