/*
 * Builds an English ordinal by appending to the formatted number a suffix picked from its last two
 * digits, then its last.
 */
#include "util/IntExtensions.h"

#include "util/NumberText.h"

#include <string_view>

namespace talemoot::IntExtensions {

namespace {

std::string_view Suffix(int32_t number) {
    if (number < 1) {
        return "";
    }
    // Tested first, because 112 ends in 2 yet takes "th".
    switch (number % 100) {
    case 11:
    case 12:
    case 13:
        return "th";
    default:
        break;
    }
    switch (number % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace

std::string Ordinal(int32_t number) {
    return NumberText::Format(number) + std::string(Suffix(number));
}

} // namespace talemoot::IntExtensions
