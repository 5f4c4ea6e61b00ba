/*
 * Pins the text form of a material: its name without instance marks, then red, green and blue.
 */
#include "sync/MaterialExtensions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talemoot {
namespace {

using engine::Color;
using engine::Material;

TEST(MaterialExtensionsTest, SavesThePlainNameAndTheBaseColorWithoutAlpha) {
    struct Case {
        Material material;
        std::string text;
    };
    // Marks go wherever they stand, but only in this spelling; a missing color counts as white,
    // 1/3 shows seven digits, and 0.00001 takes an exponent.
    const Case cases[] = {
        {{"Stone (Instance)", Color{0.5f, 0.25f, 1, 0.5f}}, "Stone,0.5,0.25,1"},
        {{"Wood (Instance) (Instance)", std::nullopt}, "Wood,1,1,1"},
        {{"Cloth (Instance)Red", Color{1.0f / 3, 0, 0.00001f, 1}}, "ClothRed,0.3333333,0,1E-05"},
        {{"Glass", Color{0, 0, 0, 0}}, "Glass,0,0,0"},
        {{"Iron (instance)", std::nullopt}, "Iron (instance),1,1,1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaterialExtensions::Save(c.material), c.text) << c.material.name;
    }
}

} // namespace
} // namespace talemoot
