#include "util/RandomSource.h"

#include <limits>

namespace talemoot {

namespace {

RandomSource* scoped = nullptr;

} // namespace

RandomSource& RandomSource::Current() {
    if (scoped != nullptr) {
        return *scoped;
    }
    static GeneratorRandomSource processSource;
    return processSource;
}

RandomSource::Scope::Scope(RandomSource& source)
    : previous(scoped) {
    scoped = &source;
}

RandomSource::Scope::~Scope() {
    scoped = previous;
}

GeneratorRandomSource::GeneratorRandomSource()
    : generator(std::random_device{}()) {}

GeneratorRandomSource::GeneratorRandomSource(uint32_t seed)
    : generator(seed) {}

int32_t GeneratorRandomSource::Range(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    // The span is at most 2^32 - 1. Raw values at or above the largest multiple of the span
    // are drawn again, so every offset is equally likely.
    constexpr uint64_t rawCount = uint64_t{1} << 32;
    const auto span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
    const uint64_t accepted = rawCount - rawCount % span;
    uint64_t raw = generator();
    while (raw >= accepted) {
        raw = generator();
    }
    // Unsigned addition wraps back into the signed range without overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(raw % span));
}

float GeneratorRandomSource::Range(float min, float max) {
    return FloatFromBits(static_cast<uint32_t>(generator()), min, max);
}

float GeneratorRandomSource::FloatFromBits(uint32_t bits, float min, float max) {
    const double t = static_cast<double>(bits) / static_cast<double>(std::numeric_limits<uint32_t>::max());
    return static_cast<float>(static_cast<double>(min) * (1.0 - t) + static_cast<double>(max) * t);
}

} // namespace talemoot
