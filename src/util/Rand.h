#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The system's random draws. Every one comes from RandomSource::Current(): integer draws
// never reach their upper bound, float draws include both ends.
namespace talemoot::Rand {

inline constexpr std::string_view vowels = "aeiouy";
// No x; y is a vowel and a consonant.
inline constexpr std::string_view consonants = "bcdfghjklmnpqrstvwyz";
inline constexpr std::string_view terminator = ".!?";
// The shapes of a syllable, true for a vowel and false for a consonant: V, VC, CV, CVC, CCV
// and VC again, so VC comes up twice as often as the others.
inline const std::array<std::vector<bool>, 6> syllables{{
    {true},
    {true, false},
    {false, true},
    {false, true, false},
    {false, false, true},
    {true, false},
}};

// Float draws over [0, 1], [0, max] and [min, max].
float R();
float R(float max);
float R(float min, float max);
// Integer draws over 0 to max - 1 and min to max - 1.
int32_t R(int32_t max);
int32_t R(int32_t min, int32_t max);

// True when R() is below the fraction (0.25 about one time in four, 0 never).
bool P(float percentage);
// A fair coin.
bool B();
// Whole degrees 0 to 359.
int32_t Angle();
// A point of the rectangle, its edges included: x first, then y.
engine::Vector2 RandomPoint(const engine::Rect& rectangle);
// One character of s, drawn by its UTF-16 position; s must not be empty (std::out_of_range).
std::string RandomLetter(std::string_view s);
// Any 32-bit value except the largest.
int32_t I();

// One to three lower-case letters in one of the syllable shapes.
std::string Syllable();
// One to seven syllables.
std::string Word();
// Two words with a blank between them.
std::string Name();
// Two to nine words, the first capitalised, joined by blanks, then one of ".!?" and a blank.
std::string Sentence();

} // namespace talemoot::Rand
