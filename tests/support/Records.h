#pragma once

#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// A record holding one text, stored as it is (also when empty).
inline ChangeData WithText(std::string_view key, std::string_view text) {
    ChangeData record;
    record.Set(key, text, true);
    return record;
}

// A text a reader must refuse, and the start of the one report it must make.
struct Refusal {
    std::string text;
    std::string reportStart;
};

// Expects read(text) to give no value and to report exactly once, as each case says.
template <typename Read>
void ExpectRefusals(const TestEnvironment& env, Read read, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        const std::size_t before = env.Reports().size();
        EXPECT_FALSE(read(c.text).has_value()) << c.text;
        ASSERT_EQ(env.Reports().size(), before + 1) << c.text;
        EXPECT_EQ(env.Reports().back().substr(0, c.reportStart.size()), c.reportStart) << c.text;
    }
}

} // namespace talemoot::testing
