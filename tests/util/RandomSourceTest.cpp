/*
 * Checks a generator-backed random source by sampling and by seed, and a scripted one that hands
 * out queued values. For both, an integer draw leaves out its upper bound, while a float draw may
 * return either end. Building a ScriptedRandom makes it RandomSource::Current() until it is
 * destroyed, so tests can draw through the static accessor as well as through the object. The
 * script reports misuse as nonfatal test failures, which the last test catches and compares with
 * the expected text.
 */
#include "util/RandomSource.h"

#include "support/ScriptedRandom.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedRandom;

constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

TEST(RandomSourceTest, IntegerDrawsStayBelowTheUpperBound) {
    GeneratorRandomSource source;
    std::set<int32_t> seen;
    // With five values, 2000 even draws miss a given one with odds of about 0.8^2000, so the check
    // on seen after the loop does not fail by chance.
    for (int i = 0; i < 2000; ++i) {
        const int32_t small = source.Range(0, 5);
        ASSERT_GE(small, 0);
        ASSERT_LT(small, 5);
        seen.insert(small);
        ASSERT_EQ(source.Range(3, 3), 3);
        ASSERT_EQ(source.Range(-7, -6), -7);
        // The width of this range, 2^32 - 1, does not fit in int32_t. No int32_t lies above
        // int32Max, so ruling out that one value is the whole upper bound check.
        ASSERT_NE(source.Range(int32Min, int32Max), int32Max);
        ASSERT_LT(source.Range(int32Max - 1, int32Max), int32Max);
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3, 4));
    // Reversed bounds give back the first argument, just as the empty range (3, 3) does above.
    EXPECT_EQ(source.Range(5, 2), 5);
}

TEST(RandomSourceTest, ASeededSourceRepeatsItsDraws) {
    GeneratorRandomSource first(42);
    GeneratorRandomSource second(42);
    GeneratorRandomSource other(43);
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(first.Range(1, 21));
        b.push_back(second.Range(1, 21));
        c.push_back(other.Range(1, 21));
    }
    EXPECT_EQ(a, b);
    // Each draw has 20 possible values, so two unrelated sequences of 20 agree with odds of only 1
    // in 20^20.
    EXPECT_NE(a, c);
}

TEST(RandomSourceTest, FloatDrawsStayWithinBothEnds) {
    GeneratorRandomSource source;
    for (int i = 0; i < 2000; ++i) {
        const float value = source.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
        ASSERT_EQ(source.Range(2.0f, 2.0f), 2.0f);
    }
}

TEST(RandomSourceTest, FloatMappingReachesBothEndsExactly) {
    constexpr uint32_t lowest = 0;
    constexpr uint32_t highest = std::numeric_limits<uint32_t>::max();
    // Computing min + (max - min) * t in float can miss max by a rounding step when the ends are
    // inexact or far apart in size, so the pairs are compared with exact equality.
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-5.5f, 1e7f}, {3.0f, 3.0f}};
    for (const auto& [min, max] : ranges) {
        EXPECT_EQ(GeneratorRandomSource::FloatFromBits(lowest, min, max), min);
        EXPECT_EQ(GeneratorRandomSource::FloatFromBits(highest, min, max), max);
    }
    EXPECT_FLOAT_EQ(GeneratorRandomSource::FloatFromBits(highest / 2, 0.0f, 1.0f), 0.5f);

    constexpr float big = std::numeric_limits<float>::max();
    // The width big - (-big) overflows float to infinity, so the mapping must not depend on a
    // width held in a float.
    EXPECT_EQ(GeneratorRandomSource::FloatFromBits(highest, -big, big), big);
    EXPECT_TRUE(std::isfinite(GeneratorRandomSource::FloatFromBits(highest / 3, -big, big)));
}

TEST(RandomSourceTest, ScopesReplaceTheCurrentSourceAndRestoreIt) {
    RandomSource& process = RandomSource::Current();
    {
        GeneratorRandomSource outer;
        // Locals are destroyed in reverse order, so declaring the source before its scope keeps it
        // alive until the scope has put the previous source back.
        RandomSource::Scope outerScope(outer);
        EXPECT_EQ(&RandomSource::Current(), &outer);
        {
            ScriptedRandom scripted;
            EXPECT_EQ(&RandomSource::Current(), &scripted);
        }
        EXPECT_EQ(&RandomSource::Current(), &outer);
    }
    EXPECT_EQ(&RandomSource::Current(), &process);
}

TEST(RandomSourceTest, ScriptedRandomAnswersInOrderAndRecordsBounds) {
    ScriptedRandom random;
    random.QueueInts({4});
    random.QueueFloats({0.25f});
    random.QueueInts({3});
    EXPECT_EQ(RandomSource::Current().Range(0, 5), 4);
    EXPECT_EQ(RandomSource::Current().Range(0.0f, 1.0f), 0.25f);
    // The empty range still uses up a scripted value and is recorded as a draw. It accepts its own
    // lower bound, 3, although 3 is also the upper bound.
    EXPECT_EQ(RandomSource::Current().Range(3, 3), 3);
    EXPECT_THAT(random.Draws(), ElementsAre(ScriptedRandom::Draw{ScriptedRandom::IntDraw{0, 5}},
                                            ScriptedRandom::Draw{ScriptedRandom::FloatDraw{0.0f, 1.0f}},
                                            ScriptedRandom::Draw{ScriptedRandom::IntDraw{3, 3}}));
}

// Each case makes one bad draw (or none) on a fresh script and names the failure it must raise.
struct BadScript {
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*run)(ScriptedRandom&);
    const char* failure;
};

TEST(RandomSourceTest, ScriptedRandomFailsTheTestOnUnscriptedOrBadDraws) {
    const BadScript cases[] = {
        {[](ScriptedRandom& r) { EXPECT_EQ(r.Range(2, 9), 2); }, "unscripted integer draw (2, 9)"},
        {[](ScriptedRandom& r) {
             r.QueueInts({5});
             // A rejected draw returns the lower bound. EXPECT_NONFATAL_FAILURE wants exactly one
             // failure, so this check has to pass, and the rejected value must not be reported
             // again as never drawn.
             EXPECT_EQ(r.Range(0, 5), 0);
         },
         "scripted 5 is outside the integer draw (0, 5)"},
        {[](ScriptedRandom& r) {
             r.QueueInts({1});
             EXPECT_EQ(r.Range(0.5f, 1.0f), 0.5f);
         },
         "wrong kind of value was scripted for the float draw"},
        {[](ScriptedRandom& r) {
             r.QueueFloats({1.5f});
             EXPECT_EQ(r.Range(0.0f, 1.0f), 0.0f);
         },
         "outside the float draw"},
        {[](ScriptedRandom& r) { r.QueueInts({1}); }, "1 scripted random value(s) were never drawn"},
    };
    for (const BadScript& bad : cases) {
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedRandom random;
                bad.run(random);
            },
            bad.failure);
    }
}

} // namespace
} // namespace talemoot
