/*
 * Casts a small text-only ability through planning and aiming and reads the chat line it sends.
 * The catalogue is prepared first, then the scene, the hero and the two targets, because the
 * ability needs both the catalogue's spell and the hero's spellcasting. One ability object serves
 * both cases and is planned anew for each.
 */
#include "spells/TextSpellAbility.h"

#include "play/TargetSelector.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class OmenSpell final : public TextSpellAbility {
public:
    OmenSpell(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
        : TextSpellAbility(castSpell, std::move(feature)) {
        text = "The omen is good.";
        shortDescription = "Reads an omen.";
    }
};

TEST(TextSpellAbilityTest, TheReportNamesTheTargetsWhenThereAreAnyThenTheText) {
    std::vector<Spell> catalogue = testing::SpellScene::Catalogue();
    // The options have to change before the catalogue is moved into the scene; two targets let Ann
    // and Bob be aimed at together.
    for (Spell& spell : catalogue) {
        spell.targetingOptions.numTargets = 2;
        spell.targetingOptions.range = 12;
    }
    testing::SpellScene spells{std::move(catalogue)};
    spells.scene.Connect();
    PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::cleric(), 1, {{"prepared_spells", "Bless"}}}});
    hero.mapId = "0";
    auto& ann = spells.scene.Make<testing::TestCreature>("ann-1", "Ann");
    auto& bob = spells.scene.Make<testing::TestCreature>("bob-1", "Bob");
    // The ability is built on Bless, so the report names Bless and takes only its closing text
    // from the class.
    const auto omen =
        std::make_shared<OmenSpell>(*spells.catalogue.Get("Bless"), hero.GetAbility<Spellcasting>());
    EXPECT_EQ(omen->ShortDescription(), "Reads an omen.");

    struct Case {
        std::vector<Entity*> targets;
        std::string report;
    };
    const std::vector<Case> cases{
        {{&ann, &bob}, "cast <i>Bless</i> on Ann and Bob The omen is good."},
        {{}, "cast <i>Bless</i> The omen is good."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.report);
        omen->Plan();
        const auto sent = spells.AimAt(each.targets);
        ASSERT_TRUE(sent);
        EXPECT_EQ(testing::SpellScene::ChatLines(*sent), Strings{"hero-1: " + each.report});
    }
}

} // namespace
} // namespace talemoot
