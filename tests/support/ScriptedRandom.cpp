/*
 * Answers random draws from one queue that a test fills beforehand, so integers and floats must be
 * queued in the exact order the code under test draws them. Both Range methods note the bounds
 * asked for and then let Answer take and check the next value. A missing or unfitting value fails
 * the test but still yields min, so the code can run on.
 */
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace talemoot::testing {

namespace {

template <typename T> std::string Describe(T min, T max) {
    return std::string(std::is_same_v<T, float> ? "float" : "integer") + " draw (" +
           ::testing::PrintToString(min) + ", " + ::testing::PrintToString(max) + ")";
}

// Integer draws exclude max (and give min when max is not above it); float draws include it.
template <typename T> bool Inside(T value, T min, T max) {
    if constexpr (std::is_same_v<T, float>) {
        return value >= min && value <= max;
    } else {
        // A draw of (1, 7) takes 1 to 6, and a draw of (3, 3) takes only 3.
        return max <= min ? value == min : value >= min && value < max;
    }
}

// The next queued value for this draw; min, after failing the test, when it does not fit.
template <typename T> T Answer(std::deque<std::variant<int32_t, float>>& queued, T min, T max) {
    if (queued.empty()) {
        ADD_FAILURE() << "unscripted " << Describe(min, max);
        return min;
    }
    const auto next = queued.front();
    // Removed before the checks, so a value that does not fit is used up and the next draw gets
    // the one after it.
    queued.pop_front();
    // Kinds are not converted: a queued integer 1 does not answer a float draw.
    if (!std::holds_alternative<T>(next)) {
        ADD_FAILURE() << "the wrong kind of value was scripted for the " << Describe(min, max);
        return min;
    }
    const T value = std::get<T>(next);
    if (!Inside(value, min, max)) {
        ADD_FAILURE() << "scripted " << ::testing::PrintToString(value) << " is outside the "
                      << Describe(min, max);
        return min;
    }
    return value;
}

} // namespace

ScriptedRandom::ScriptedRandom() = default;

ScriptedRandom::~ScriptedRandom() {
    // Leftover values mean that fewer draws were made than the test scripted.
    if (!queued.empty()) {
        ADD_FAILURE() << queued.size() << " scripted random value(s) were never drawn";
    }
}

void ScriptedRandom::QueueInts(std::initializer_list<int32_t> values) {
    queued.insert(queued.end(), values.begin(), values.end());
}

void ScriptedRandom::QueueFloats(std::initializer_list<float> values) {
    queued.insert(queued.end(), values.begin(), values.end());
}

int32_t ScriptedRandom::Range(int32_t min, int32_t max) {
    // Noted before answering, so a draw that fails is listed too.
    draws.push_back(IntDraw{min, max});
    return Answer(queued, min, max);
}

float ScriptedRandom::Range(float min, float max) {
    draws.push_back(FloatDraw{min, max});
    return Answer(queued, min, max);
}

void PrintTo(const ScriptedRandom::IntDraw& draw, std::ostream* out) {
    *out << "IntDraw(" << draw.min << ", " << draw.max << ")";
}

void PrintTo(const ScriptedRandom::FloatDraw& draw, std::ostream* out) {
    *out << "FloatDraw(" << draw.min << ", " << draw.max << ")";
}

} // namespace talemoot::testing
