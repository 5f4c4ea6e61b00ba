#include "sync/JsonFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace talemoot {
namespace {

// A text written in place is what the library writes of it, whichever byte comes first that
// needs escaping or a look beyond ASCII.
TEST(JsonFields, ATextIsWrittenAsTheLibraryWritesIt) {
    const std::string texts[] = {
        "",
        "swings a rusty scimitar",
        "\"quoted\"",
        "ends with a backslash \\",
        "tab\tand line\nand bell\x07",
        "\x1f",
        "plain, then h\xC3\xA9llo",
        "a quote \" then w\xC3\xB6rld",
        "broken \xFF byte",
        std::string("nul \0 inside", 12),
    };
    for (const std::string& text : texts) {
        std::string written = "[";
        JsonFields::AppendText(written, text);
        EXPECT_EQ(written, "[" + JsonFields::Dump(nlohmann::ordered_json(text))) << text;
    }
}

} // namespace
} // namespace talemoot
