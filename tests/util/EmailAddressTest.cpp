/*
 * Checks EmailAddress::Valid against a table of accepted and refused addresses. The rule is syntax
 * alone: a domain of one label or a bracketed literal passes, while a display name, stray blanks
 * or misplaced dots do not.
 */
#include "util/EmailAddress.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

struct AddressCase {
    std::string_view email;
    bool valid;
    // Printed with the address when a case fails, so the broken rule is named.
    const char* what;
};

TEST(EmailAddressTest, ValidFollowsTheAddressSyntax) {
    // A quoted local part may hold blanks, at signs and escaped quotes, so the separating at sign
    // isn't simply the first one: in the quoted "sam@home" case it is the one after the closing
    // quote. Outside quotes a second at sign is an error. Dots must stand between non-empty
    // pieces, on both sides of the at sign.
    const AddressCase cases[] = {
        {"sam@example.com", true, "plain"},
        {"sam.gamgee@mail.example.co.uk", true, "dotted"},
        {"sam+dice@example.com", true, "plus-tagged"},
        {"o'brien_2@example.com", true, "other atom characters"},
        {"sam@localhost", true, "domain of one label"},
        {"\"sam gamgee\"@example.com", true, "quoted local part with a blank"},
        {"\"sam@home\"@example.com", true, "quoted at sign"},
        {"\"sam\\\"g\"@example.com", true, "escaped quote inside quotes"},
        {"sam@[192.168.0.1]", true, "domain literal"},
        {"sam", false, "no at sign"},
        {"sam@", false, "missing domain"},
        {"@example.com", false, "missing local part"},
        {"sam@home@example.com", false, "two at signs unquoted"},
        {"sam@example.com.", false, "trailing dot in the domain"},
        {"sam.@example.com", false, "trailing dot in the local part"},
        {".sam@example.com", false, "leading dot"},
        {"sam..g@example.com", false, "two dots in a row"},
        {"sam@example..com", false, "empty domain label"},
        {"sam gamgee@example.com", false, "unquoted blank"},
        {" sam@example.com", false, "blank before"},
        {"Sam <sam@example.com>", false, "display name"},
        {"\"sam@example.com", false, "unclosed quote"},
        {"\"sam\"x@example.com", false, "text after the closing quote"},
        {"sam@[1.2.3.4", false, "unclosed domain literal"},
        {"s\xC3\xA1m@example.com", false, "character outside the address syntax"},
        {"", false, "empty"},
    };
    for (const AddressCase& c : cases) {
        EXPECT_EQ(EmailAddress::Valid(c.email), c.valid) << c.what << ": " << c.email;
    }
}

} // namespace
} // namespace talemoot
