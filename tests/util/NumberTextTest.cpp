/*
 * Pins down how NumberText writes and reads numbers as text, mostly through tables of inputs with
 * their exact results. The two float tables run through one shared helper, once under the locale
 * the process has and once under a German one, so a locale-dependent step shows up as a table
 * mismatch. Integers, exact decimal products and rounding to a number of decimals have tables of
 * their own. In the reading tables an empty optional means the text must be refused.
 */
#include "util/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

// Seven significant digits are kept, so 10000001 loses its last digit and reads like 10000000.
// Plain form holds from 0.0001 up to 9999999; outside that range the text switches to an exponent
// of at least two digits. Negative zero loses its sign.
const std::vector<std::pair<float, std::string>> floatTexts = {
    {0.1f, "0.1"},
    {1.524f, "1.524"},
    {1.0f / 3.0f, "0.3333333"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {10000000.0f, "1E+07"},
    {10000001.0f, "1E+07"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
    {0.0f, "0"},
    {-0.0f, "0"},
    {-2.5f, "-2.5"},
    {100.0f, "100"},
    {9999999.0f, "9999999"},
    {123456.78f, "123456.8"},
    {0.000123456789f, "0.0001234568"},
    {15000000.0f, "1.5E+07"},
    {-0.00002f, "-2E-05"},
    {std::numeric_limits<float>::max(), "3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
    {0.99999999f, "1"},
};

// Commas are skipped as group marks, but not before the first digit or after the point, so ",5"
// and "1.000,5" are refused. Too large a number is refused, while one too small becomes zero.
// Infinity and NaN are read only in the spelling that Format writes.
const std::vector<std::pair<std::string, std::optional<float>>> floatReads = {
    {"1E-05", 0.00001f},
    {"1e-05", 0.00001f},
    {" -2.5\t", -2.5f},
    {"+3", 3.0f},
    {"1,000.5", 1000.5f},
    {"1,234,567", 1234567.0f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"1.5E+07", 15000000.0f},
    {"-Infinity", -std::numeric_limits<float>::infinity()},
    {"+Infinity", std::numeric_limits<float>::infinity()},
    {"3.4028235E+38", std::numeric_limits<float>::max()},
    {"1.401298E-45", std::numeric_limits<float>::denorm_min()},
    {"1e-50", 0.0f},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"abc", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {",5", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1.000,5", std::nullopt},
    {"1 000", std::nullopt},
    {"--1", std::nullopt},
    {"3.5e38", std::nullopt},
    {"-1e39", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x1p3", std::nullopt},
    {".", std::nullopt},
};

void ExpectFloatForms() {
    for (const auto& [value, text] : floatTexts) {
        EXPECT_EQ(NumberText::Format(value), text) << text;
    }
    for (const auto& [text, value] : floatReads) {
        const auto read = NumberText::ParseFloat(text);
        // Optionals are compared whole: a refusal matches only an expected refusal, and a number
        // must be exactly the listed float.
        EXPECT_EQ(read, value) << '"' << text << '"';
    }
    // NaN is unequal to itself, so it cannot stand in the table. The fallback of 0 makes a refused
    // text fail here.
    EXPECT_TRUE(std::isnan(NumberText::ParseFloat("NaN").value_or(0.0f)));
    // The table cannot tell -0 from 0 because they compare equal, so the sign bit is checked. The
    // positive fallback makes a refusal fail.
    EXPECT_TRUE(std::signbit(NumberText::ParseFloat("-1e-50").value_or(1.0f)));
}

TEST(NumberTextTest, FloatsWriteAndReadTheirOneForm) {
    ExpectFloatForms();
}

TEST(NumberTextTest, ReadingWhatWasWrittenKeepsTheText) {
    // Texts are compared, not floats, because seven digits do not always lead back to the same
    // float: 1/3 is written "0.3333333", which reads as the float just below it, and that one is
    // again written "0.3333333".
    for (const float value :
         {1.0f / 3.0f, 2.0f / 3.0f, 1.524f, 123456.78f, 7.0e-5f, 1.17549435e-38f, 9.8765432e20f}) {
        const std::string text = NumberText::Format(value);
        const auto read = NumberText::ParseFloat(text);
        // The assertion leaves the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(NumberText::Format(*read), text);
    }
}

TEST(NumberTextTest, IntegersHaveOnePlainDecimalForm) {
    EXPECT_EQ(NumberText::Format(int32_t{0}), "0");
    // The lowest value is built by subtraction because 2147483648 alone does not fit a 32-bit int.
    EXPECT_EQ(NumberText::Format(int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(NumberText::Format(int64_t{9223372036854775807}), "9223372036854775807");

    // Stricter than float reading: blanks around the number and leading zeros pass, but a comma, a
    // point or an exponent does not. The cases go from nine to ten digits and then to one past
    // each limit.
    const std::vector<std::pair<std::string, std::optional<int32_t>>> reads = {
        {"42", 42},
        {" 42 ", 42},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"999999999", 999999999},
        {"1000000000", 1000000000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, value] : reads) {
        EXPECT_EQ(NumberText::ParseInt(text), value) << '"' << text << '"';
    }
    EXPECT_EQ(NumberText::ParseLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NumberText::ParseLong("9223372036854775808"), std::nullopt);
}

// The process locale during one test; the previous one is restored after it.
class ProcessLocale {
public:
    // The name is copied into a string first, because a later setlocale call may overwrite the
    // text the query returned.
    explicit ProcessLocale(const char* name)
        : previous(std::setlocale(LC_ALL, nullptr)) {
        applied = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Runs on an early return from a failed assertion too, so later tests do not inherit the
    // changed locale.
    ~ProcessLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool applied = false;

private:
    std::string previous;
};

TEST(NumberTextTest, DecimalCommaLocaleChangesNothing) {
    const ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.applied) << "the de_DE.UTF-8 locale is not installed";
    // Proves that the C library really uses a decimal comma now; otherwise the checks below would
    // show nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectFloatForms();
    // The comma is still a group mark, so the digits join to 15; a reader that followed the locale
    // would give 1.5.
    EXPECT_EQ(NumberText::ParseFloat("1,5"), 15.0f);
    EXPECT_EQ(NumberText::Format(int32_t{-1234567}), "-1234567");
}

struct DecimalCase {
    std::string_view text;
    int32_t factor;
    // Empty when the text is refused, is not above zero, or gives a product beyond int32_t.
    std::optional<int32_t> product;
    const char* what;
};

TEST(NumberTextTest, PositiveDecimalsTimesAFactorAreExactAndRoundedUp) {
    const DecimalCase cases[] = {
        {"2.5", 10, 25, "minutes to rounds"},
        {"0.01", 1, 1, "a fraction of a round is one round"},
        {"0.07", 600, 42, "exact where a double gives 42.00000000000001"},
        {"0.071", 600, 43, "a remainder rounds up"},
        {" +3 ", 14400, 43200, "blanks and a plus"},
        {"1.", 10, 10, "a point without fraction"},
        {".5", 600, 300, "a fraction without whole part"},
        {"000000000000000000007", 1, 7, "leading zeros are no size"},
        {"0.0000000000000000000000000001", 600, 1, "any length of fraction is exact"},
        {"2147483647", 1, 2147483647, "the largest count"},
        {"149130.79", 14400, 2147483376, "days near the largest count"},
        {"2147483648", 1, std::nullopt, "one beyond"},
        {"149131", 14400, std::nullopt, "a product beyond"},
        {"99999999999999999999", 1, std::nullopt, "far beyond"},
        {"0", 10, std::nullopt, "zero"},
        {"0.000", 10, std::nullopt, "zero with a fraction"},
        {"-1", 10, std::nullopt, "negative"},
        {"1e3", 1, std::nullopt, "exponent"},
        {"nan", 1, std::nullopt, "not a number"},
        {"inf", 1, std::nullopt, "infinity"},
        {"2,5", 10, std::nullopt, "a decimal comma"},
        {"1.2.3", 1, std::nullopt, "two points"},
        {".", 1, std::nullopt, "a point alone"},
        {"", 1, std::nullopt, "empty"},
        {"abc", 1, std::nullopt, "words"},
        {"+", 1, std::nullopt, "a sign alone"},
        {"1 2", 1, std::nullopt, "a blank inside"},
    };
    // For instance 0.071 * 600 is 42.6 and becomes 43, while 0.07 * 600 must stay 42, although
    // rounding up the double product would give 43. 149131 * 14400 is 2147486400, past the limit
    // of 2147483647.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ParsePositiveTimesRoundedUp(c.text, c.factor), c.product)
            << c.what << ": " << c.text;
    }
}

TEST(NumberTextTest, AtMostSomeDecimalsDropTrailingZeros) {
    struct Case {
        float value;
        int decimals;
        std::string_view text;
    };
    // Halves go away from zero: 2.125 gives 2.13 and -1.25 gives -1.3. 0.775f is stored slightly
    // below 0.775 and must still give 0.78, so rounding the exact binary value would not do. A
    // result that rounds to zero carries no minus.
    const Case cases[] = {
        {12.5f, 2, "12.5"},         {3.0f, 2, "3"},   {2.125f, 2, "2.13"}, {0.775f, 2, "0.78"},
        {9.999f, 2, "10"},          {0.004f, 2, "0"}, {-0.004f, 2, "0"},   {-1.25f, 1, "-1.3"},
        {1234567.0f, 2, "1234567"}, {0.1f, 1, "0.1"}, {7.96f, 1, "8"},     {0.0f, 2, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatDecimals(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(NumberText::FormatDecimals(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(NumberText::FormatDecimals(-std::numeric_limits<float>::infinity(), 2), "-Infinity");
    const ProcessLocale german("de_DE.UTF-8");
    EXPECT_EQ(NumberText::FormatDecimals(12.5f, 2), "12.5") << "no decimal comma";
}

} // namespace
} // namespace talemoot
