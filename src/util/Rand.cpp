/*
 * Builds random numbers, points and made-up text on two primitive draws, the min-to-max overloads
 * of R, which ask RandomSource::Current() anew on each call, so a Scope takes effect at once. The
 * text functions nest: a sentence draws words, a word draws syllables and a syllable draws
 * letters. With a seeded source the order and number of draws decide the results, so changing
 * either changes what follows.
 */
#include "util/Rand.h"

#include "util/ListAndArrayExtensions.h"
#include "util/RandomSource.h"
#include "util/StringExtensions.h"
#include "util/Utf16.h"

#include <limits>
#include <stdexcept>

namespace talemoot::Rand {

namespace {

// Repeats a draw a drawn number of times, in order.
template <typename F> std::vector<std::string> Draws(int32_t count, F draw) {
    std::vector<std::string> drawn;
    for (int32_t i = 0; i < count; ++i) {
        drawn.push_back(draw());
    }
    return drawn;
}

} // namespace

float R() {
    return R(0.0f, 1.0f);
}

float R(float max) {
    return R(0.0f, max);
}

float R(float min, float max) {
    return RandomSource::Current().Range(min, max);
}

int32_t R(int32_t max) {
    return R(0, max);
}

int32_t R(int32_t min, int32_t max) {
    return RandomSource::Current().Range(min, max);
}

bool P(float percentage) {
    return R() < percentage;
}

bool B() {
    return R(0, 2) == 1;
}

int32_t Angle() {
    return R(0, 360);
}

engine::Vector2 RandomPoint(const engine::Rect& rectangle) {
    const float x = R(rectangle.xMin(), rectangle.xMax());
    const float y = R(rectangle.yMin(), rectangle.yMax());
    return {x, y};
}

std::string RandomLetter(std::string_view s) {
    const std::size_t length = Utf16::Length(s);
    if (length == 0) {
        throw std::out_of_range("RandomLetter of an empty text");
    }
    // Must precede the cast to int32_t below, which could turn a larger length negative and spoil
    // the bound.
    if (length > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("RandomLetter of a text longer than a 32-bit count");
    }
    const auto index = static_cast<std::size_t>(R(static_cast<int32_t>(length)));
    return std::string(Utf16::CharacterAt(s, index));
}

int32_t I() {
    return R(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

std::string Syllable() {
    std::string letters;
    for (const bool vowel : ListAndArrayExtensions::RandomElement(syllables)) {
        letters += RandomLetter(vowel ? vowels : consonants);
    }
    return letters;
}

std::string Word() {
    std::string word;
    for (const std::string& syllable : Draws(R(1, 8), Syllable)) {
        word += syllable;
    }
    return word;
}

std::string Name() {
    // Drawn in its own statement because the operands of + have no fixed evaluation order; two
    // Word() calls in one expression could swap their draws.
    std::string first = Word();
    return first + " " + Word();
}

std::string Sentence() {
    std::vector<std::string> words = Draws(R(2, 10), Word);
    // front() needs a non-empty list, which the lower bound of 2 ensures.
    words.front() = StringExtensions::Capitalize(words.front());
    return ListAndArrayExtensions::Join(words, " ") + RandomLetter(terminator) + " ";
}

} // namespace talemoot::Rand
