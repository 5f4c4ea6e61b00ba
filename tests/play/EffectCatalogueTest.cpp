/*
 * Builds an effect of each listed class, saves it as text, rebuilds it from that text through
 * EffectManager::Get and compares class name and text. Each row of the table pairs the expected
 * class name with a function that makes the effect, so a further class is covered by adding a row.
 * The comparison is text against text, which means that it covers what Save writes and no other
 * field.
 */
#include "play/ActionEffects.h"
#include "play/AreaEffects.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/EffectManager.h"
#include "play/SpellEffects.h"
#include "support/CreatureScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// Every class of the catalogue, made as the rules make it, keeps its text through a rebuild.
TEST(EffectCatalogueTest, SaveGetSaveGivesTheSameTextForEveryClass) {
    testing::CreatureScene scene;
    // The creature that the charm, fright and true strike rows refer to. Those rows capture it by
    // reference, so it has to outlive the loop that calls them.
    testing::TestCreature& ogre = scene.Place("100000002", {3, 0});
    ogre.SetName("Ogre");
    using Make = std::function<std::unique_ptr<Effect>()>;
    // The light's own fields are given values by hand so that ranges, level and colour all pass
    // through the text. The fractions 0.5 and 0.25 are exact in binary, so the values themselves
    // bring no rounding into the comparison.
    const auto light = [] {
        auto effect = std::make_unique<LightEffect>();
        effect->brightRange = 4;
        effect->dimRange = 8;
        effect->spellLevel = 1;
        effect->color = {0.5f, 0.25f, 1, 1};
        return effect;
    };
    // Fills the shared fields that hold lists, with two child ids and one temporary entity.
    // Nothing with these ids has to exist, because the effect is only saved and read back, not
    // added to a bearer.
    const auto concentration = [] {
        auto effect = std::make_unique<Concentrating>("Bless", 10);
        effect->childEffectsIds = std::vector<std::string>{"100000011", "100000012"};
        effect->deleteWhenChildrenGone = true;
        effect->temporaryEntityIds = {"100000020"};
        return effect;
    };
    // The rows hold functions and not finished effects, because a vector copies its elements out
    // of a braced list and a unique_ptr cannot be copied. The effect is made when the loop reaches
    // its row.
    const std::vector<std::pair<std::string, Make>> made{
        {"ConditionEffect",
         [] {
             return std::make_unique<ConditionEffect>(Condition::paralyzed, 3);
         }},
        {"Blinded",
         [] {
             return std::make_unique<Blinded>(2);
         }},
        {"Deaf",
         [] {
             return std::make_unique<Deaf>(2);
         }},
        {"HoldPersonEffect",
         [] {
             // The difficulty and the ability of the save are set after construction, since they
             // are not among the constructor's arguments here. This row carries them through the
             // text.
             auto hold = std::make_unique<HoldPersonEffect>(10);
             hold->saveDc = 14;
             hold->saveType = AbilityType::Wisdom;
             return hold;
         }},
        {"HypnoticPatternEffect",
         [] {
             // This class has a static Get that returns an owning pointer, which the row passes
             // straight on. FitsOfLaughter and TrueStrikeEffect are made the same way.
             return HypnoticPatternEffect::Get();
         }},
        {"FitsOfLaughter",
         [] {
             return FitsOfLaughter::Get(13, 10);
         }},
        {"StuckInWeb",
         [] {
             return std::make_unique<StuckInWeb>(12);
         }},
        {"Charmed",
         [&ogre] {
             return std::make_unique<Charmed>(ogre, 10);
         }},
        {"CharmPersonEffect",
         [&ogre] {
             return std::make_unique<CharmPersonEffect>(ogre, 10);
         }},
        {"Asleep",
         [] {
             return std::make_unique<Asleep>();
         }},
        {"Invisible",
         [] {
             return std::make_unique<Invisible>(true);
         }},
        {"Dodging",
         [] {
             return std::make_unique<Dodging>();
         }},
        {"Frightened",
         [&ogre] {
             return std::make_unique<Frightened>(ogre, 3);
         }},
        {"Concentrating", concentration},
        {"ExpeditiousRetreatEffect",
         [] {
             return std::make_unique<ExpeditiousRetreatEffect>();
         }},
        {"TrueStrikeEffect",
         [&ogre] {
             return TrueStrikeEffect::Get(ogre);
         }},
        {"DismissableEffect",
         [] {
             return std::make_unique<DismissableEffect>("Web");
         }},
        {"DismissableLightEffect",
         [] {
             return std::make_unique<DismissableLightEffect>();
         }},
        {"LightEffect", light},
        {"FollowEffect",
         [] {
             // The middle argument is an id that no entity in this scene has; the round trip needs
             // only its text.
             return std::make_unique<FollowEffect>("Darkness", "100000030", 10);
         }},
        {"AcidArrowEffect",
         [] {
             return std::make_unique<AcidArrowEffect>(4);
         }},
        {"MageArmor",
         [] {
             // From this row to the end of the table the effects are made without arguments, so
             // what is compared is the text of each class as its constructor leaves it.
             return std::make_unique<MageArmor>();
         }},
        {"BaneEffect",
         [] {
             return std::make_unique<BaneEffect>();
         }},
        {"Blessed",
         [] {
             return std::make_unique<Blessed>();
         }},
        {"GuidanceEffect",
         [] {
             return std::make_unique<GuidanceEffect>();
         }},
        {"ResistanceEffect",
         [] {
             return std::make_unique<ResistanceEffect>();
         }},
        {"ShieldOfFaithEffect",
         [] {
             return std::make_unique<ShieldOfFaithEffect>();
         }},
        {"LongstriderEffect",
         [] {
             return std::make_unique<LongstriderEffect>();
         }},
        {"WaterWalkEffect",
         [] {
             return std::make_unique<WaterWalkEffect>();
         }},
        {"GuidingBoltEffect",
         [] {
             return std::make_unique<GuidingBoltEffect>();
         }},
        {"DisadvantageOnNextAttackEffect",
         [] {
             return std::make_unique<DisadvantageOnNextAttackEffect>();
         }},
        {"NonCantripSpellCastThisTurnEffect",
         [] {
             return std::make_unique<NonCantripSpellCastThisTurnEffect>();
         }},
        {"SpiritGuardiansEffect",
         [] {
             return std::make_unique<SpiritGuardiansEffect>();
         }},
        {"DisengageEffect",
         [] {
             return std::make_unique<DisengageEffect>();
         }},
        {"WebSaveDone",
         [] {
             return std::make_unique<WebSaveDone>();
         }},
        {"Disease",
         [] {
             return std::make_unique<Disease>();
         }},
    };
    for (const auto& [className, make] : made) {
        const std::unique_ptr<Effect> effect = make();
        // The same id serves every row. That causes no clash, because the effects are not added to
        // the registry.
        effect->id = "100000001";
        const std::string text = effect->Save().ToString();
        // The map is written out and parsed again, not handed over directly, so separators and the
        // text form of numbers are put to the test as well.
        const std::unique_ptr<Effect> rebuilt = EffectManager::Get(StringMap::Parse(text));
        EXPECT_EQ(rebuilt->EffectName(), className);
        EXPECT_EQ(rebuilt->Save().ToString(), text) << className;
    }
    // This line proves that every class name was known. An unknown name gives a plain effect that
    // still answers with the stored name and writes back its keys, so the checks in the loop could
    // pass, but it leaves a report.
    EXPECT_TRUE(scene.env.Reports().empty());
}

} // namespace
} // namespace talemoot
