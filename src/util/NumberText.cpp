/*
 * Turns integers and floats into text and back through std::to_chars and std::from_chars, so the
 * locale plays no part. Formatting a float reduces it to a Decimal, from which one of two layouts
 * is built; FormatDecimals instead rounds the shortest digits as text. Parsing trims white space
 * and checks the syntax before from_chars runs, because from_chars stops without an error at the
 * first character it can't use. Refused text gives nullopt, and nothing is kept between calls.
 */
#include "util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace talemoot {
namespace {

// Digits a formatted float keeps, and also the exponent from which Format leaves fixed notation.
// While the two agree, the zeros FixedForm appends stand for digits that really were rounded to
// zero.
constexpr int significantDigits = 7;
// Larger exponents are all the same to the range checks and cannot overflow the sum.
constexpr int exponentCap = 100000;

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer suffices. to_chars
// writes no terminator; result.ptr marks the end.
template <typename T> std::string FormatInteger(T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T> std::optional<T> ParseInteger(std::string_view text) {
    // Most numbers records carry are a few plain digits: read in place.
    static_assert(std::numeric_limits<T>::digits10 >= 9, "the type holds what LeadingDigits reads");
    // An empty text skips this shortcut and is refused at the digits check below.
    if (int32_t plain = 0; !text.empty() && NumberText::LeadingDigits(text, plain) == text.size()) {
        return static_cast<T>(plain);
    }
    text = Trim(text);
    // from_chars takes a "-" but never a "+", and must not see a second sign after ours.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    // Refuses "+-5": with the plus gone, from_chars would read the rest as -5.
    if (digits.empty() || !std::ranges::all_of(digits, IsDigit)) {
        return std::nullopt;
    }
    // The minus stays in the text because the lowest value has no positive counterpart:
    // -2147483648 parses as an int32_t, while 2147483648 is out of range and gives nullopt.
    const std::string_view number = text.front() == '-' ? text : digits;
    T value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// The rounded significant digits (trailing zeros dropped) and decimal exponent of a finite,
// non-zero magnitude.
struct Decimal {
    // Holds at least one digit, the first standing before the decimal point: 1234.5 is "12345"
    // with exponent 3.
    std::string digits;
    int exponent = 0;
};

// The exponent is read after rounding, so a carry is already in it: the float nearest 0.0001 is
// about 9.9999997e-05, rounds to 1.000000e-04 and gives the digit "1" with exponent -4.
Decimal RoundToSignificant(float magnitude) {
    char buffer[32];
    // A double holds every float exactly, so this rounds the float's own value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, result.ptr); // d.dddddde+XX
    const auto e = text.find('e');
    Decimal decimal;
    decimal.digits.push_back(text.front());
    decimal.digits.append(text.substr(2, e - 2));
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    decimal.exponent = ParseInteger<int>(text.substr(e + 1)).value_or(0);
    return decimal;
}

// Writes at least two exponent digits: "15" with exponent 10 becomes "1.5E+10", and "1" with
// exponent -5 becomes "1E-05".
std::string ExponentForm(const Decimal& decimal) {
    std::string text(1, decimal.digits.front());
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    text += decimal.exponent < 0 ? "E-" : "E+";
    const std::string exponent = FormatInteger(std::abs(decimal.exponent));
    if (exponent.size() < 2) {
        text += '0';
    }
    return text + exponent;
}

// The layout depends on where the point falls: "12" with exponent -3 gives "0.0012", "15" with
// exponent 3 gives "1500", and "12345" with exponent 3 gives "1234.5".
std::string FixedForm(const Decimal& decimal) {
    if (decimal.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
    if (decimal.digits.size() <= integerDigits) {
        return decimal.digits + std::string(integerDigits - decimal.digits.size(), '0');
    }
    return decimal.digits.substr(0, integerDigits) + "." + decimal.digits.substr(integerDigits);
}

// A float text split into what from_chars reads, plus the decimal magnitude (the exponent
// of its leading digit, plus one) that tells overflow from underflow when from_chars gives up.
struct FloatSyntax {
    std::string plain;
    int magnitude = 0;
};

// Walks the text once: sign, integer digits, fraction, exponent. A digit is needed before or after
// the point, so "5." and ".5" pass and "." does not.
std::optional<FloatSyntax> ScanFloat(std::string_view text) {
    FloatSyntax syntax;
    std::size_t i = 0;
    const auto digitAt = [&](std::size_t at) {
        return at < text.size() && IsDigit(text[at]);
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus is dropped because from_chars refuses it.
        if (text[i] == '-') {
            syntax.plain += '-';
        }
        ++i;
    }
    int significantIntegerDigits = 0;
    int leadingFractionZeros = 0;
    bool anyDigit = false;
    bool nonZeroSeen = false;
    // Commas are skipped anywhere after the first integer digit, whatever the grouping: "1,234"
    // and "12,34" both yield "1234".
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && anyDigit)); ++i) {
        if (text[i] == ',') {
            continue;
        }
        anyDigit = true;
        nonZeroSeen = nonZeroSeen || text[i] != '0';
        significantIntegerDigits += nonZeroSeen ? 1 : 0;
        syntax.plain += text[i];
    }
    if (i < text.size() && text[i] == '.') {
        syntax.plain += text[i++];
        for (; digitAt(i); ++i) {
            anyDigit = true;
            leadingFractionZeros += !nonZeroSeen && text[i] == '0' ? 1 : 0;
            nonZeroSeen = nonZeroSeen || text[i] != '0';
            syntax.plain += text[i];
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        syntax.plain += text[i++];
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            syntax.plain += text[i++];
        }
        if (!digitAt(i)) {
            return std::nullopt;
        }
        for (; digitAt(i); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), exponentCap);
            syntax.plain += text[i];
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // "1234.5" gives 4, "0.00012" gives -3 and "12e-5" gives 2 - 5 = -3. For a non-zero number, 0
    // or less means a size below 1.
    syntax.magnitude =
        (significantIntegerDigits > 0 ? significantIntegerDigits : -leadingFractionZeros) + exponent;
    return syntax;
}

} // namespace

std::string NumberText::Format(int32_t value) {
    return FormatInteger(value);
}
std::string NumberText::Format(int64_t value) {
    return FormatInteger(value);
}

std::string NumberText::Format(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (value == 0) {
        return "0";
    }
    const Decimal decimal = RoundToSignificant(std::fabs(value));
    const bool exponentForm = decimal.exponent < -4 || decimal.exponent >= significantDigits;
    return (value < 0 ? "-" : "") + (exponentForm ? ExponentForm(decimal) : FixedForm(decimal));
}

// Rounds half away from zero on the shortest decimal text that identifies the float, not on its
// binary value: 2.675 with 2 decimals gives "2.68", although the stored float lies just below
// 2.675. Trailing zeros are dropped, so decimals is an upper limit.
std::string NumberText::FormatDecimals(float value, int decimals) {
    if (!std::isfinite(value)) {
        return Format(value);
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    decimals = std::max(decimals, 0);
    if (fraction.size() > static_cast<std::size_t>(decimals)) {
        const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
        fraction.resize(static_cast<std::size_t>(decimals));
        // Carry the rounding through the kept digits, the fraction's first.
        std::string kept = whole + fraction;
        for (auto at = kept.rbegin(); up && at != kept.rend(); ++at) {
            if (*at == '9') {
                *at = '0';
                continue;
            }
            ++*at;
            break;
        }
        // All zeros after rounding up means the carry ran off the front: 9.996 with 2 decimals
        // keeps "999", which turns into "000" and then "1000", split again into "10" and "00".
        if (up && std::ranges::all_of(kept, [](char c) { return c == '0'; })) {
            kept.insert(kept.begin(), '1');
        }
        whole = kept.substr(0, kept.size() - fraction.size());
        fraction = kept.substr(kept.size() - fraction.size());
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Keeps -0.4 with 0 decimals from being written as "-0".
    const bool zero = std::ranges::all_of(whole, [](char c) { return c == '0'; }) && fraction.empty();
    return (value < 0 && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::optional<int32_t> NumberText::ParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> NumberText::ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

// Accepts the words Format writes for non-finite values, in exact case, and leaves the rest to
// ScanFloat. A sign before "NaN" is accepted and ignored.
std::optional<float> NumberText::ParseFloat(std::string_view text) {
    text = Trim(text);
    std::string_view word = text;
    const bool negative = !word.empty() && word.front() == '-';
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        word.remove_prefix(1);
    }
    if (word == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (word == "Infinity") {
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    const auto syntax = ScanFloat(text);
    if (!syntax) {
        return std::nullopt;
    }
    const std::string& plain = syntax->plain;
    float value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports overflow and underflow with the same error, so the magnitude decides:
    // "1e-50" has 1 - 50 = -49 and becomes a zero with its sign, while "1e50" has 51 and is
    // refused.
    if (error == std::errc::result_out_of_range && syntax->magnitude <= 0) {
        return negative ? -0.0f : 0.0f;
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

// Multiplies decimal text by the factor without floating point and rounds a remainder up. Commas,
// exponents and a minus sign are refused, as are a factor of 0 or less and a result that is 0 or
// exceeds int32_t.
std::optional<int32_t> NumberText::ParsePositiveTimesRoundedUp(std::string_view text, int32_t factor) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !std::ranges::all_of(whole, IsDigit) ||
        !std::ranges::all_of(fraction, IsDigit) || factor <= 0) {
        return std::nullopt;
    }
    // The digits times the factor, least significant first, in plain long multiplication: exact for
    // any length of text.
    std::string digits(whole);
    // The point is dropped here and restored by cutting fraction.size() digits off the product:
    // "2.5" times 3 is worked as 25 times 3 and stored reversed as "57", where 5 is the remainder
    // and 7 the whole part, so the result is 8.
    digits += fraction;
    std::string product;
    uint64_t carry = 0;
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        carry += static_cast<uint64_t>(*at - '0') * static_cast<uint64_t>(factor);
        product.push_back(static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    for (; carry > 0; carry /= 10) {
        product.push_back(static_cast<char>('0' + carry % 10));
    }
    const bool rest =
        std::any_of(product.begin(),
                    product.begin() + static_cast<std::ptrdiff_t>(std::min(fraction.size(), product.size())),
                    [](char c) { return c != '0'; });
    // The whole part of the product, most significant first, without leading zeros.
    std::string_view wholeDigits(product);
    wholeDigits.remove_prefix(std::min(fraction.size(), product.size()));
    while (!wholeDigits.empty() && wholeDigits.back() == '0') {
        wholeDigits.remove_suffix(1);
    }
    constexpr int64_t largest = std::numeric_limits<int32_t>::max();
    // Ten digits are enough for the largest int32_t and still fit an int64_t, so the loop below
    // can't overflow.
    if (wholeDigits.size() > 10) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (auto at = wholeDigits.rbegin(); at != wholeDigits.rend(); ++at) {
        value = value * 10 + (*at - '0');
    }
    value += rest ? 1 : 0;
    // The remainder is added before this test, so a product of 0.001 gives 1, while an exact 0 is
    // refused.
    if (value <= 0 || value > largest) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace talemoot
