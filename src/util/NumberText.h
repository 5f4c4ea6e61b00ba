#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// The single text form of the numbers in shared state. Every device writes and reads the
// same text whatever its language and region settings: "." is the decimal point and "-"
// the minus sign, which is what lets number lists be joined with ",".
class NumberText {
public:
    // Plain decimal, "-" before negatives, no "+", no separators.
    static std::string Format(int32_t value);
    static std::string Format(int64_t value);
    // Rounded to 7 significant digits without trailing zeros; the exponent form ("1E-05",
    // "1.5E+07") when the exponent is below -4 or 7 or more; "NaN", "Infinity", "-Infinity".
    static std::string Format(float value);
    // At most that many decimals, rounded half away from zero on the float's shortest digits, trailing
    // zeros and a bare point dropped: 12.5 with 2 is "12.5", 3 is "3", 2.125 is "2.13". The words
    // of Format for NaN and the infinities.
    static std::string FormatDecimals(float value, int decimals);

    // White space around, an optional "+" or "-", then decimal digits only; a value out of
    // the type's range does not read.
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseLong(std::string_view text);
    // White space around, an optional sign, digits with "," group separators in the integer
    // part, an optional fraction and exponent, or the words "NaN" and "Infinity". A magnitude
    // beyond the float range does not read; one too small to represent reads as zero.
    static std::optional<float> ParseFloat(std::string_view text);

    // A plain positive decimal as a user types it (white space around, an optional "+", digits
    // with an optional "." and fraction) times a whole factor, rounded up to a whole number.
    // Computed on the digits, so "0.07" times 600 is exactly 42 where a double gives a hair more.
    // None for any other text (a sign, an exponent, "NaN"), a product of 0 or less, or one beyond
    // the int32_t range.
    static std::optional<int32_t> ParsePositiveTimesRoundedUp(std::string_view text, int32_t factor);

    // The plain digits at the start of the text, at most nine, too few to overflow, read into
    // value: how many there were, 0 for none. The quick reading of the few digits most
    // numbers in records are.
    static std::size_t LeadingDigits(std::string_view text, int32_t& value) {
        constexpr std::size_t fewDigits = 9;
        std::size_t at = 0;
        value = 0;
        while (at < text.size() && at < fewDigits && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
        }
        return at;
    }
};

} // namespace talemoot
