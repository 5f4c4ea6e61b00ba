/*
 * Checks Base64 in both directions: known pairs, a round trip over all byte values, and malformed
 * texts, for which Decode gives nullopt.
 */
#include "util/Base64.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, StandardVectorsBothWays) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> all;
    // Counting down puts 255, 254 and so on first, so the text starts with characters from the end
    // of the alphabet. The 256 bytes leave one over after 85 groups of three, which covers padding
    // as well.
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const std::string text = Base64::Encode(all);
    EXPECT_EQ(text.substr(0, 8), "//79/Pv6");
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, MalformedTextDoesNotDecode) {
    // Decoding is strict: wrong or misplaced padding, blanks, newlines, the URL-style "-" and "_",
    // and bytes outside ASCII each make the whole text fail.
    for (const char* text :
         {"Zg=", "Zg===", "Z===", "====", "Zm9v\n", "Zm 9v", "Zg==Zg==", "=Zg=", "Zm-v", "Zm_v", "Zm9\xC3"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace talemoot
