/*
 * Reads named colour sets from JSON and draws random colours near their base colours. Read fetches
 * the file's text and hands it to Parse, which checks each set through SetOf, ColorOf and Fraction
 * and keeps the good ones. Problems are logged and not thrown, so one bad set does not cost the
 * others. The resulting list is given to the constructor, and Generate then looks up a set by name
 * and varies one of its colours in HSV.
 */
#include "board/generators/ColorGenerator.h"

#include "platform/Files.h"
#include "sync/ErrorLogger.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace talemoot {
namespace {

constexpr const char* fileName = "colors.json";

// A number from 0 to 1.
std::optional<float> Fraction(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Tested as a double, before narrowing: 1.00000001 is refused here, though as a float it would
    // round to 1. The negated form also turns away NaN.
    if (!(number >= 0 && number <= 1)) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<engine::Color> ColorOf(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) {
        return std::nullopt;
    }
    std::array<float, 4> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto part = Fraction(value[i]);
        if (!part) {
            return std::nullopt;
        }
        parts[i] = *part;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

// The set, or the reason it is not one.
using ParsedSet = std::pair<std::optional<ColorGenerator::ColorGeneratorParams>, std::string>;

// Stops at the first problem, so a set with several faults is reported for one of them. The
// half-filled set is dropped with it.
ParsedSet SetOf(const nlohmann::json& value) {
    if (!value.is_object()) {
        return {std::nullopt, "not an object"};
    }
    const auto name = value.find("name");
    if (name == value.end() || !name->is_string()) {
        return {std::nullopt, "no name"};
    }
    ColorGenerator::ColorGeneratorParams set;
    set.name = name->get<std::string>();
    const auto colors = value.find("colors");
    // An empty list is refused too, because DrawHsv needs a base colour to pick from.
    if (colors == value.end() || !colors->is_array() || colors->empty()) {
        return {std::nullopt, "no colors"};
    }
    for (const auto& color : *colors) {
        const auto read = ColorOf(color);
        if (!read) {
            return {std::nullopt, "a color that is not four numbers from 0 to 1"};
        }
        set.colors.push_back(*read);
    }
    // Pairs each key with the member it fills. All three are required: a missing key gives the
    // same message as a value out of range, and the header's default of 0 does not stand in for
    // it.
    for (const auto& [key, variance] :
         {std::pair{"hueVariance", &set.hueVariance}, std::pair{"satVariance", &set.satVariance},
          std::pair{"valVariance", &set.valVariance}}) {
        const auto found = value.find(key);
        const auto read = found == value.end() ? std::nullopt : Fraction(*found);
        if (!read) {
            return {std::nullopt, std::string(key) + " is not a number from 0 to 1"};
        }
        *variance = *read;
    }
    return {std::move(set), {}};
}

} // namespace

ColorExtension::Hsv ColorGenerator::ColorGeneratorParams::DrawHsv() const {
    const ColorExtension::Hsv base = ColorExtension::ToHsv(ListAndArrayExtensions::RandomElement(colors));
    ColorExtension::Hsv drawn;
    // Hue is a circle, so it wraps where the others are clamped. A draw of 1.05 becomes 0.05; fmod
    // keeps the sign, so -0.05 stays negative and the next step lifts it to 0.95.
    drawn.h = std::fmod(Rand::R(base.h - hueVariance, base.h + hueVariance), 1.0f);
    if (drawn.h < 0) {
        drawn.h += 1;
    }
    // Clamping gathers the overshoot at the edge: with a base of 0.9 and a variance of 0.3, every
    // draw between 1 and 1.2 ends up as 1.
    drawn.s = std::clamp(Rand::R(base.s - satVariance, base.s + satVariance), 0.0f, 1.0f);
    drawn.v = std::clamp(Rand::R(base.v - valVariance, base.v + valVariance), 0.0f, 1.0f);
    return drawn;
}

engine::Color ColorGenerator::ColorGeneratorParams::Generate() const {
    return ColorExtension::FromHsv(DrawHsv());
}

ColorGenerator::ColorGenerator(std::vector<ColorGeneratorParams> sets)
    : SceneObject("ColorGenerator")
    , colors(std::move(sets)) {}

std::vector<ColorGenerator::ColorGeneratorParams> ColorGenerator::Read(const platform::Files& folder) {
    const auto read = folder.Read(fileName);
    if (!read.text) {
        // An empty error text is what tells an absent file from one that failed to read.
        ErrorLogger::Log(std::string(fileName) + " could not be read" +
                         (read.error.empty() ? std::string(": no such file") : ": " + read.error));
        return {};
    }
    return Parse(*read.text);
}

std::vector<ColorGenerator::ColorGeneratorParams> ColorGenerator::Parse(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so it ends in the same report as a file without the array.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto sets = json.is_object() ? json.find("colors") : json.end();
    if (json.is_discarded() || !json.is_object() || sets == json.end() || !sets->is_array()) {
        ErrorLogger::Log(std::string(fileName) + " has no \"colors\" array");
        return {};
    }
    std::vector<ColorGeneratorParams> parsed;
    for (std::size_t i = 0; i < sets->size(); ++i) {
        auto [set, problem] = SetOf((*sets)[i]);
        if (set) {
            parsed.push_back(std::move(*set));
        } else {
            // The index counts from 0, so the first set in the file is reported as color set 0.
            ErrorLogger::Log(std::string(fileName) + ": color set " +
                             NumberText::Format(static_cast<int64_t>(i)) + " left out: " + problem);
        }
    }
    return parsed;
}

engine::Color ColorGenerator::Generate(std::string_view generatorName) const {
    // The first match wins, and Parse keeps the file's order, so a later set with the same name is
    // not reached from here.
    const auto found = std::ranges::find_if(
        colors, [&](const ColorGeneratorParams& set) { return set.name == generatorName; });
    if (found == colors.end()) {
        ErrorLogger::Log("Color generator not found: " + std::string(generatorName));
        return cyan;
    }
    return found->Generate();
}

} // namespace talemoot
