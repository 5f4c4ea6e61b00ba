#pragma once

#include "util/RandomSource.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <ostream>
#include <variant>
#include <vector>

namespace talemoot::testing {

// A random source that answers with queued values and records every draw's bounds.
// While it lives it is the current source. A draw with nothing queued, a queued value of
// the other kind or outside the draw's bounds, and values left undrawn at the end fail the
// running test.
class ScriptedRandom final : public RandomSource {
public:
    struct IntDraw {
        int32_t min;
        int32_t max;
        bool operator==(const IntDraw&) const = default;
    };
    struct FloatDraw {
        float min;
        float max;
        bool operator==(const FloatDraw&) const = default;
    };
    using Draw = std::variant<IntDraw, FloatDraw>;

    ScriptedRandom();
    ~ScriptedRandom() override;

    void QueueInts(std::initializer_list<int32_t> values);
    void QueueFloats(std::initializer_list<float> values);

    int32_t Range(int32_t min, int32_t max) override;
    float Range(float min, float max) override;

    // Every draw so far, in order.
    const std::vector<Draw>& Draws() const { return draws; }

private:
    Scope scope{*this};
    std::deque<std::variant<int32_t, float>> queued;
    std::vector<Draw> draws;
};

void PrintTo(const ScriptedRandom::IntDraw& draw, std::ostream* out);
void PrintTo(const ScriptedRandom::FloatDraw& draw, std::ostream* out);

} // namespace talemoot::testing
