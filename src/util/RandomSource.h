#pragma once

#include <cstdint>
#include <random>

namespace talemoot {

// Where every random draw of the system comes from. One source serves the whole
// process; tests put a scripted one in its place with RandomSource::Scope.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform over min, min + 1, ... max - 1; min when max is not above min.
    virtual int32_t Range(int32_t min, int32_t max) = 0;
    // Uniform over [min, max], both ends included.
    virtual float Range(float min, float max) = 0;

    // The source in use: the innermost live Scope's, else the process's own generator.
    static RandomSource& Current();

    // Makes a source the current one for the scope's lifetime, then restores the previous one.
    class Scope {
    public:
        explicit Scope(RandomSource& source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RandomSource* previous;
    };
};

// The process's own source: a Mersenne Twister seeded once from std::random_device.
// Its state is never saved, so draws differ from run to run. One made with a seed of its own
// and put in place with RandomSource::Scope draws the same values every time, so that a test
// or a benchmark can repeat a generated map.
class GeneratorRandomSource final : public RandomSource {
public:
    GeneratorRandomSource();
    explicit GeneratorRandomSource(uint32_t seed);

    int32_t Range(int32_t min, int32_t max) override;
    float Range(float min, float max) override;

    // The float draw's mapping of 32 raw bits onto [min, max]: bits / (2^32 - 1) is the
    // position t in [0, 1], and min * (1 - t) + max * t is computed in double, so 0 gives
    // min exactly, 0xFFFFFFFF gives max exactly and no intermediate step overflows.
    static float FloatFromBits(uint32_t bits, float min, float max);

private:
    std::mt19937 generator;
};

} // namespace talemoot
