/*
 * Tests Rand from two sides. The fixture runs the real generator many times and checks ranges,
 * ends and shapes that must hold for any draw. The scripted tests queue the answers beforehand,
 * then compare both the results and the recorded list of requested ranges, so a change in the
 * number, order or bounds of draws fails even where the result stays the same.
 */
#include "util/Rand.h"

#include "support/ScriptedRandom.h"

#include <cctype>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedRandom;
using Draw = ScriptedRandom::Draw;
using IntDraw = ScriptedRandom::IntDraw;
using FloatDraw = ScriptedRandom::FloatDraw;

constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// Each case is a run of the real generator; a fresh generator per test keeps them independent.
class RandTest : public ::testing::Test {
protected:
    // Declared before the scope that refers to it, so it is built first and destroyed last.
    GeneratorRandomSource generator;
    RandomSource::Scope scope{generator};
};

TEST_F(RandTest, IntegerDrawsNeverReachTheUpperBound) {
    std::set<int32_t> belowFive;
    std::set<bool> coin;
    for (int i = 0; i < 3000; ++i) {
        const int32_t value = Rand::R(5);
        ASSERT_TRUE(value >= 0 && value < 5) << value;
        belowFive.insert(value);
        const int32_t ranged = Rand::R(-2, 1);
        ASSERT_TRUE(ranged >= -2 && ranged < 1) << ranged;
        const int32_t angle = Rand::Angle();
        ASSERT_TRUE(angle >= 0 && angle < 360) << angle;
        ASSERT_NE(Rand::I(), int32Max);
        // An empty range gives its lower bound.
        ASSERT_EQ(Rand::R(3, 3), 3);
        coin.insert(Rand::B());
    }
    EXPECT_THAT(belowFive, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(coin, ElementsAre(false, true));
}

TEST_F(RandTest, FloatDrawsReachBothEnds) {
    // Between two neighbouring floats every draw rounds to one end, so both ends come up.
    const float low = 1.0f;
    // The next float above 1, with no float between the two.
    const float high = std::nextafter(low, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        const float value = Rand::R(low, high);
        ASSERT_TRUE(value == low || value == high) << value;
        seen.insert(value);
        const float unit = Rand::R();
        ASSERT_TRUE(unit >= 0.0f && unit <= 1.0f) << unit;
        // Probability zero must fail for every draw, including a draw of exactly 0.
        ASSERT_FALSE(Rand::P(0.0f));
    }
    EXPECT_THAT(seen, ElementsAre(low, high));
    EXPECT_EQ(Rand::R(2.0f, 2.0f), 2.0f);
}

TEST_F(RandTest, ProbabilityIsTrueAboutAsOftenAsItSays) {
    int trues = 0;
    for (int i = 0; i < 4000; ++i) {
        trues += Rand::P(0.5f) ? 1 : 0;
    }
    // Ten standard deviations either side of 2000: a failure means a fault, not bad luck.
    EXPECT_NEAR(trues, 2000, 320);
}

bool IsVowel(char c) {
    return Rand::vowels.find(c) != std::string_view::npos;
}

// The vowel and consonant shape of a syllable, "VC" for "ab".
bool IsSyllableShape(const std::string& syllable) {
    static const std::set<std::string> shapes{"V", "VC", "CV", "CVC", "CCV"};
    // y is both a vowel and a consonant, so any slot may hold it.
    std::set<std::string> readings{""};
    // Extends every possible reading by each role the letter can play. For "by", b gives "C" and y
    // then gives "CV" and "CC"; "CV" is a known shape, so the syllable passes. A letter in neither
    // set leaves no readings, and the result is false.
    for (const char c : syllable) {
        std::set<std::string> next;
        for (const std::string& reading : readings) {
            if (IsVowel(c)) {
                next.insert(reading + "V");
            }
            if (Rand::consonants.find(c) != std::string_view::npos) {
                next.insert(reading + "C");
            }
        }
        readings = next;
    }
    for (const std::string& reading : readings) {
        if (shapes.contains(reading)) {
            return true;
        }
    }
    return false;
}

bool AllLowerLetters(std::string_view text) {
    for (const char c : text) {
        // The letter x is refused as well. Empty text passes, so callers check the length
        // themselves.
        if (c < 'a' || c > 'z' || c == 'x') {
            return false;
        }
    }
    return true;
}

TEST_F(RandTest, PseudoWordsKeepTheirShapes) {
    for (int i = 0; i < 300; ++i) {
        const std::string syllable = Rand::Syllable();
        ASSERT_TRUE(IsSyllableShape(syllable)) << syllable;

        const std::string word = Rand::Word();
        // At most seven syllables of at most three letters make 21.
        ASSERT_TRUE(word.size() >= 1 && word.size() <= 21 && AllLowerLetters(word)) << word;

        const std::string name = Rand::Name();
        const auto blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos) << name;
        // The part after the first blank may hold letters only, so a second blank fails too.
        ASSERT_TRUE(blank > 0 && AllLowerLetters(name.substr(0, blank)) &&
                    AllLowerLetters(name.substr(blank + 1)) && blank + 1 < name.size())
            << name;

        const std::string sentence = Rand::Sentence();
        ASSERT_GE(sentence.size(), 4u);
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(sentence.front()))) << sentence;
        ASSERT_EQ(sentence.back(), ' ') << sentence;
        ASSERT_NE(Rand::terminator.find(sentence[sentence.size() - 2]), std::string_view::npos) << sentence;
        // Cuts off the terminator and the closing blank, leaving words with single blanks between
        // them.
        std::string body = sentence.substr(0, sentence.size() - 2);
        // Lowered so that the capital passes the letter check below. The cast to unsigned char is
        // needed because tolower is undefined for negative values other than EOF.
        body.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(body.front())));
        int words = 1;
        for (const char c : body) {
            words += c == ' ' ? 1 : 0;
            ASSERT_TRUE(c == ' ' || AllLowerLetters(std::string_view(&c, 1))) << sentence;
        }
        ASSERT_TRUE(words >= 2 && words <= 9) << sentence;
        // A double blank would have been counted as an extra word above.
        ASSERT_EQ(body.find("  "), std::string::npos) << sentence;
    }
}

TEST(RandScriptedTest, PlainDrawsAskForTheirRanges) {
    ScriptedRandom random;
    // Answers are queued in the order in which the calls below use them.
    random.QueueFloats({0.5f, 2.5f, -1.0f});
    random.QueueInts({6, -3});
    random.QueueFloats({0.25f, 0.2499f});
    random.QueueInts({1, 0, 359, int32Min});
    random.QueueFloats({1.0f, 6.0f});
    EXPECT_EQ(Rand::R(), 0.5f);
    EXPECT_EQ(Rand::R(2.5f), 2.5f);
    EXPECT_EQ(Rand::R(-1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Rand::R(7), 6);
    EXPECT_EQ(Rand::R(-3, 9), -3);
    // The comparison is strict: a draw equal to the probability is false, and 0.2499 is just below
    // it.
    EXPECT_FALSE(Rand::P(0.25f));
    EXPECT_TRUE(Rand::P(0.25f));
    EXPECT_TRUE(Rand::B());
    EXPECT_FALSE(Rand::B());
    EXPECT_EQ(Rand::Angle(), 359);
    EXPECT_EQ(Rand::I(), int32Min);
    // The rectangle is x, y, width, height, so x is drawn from 1 to 1 + 3 and y from 2 to 2 + 4.
    EXPECT_EQ(Rand::RandomPoint({1.0f, 2.0f, 3.0f, 4.0f}), engine::Vector2(1.0f, 6.0f));
    EXPECT_THAT(random.Draws(),
                ElementsAre(Draw{FloatDraw{0, 1}}, Draw{FloatDraw{0, 2.5f}}, Draw{FloatDraw{-1, 1}},
                            Draw{IntDraw{0, 7}}, Draw{IntDraw{-3, 9}}, Draw{FloatDraw{0, 1}},
                            Draw{FloatDraw{0, 1}}, Draw{IntDraw{0, 2}}, Draw{IntDraw{0, 2}},
                            Draw{IntDraw{0, 360}}, Draw{IntDraw{int32Min, int32Max}}, Draw{FloatDraw{1, 4}},
                            Draw{FloatDraw{2, 6}}));
}

TEST(RandScriptedTest, RandomLetterDrawsAUtf16Position) {
    ScriptedRandom random;
    random.QueueInts({2, 1, 2});
    EXPECT_EQ(Rand::RandomLetter("abc"), "c");
    // "a", a character outside the basic plane (two positions), "b".
    const std::string_view text = "a\xF0\x9F\x98\x80"
                                  "b";
    // The text has four UTF-16 positions: "a" at 0, the wide character at 1 and 2, "b" at 3. The
    // queued 1 and 2 hit its two halves, and either one must return the whole character.
    EXPECT_EQ(Rand::RandomLetter(text), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Rand::RandomLetter(text), "\xF0\x9F\x98\x80");
    // Throws before asking for a number, which is why the list below has only three draws.
    EXPECT_THROW(Rand::RandomLetter(""), std::out_of_range);
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{IntDraw{0, 3}}, Draw{IntDraw{0, 4}}, Draw{IntDraw{0, 4}}));
}

TEST(RandScriptedTest, SyllableDrawsAShapeThenOneLetterPerSlot) {
    ScriptedRandom random;
    // Shape 3 is consonant, vowel, consonant.
    random.QueueInts({3, 0, 1, 19});
    // After the shape, 0 picks "b", 1 picks "e" and 19 picks "z".
    EXPECT_EQ(Rand::Syllable(), "bez");
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{IntDraw{0, 6}}, Draw{IntDraw{0, 20}}, Draw{IntDraw{0, 6}},
                                            Draw{IntDraw{0, 20}}));
}

TEST(RandScriptedTest, WordsNamesAndSentencesDrawTheirCountsFirst) {
    ScriptedRandom random;
    // A word of two syllables: "a" (shape V), then "cy" (shape CV).
    random.QueueInts({2, 0, 0, 2, 1, 5});
    // The queue reads as two syllables; shape 0 with vowel 0; shape 2 with consonant 1 and vowel
    // 5.
    EXPECT_EQ(Rand::Word(), "acy");
    EXPECT_EQ(random.Draws().front(), (Draw{IntDraw{1, 8}}));

    // A name: two words of one syllable each, "o" then "u".
    random.QueueInts({1, 0, 3, 1, 0, 4});
    EXPECT_EQ(Rand::Name(), "o u");

    // A sentence of two one-syllable words, "e" then "i", ended by "!".
    random.QueueInts({2, 1, 0, 1, 1, 0, 2, 1});
    // Two words are asked for first, then each word takes a syllable count, a shape and a vowel,
    // and the last 1 picks the terminator.
    EXPECT_EQ(Rand::Sentence(), "E i! ");
    // Draws accumulate over the whole test, so only the last eight, those of the sentence, are
    // compared.
    const std::vector<Draw> sentence(random.Draws().end() - 8, random.Draws().end());
    EXPECT_THAT(sentence, ElementsAre(Draw{IntDraw{2, 10}}, Draw{IntDraw{1, 8}}, Draw{IntDraw{0, 6}},
                                      Draw{IntDraw{0, 6}}, Draw{IntDraw{1, 8}}, Draw{IntDraw{0, 6}},
                                      Draw{IntDraw{0, 6}}, Draw{IntDraw{0, 3}}));
}

} // namespace
} // namespace talemoot
