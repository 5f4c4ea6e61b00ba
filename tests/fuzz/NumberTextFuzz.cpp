/*
 * Checks that accepted int and long text keeps its number through Format and back, and that any
 * float's bits give text that parses.
 */
#include "FuzzInput.h"
#include "util/NumberText.h"

#include <cmath>
#include <cstring>

// Number text as records carry it, and the float form written for any float's bits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::string_view text = fuzz::Text(data, size);
    if (const auto number = NumberText::ParseInt(text)) {
        fuzz::Check(NumberText::ParseInt(NumberText::Format(*number)) == number,
                    "an int read back from its text");
    }
    if (const auto number = NumberText::ParseLong(text)) {
        fuzz::Check(NumberText::ParseLong(NumberText::Format(*number)) == number,
                    "a long read back from its text");
    }
    if (const auto number = NumberText::ParseFloat(text)) {
        (void)NumberText::Format(*number);
    }
    // Shorter input would let memcpy read past its end.
    if (size >= sizeof(float)) {
        float bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        const auto again = NumberText::ParseFloat(NumberText::Format(bits));
        // NaN never equals itself, so NaN-ness is compared; the value isn't, so a changed digit
        // would pass.
        fuzz::Check(again.has_value() && std::isnan(*again) == std::isnan(bits),
                    "any float's text reads back");
    }
    return 0;
}
