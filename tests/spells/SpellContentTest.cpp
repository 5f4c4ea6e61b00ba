/*
 * Checks what SpellContent makes of a spell catalogue, both the build's own spells.json and small
 * JSON texts written in the tests. Load takes a path and Read the text itself; each returns the
 * accepted spells beside a list of problems, so a bad entry shows up as text in that list and not
 * as an exception. The catalogue tests load the file, fetch spells with Find and compare their
 * fields with the values of the rules, while the last test pins the exact wording of the problems.
 * A TestEnvironment is created before each load, and the last test compares its reports too.
 */
#include "spells/SpellContent.h"

#include "platform/ContentFolder.h"
#include "play/Ability.h"
#include "spells/SpellRegistry.h"
#include "support/TestEnvironment.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// Compares with the result of Spell::LookupName exactly, so the caller must pass a name already in
// lookup form: "healingword" is found, "Healing Word" is not. The result points into
// content.spells and is valid only as long as that vector lives unchanged; nullptr means that no
// spell has the name.
const Spell* Find(const SpellContent& content, std::string_view lookupName) {
    const auto found = std::ranges::find(content.spells, lookupName, &Spell::LookupName);
    return found == content.spells.end() ? nullptr : &*found;
}

TEST(SpellContentTest, TheBuildsCatalogueHoldsASpellForEveryRulesClassAndTheListedOthers) {
    testing::TestEnvironment env;
    const SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    // A catalogue with a problem ends the test here, since the spell left out would only fail
    // again below. The message is evaluated on failure alone, so front() is never called on an
    // empty list.
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    // The rules classes of the spells, each to meet one catalogue spell by its key.
    for (const char* className : {"Bane",
                                  "Bless",
                                  "BlindnessDeafness",
                                  "CharmPerson",
                                  "DisguiseSelf",
                                  "GreaterInvisibility",
                                  "Guidance",
                                  "HoldMonster",
                                  "HoldPerson",
                                  "HypnoticPattern",
                                  "Invisibility",
                                  "Jump",
                                  "Longstrider",
                                  "Resistance",
                                  "ShieldOfFaith",
                                  "SpeakWithAnimals",
                                  "WaterBreathing",
                                  "WaterWalk",
                                  "ColorSpray",
                                  "CureWounds",
                                  "HealingWord",
                                  "MassCureWounds",
                                  "MassHealingWord",
                                  "PrayerOfHealing",
                                  "Sleep",
                                  "AcidArrow",
                                  "AcidSplash",
                                  "BurningHands",
                                  "FireBolt",
                                  "Fireball",
                                  "GuidingBolt",
                                  "InflictWounds",
                                  "LightningBolt",
                                  "MagicMissile",
                                  "PoisonSpray",
                                  "SacredFlame",
                                  "Shatter",
                                  "Thunderwave",
                                  "ViciousMockery",
                                  "Darkness",
                                  "FogCloudSpellAbility",
                                  "Grease",
                                  "SpiritGuardians",
                                  "StinkingCloud",
                                  "WebSpellAbility",
                                  "ExpeditiousRetreat",
                                  "HideousLaughter",
                                  "LesserRestoration",
                                  "LightSpellAbility",
                                  "MageArmorSpellAbility",
                                  "MistyStep",
                                  "SpareTheDying",
                                  "TrueStrike"}) {
        // Key drops a trailing "SpellAbility" before reducing the name, so "WebSpellAbility" looks
        // for "web" and "Bane" for "bane". EXPECT lets the loop go on, and one run names every
        // class without a spell.
        EXPECT_NE(Find(content, SpellRegistry::Key(className)), nullptr) << className;
    }
    // These are names as a player reads them, not class names, so they are reduced with
    // LookupString and do not go through Key.
    for (const char* name :
         {"Spiritual Weapon", "Beacon of Hope", "Revivify", "Death Ward", "Guardian of Faith", "Raise Dead",
          "Detect Magic", "Identify", "Shield", "Command", "Sanctuary", "Mage Hand", "Minor Illusion"}) {
        EXPECT_NE(Find(content, StringExtensions::LookupString(name)), nullptr) << name;
    }
    // A misspelt class would silently leave the spell off that class's list.
    const Strings casters{"Bard", "Cleric", "Druid", "Paladin", "Ranger", "Sorcerer", "Warlock", "Wizard"};
    // The class names are compared letter for letter, which is stricter than the class lists of
    // SpellManager: those accept "cleric", while here it fails the test.
    for (const Spell& spell : content.spells) {
        EXPECT_FALSE(spell.klassNames.empty()) << spell.name;
        for (const std::string& klass : spell.klassNames) {
            EXPECT_NE(std::ranges::find(casters, klass), casters.end()) << spell.name << ": " << klass;
        }
        EXPECT_FALSE(spell.shortDescription.empty() || spell.longDescription.empty()) << spell.name;
        // The flag and the duration text are separate fields that must agree in both directions: a
        // flagged spell whose text starts otherwise fails, and so does a "Concentration" text
        // without the flag.
        EXPECT_EQ(spell.concentration, spell.duration_s.starts_with("Concentration")) << spell.name;
    }
}

TEST(SpellContentTest, TheCataloguesNumbersAreInTheRulesCodesAndSquares) {
    testing::TestEnvironment env;
    const SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    const Spell* fireball = Find(content, "fireball");
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(fireball->level, 3);
    EXPECT_EQ(fireball->school, Spell::School::evocation);
    // Vector equality also compares the order, so the components must be stored as v, s, m.
    EXPECT_EQ(fireball->components,
              (std::vector<Spell::Component>{Spell::Component::v, Spell::Component::s, Spell::Component::m}));
    // 150 ft and a 20 ft radius, in squares.
    EXPECT_EQ(fireball->targetingOptions.range, 30);
    EXPECT_EQ(fireball->targetingOptions.areaType, TargetOptions::AreaType::box);
    // The size of a box is its full width, not its radius: a 20 ft radius is 40 ft across, and 40
    // / 5 = 8 squares. The range above follows the same scale, 150 / 5 = 30.
    EXPECT_EQ(fireball->targetingOptions.areaSize, 8);
    EXPECT_TRUE(fireball->targetingOptions.chooseLocation);

    // castingTime holds either an ActiveAbility code or a count of six-second rounds. Prayer of
    // Healing takes 10 minutes, which is 600 / 6 = 100 rounds, and Raise Dead takes an hour, 3600
    // / 6 = 600. The duration counts the same rounds: 8 hours of Mage Armor are 4800 and 24 hours
    // of Water Breathing are 14400, while an instantaneous spell has 0.
    const struct {
        const char* lookupName;
        int32_t castingTime;
        int32_t duration;
        bool ritual;
    } cases[] = {{"shield", ActiveAbility::reaction, 1, false},
                 {"healingword", ActiveAbility::bonusAction, 0, false},
                 {"prayerofhealing", 100, 0, false},
                 {"detectmagic", ActiveAbility::action, 100, true},
                 {"raisedead", 600, 0, false},
                 {"waterbreathing", ActiveAbility::action, 14400, true},
                 {"magearmor", ActiveAbility::action, 4800, false}};
    for (const auto& c : cases) {
        const Spell* spell = Find(content, c.lookupName);
        // The lines below dereference the spell, so a missing one has to end the test; the cases
        // after it are then not checked.
        ASSERT_NE(spell, nullptr) << c.lookupName;
        EXPECT_EQ(spell->castingTime, c.castingTime) << c.lookupName;
        EXPECT_EQ(spell->duration, c.duration) << c.lookupName;
        EXPECT_EQ(spell->ritual, c.ritual) << c.lookupName;
    }
    // The filter can be unset, so it is tested before its willing flag is read.
    ASSERT_TRUE(Find(content, "bless")->targetingOptions.entityFilter);
    EXPECT_TRUE(Find(content, "bless")->targetingOptions.entityFilter->willing);
}

// The pool spells and Hypnotic Pattern take the creatures inside an area at a point, never the
// things lying there; the healing spells pick their creatures one by one within their range.
TEST(SpellContentTest, TheAreaAndHealingSpellsAimAsTheRulesSay) {
    testing::TestEnvironment env;
    const SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    using Area = TargetOptions::AreaType;
    // Sizes and ranges are in squares of 5 ft: Sleep reaches 90 ft, which is 18, and fills a box 8
    // wide, while the 15 ft cone of Color Spray has 3 for both. An area spell has 0 targets
    // because the area decides who is hit; a healing spell has no area and a limit of 1 or 6
    // creatures. The atPoint column also decides which filter flag is expected below.
    const struct {
        const char* lookupName;
        bool atPoint;
        Area area;
        int32_t areaSize;
        int32_t range;
        int32_t numTargets;
    } cases[] = {
        {"sleep", true, Area::box, 8, 18, 0},
        {"colorspray", true, Area::cone, 3, 3, 0},
        {"hypnoticpattern", true, Area::box, 6, 24, 0},
        {"curewounds", false, Area::none, 0, 1, 1},
        {"healingword", false, Area::none, 0, 12, 1},
        {"masscurewounds", false, Area::none, 0, 12, 6},
        {"masshealingword", false, Area::none, 0, 12, 6},
        {"prayerofhealing", false, Area::none, 0, 6, 6},
    };
    for (const auto& c : cases) {
        // Adds the spell's name to every failure within this pass of the loop, which is why the
        // checks below carry no message of their own.
        SCOPED_TRACE(c.lookupName);
        const Spell* spell = Find(content, c.lookupName);
        ASSERT_NE(spell, nullptr);
        const TargetOptions& aim = spell->targetingOptions;
        EXPECT_EQ(aim.chooseLocation, c.atPoint);
        EXPECT_EQ(aim.areaType, c.area);
        EXPECT_EQ(aim.areaSize, c.areaSize);
        EXPECT_EQ(aim.range, c.range);
        // These spells have no band of longer range: the short range must be filled in with the
        // full range, not left at some other value.
        EXPECT_EQ(aim.shortRange, c.range);
        EXPECT_EQ(aim.numTargets, c.numTargets);
        ASSERT_TRUE(aim.entityFilter);
        // An area takes creatures only; healing goes to willing creatures.
        EXPECT_EQ(aim.entityFilter->creature, c.atPoint);
        // Together with the line above, exactly one of the two flags must be set. A filter with
        // both set fails for an area spell and for a healing spell alike.
        EXPECT_EQ(aim.entityFilter->willing, !c.atPoint);
    }
}

// One good entry beside each bad one: the bad one is reported and left out, the good one stays.
TEST(SpellContentTest, ABadEntryIsReportedAndLeftOut) {
    // Holds just a name, a level and a school, which shows that the other fields may be left out.
    // Its name matters to one case below: "FIRE-BOLT 2" loses its case, dash and digit and so
    // collides with "Fire Bolt".
    const std::string good = R"({"name": "Fire Bolt", "level": 0, "school": "evocation"})";
    // The good entry comes first and entries count from 0, so each bad one is "entry 1". Its name
    // follows in brackets except where the name is missing, holds a joining character or has no
    // letter. The levels 10 and -1 lie just outside the range from 0 to 9, and "Evocation" shows
    // that school names are matched with their case.
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {R"({"name": "Big Bolt", "level": 10, "school": "evocation"})",
         "spells.json: spells entry 1 (Big Bolt): \"level\" is not from 0 to 9"},
        {R"({"name": "Low Bolt", "level": -1, "school": "evocation"})",
         "spells.json: spells entry 1 (Low Bolt): \"level\" is not from 0 to 9"},
        {R"({"name": "Hot Bolt", "level": 1, "school": "pyromancy"})",
         "spells.json: spells entry 1 (Hot Bolt): \"school\" names no school \"pyromancy\""},
        {R"({"name": "Hot Bolt", "level": 1, "school": "Evocation"})",
         "spells.json: spells entry 1 (Hot Bolt): \"school\" names no school \"Evocation\""},
        {R"({"name": "Hot Bolt", "level": 1, "school": "evocation", "components": ["v", "x"]})",
         "spells.json: spells entry 1 (Hot Bolt): \"components\" names no component \"x\""},
        {R"({"name": "Hot, Bolt", "level": 1, "school": "evocation"})",
         "spells.json: spells entry 1: \"name\" holds \",\", \":\" or \";\", which join stored spell lists"},
        {R"({"name": "Hot: Bolt", "level": 1, "school": "evocation"})",
         "spells.json: spells entry 1: \"name\" holds \",\", \":\" or \";\", which join stored spell lists"},
        {R"({"name": "Hot;Bolt", "level": 1, "school": "evocation"})",
         "spells.json: spells entry 1: \"name\" holds \",\", \":\" or \";\", which join stored spell lists"},
        {R"({"name": "FIRE-BOLT 2", "level": 1, "school": "evocation"})",
         "spells.json: spells entry 1 (FIRE-BOLT 2): \"name\" is looked up as \"Fire Bolt\" is"},
        {R"({"name": "42", "level": 1, "school": "evocation"})",
         "spells.json: spells entry 1: \"name\" has no letter to be looked up by"},
        {R"({"level": 1, "school": "evocation"})",
         "spells.json: spells entry 1: \"the entry\" has no \"name\""},
        {R"({"name": "Hot Bolt", "school": "evocation"})",
         "spells.json: spells entry 1 (Hot Bolt): \"the entry\" has no \"level\" or no \"school\""},
        {R"({"name": "Hot Bolt", "level": 1, "school": "evocation", "colour": "red"})",
         "spells.json: spells entry 1 (Hot Bolt): \"the entry\" has an unknown field \"colour\""},
        {R"({"name": "Hot Bolt", "level": 1, "school": "evocation", "targetingOptions": {"areaType": "ring"}})",
         "spells.json: spells entry 1 (Hot Bolt): \"areaType\" is not none, box, cone or line"},
    };
    for (const auto& c : cases) {
        // A new environment for each case starts with no reports; with a shared one, the
        // comparison with this case's problems would also see those of earlier cases.
        testing::TestEnvironment env;
        const SpellContent content = SpellContent::Read(R"({"spells": [)" + good + "," + c.entry + "]}");
        EXPECT_EQ(content.problems, Strings{c.problem}) << c.entry;
        // Each problem is both returned and reported, in the same words and order.
        EXPECT_EQ(env.Reports(), content.problems);
        // Ends the test unless exactly one spell is left, so that spells[0] below exists.
        ASSERT_EQ(content.spells.size(), 1u) << c.entry;
        EXPECT_EQ(content.spells[0].name, "Fire Bolt");
    }
    // Failures of the whole file are told through the same list: valid JSON of the wrong shape
    // here, and a path that cannot be read below, where the message adds the full path to the
    // short file name.
    testing::TestEnvironment env;
    EXPECT_EQ(SpellContent::Read("[]").problems,
              Strings{"spells.json: not a JSON object with a list \"spells\""});
    EXPECT_EQ(SpellContent::Load("/nonexistent/spells.json").problems,
              Strings{"spells.json: cannot read /nonexistent/spells.json"});
}

} // namespace
} // namespace talemoot
