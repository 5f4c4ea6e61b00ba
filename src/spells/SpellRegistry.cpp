/*
 * Maps the lookup name of a spell to the function that makes its rules ability. The class table is
 * handed once to the constructor, which turns class names into keys with Key and fills two
 * parallel lists, keys and makers, plus an index of positions into both. Find goes through the
 * index to a maker, and SupportedLine prints the keys in table order. Nothing changes the registry
 * after construction.
 */
#include "spells/SpellRegistry.h"

#include "spells/SavedDamageSpellAbility.h"
#include "spells/SpellAbility.h"
#include "spells/catalogue/AcidArrow.h"
#include "spells/catalogue/AcidSplash.h"
#include "spells/catalogue/BurningHands.h"
#include "spells/catalogue/Darkness.h"
#include "spells/catalogue/EffectSpells.h"
#include "spells/catalogue/FireBolt.h"
#include "spells/catalogue/Fireball.h"
#include "spells/catalogue/FogCloudSpellAbility.h"
#include "spells/catalogue/Grease.h"
#include "spells/catalogue/GuidingBolt.h"
#include "spells/catalogue/HealingSpells.h"
#include "spells/catalogue/HideousLaughter.h"
#include "spells/catalogue/InflictWounds.h"
#include "spells/catalogue/LesserRestoration.h"
#include "spells/catalogue/LightSpellAbility.h"
#include "spells/catalogue/LightningBolt.h"
#include "spells/catalogue/MagicMissile.h"
#include "spells/catalogue/MistyStep.h"
#include "spells/catalogue/PoisonSpray.h"
#include "spells/catalogue/PoolSpells.h"
#include "spells/catalogue/SacredFlame.h"
#include "spells/catalogue/Shatter.h"
#include "spells/catalogue/SpiritGuardians.h"
#include "spells/catalogue/StinkingCloud.h"
#include "spells/catalogue/Thunderwave.h"
#include "spells/catalogue/UtilitySpells.h"
#include "spells/catalogue/ViciousMockery.h"
#include "spells/catalogue/WebSpellAbility.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// Every spell rules class, named as written, with its constructor. Each class is listed here
// rather than registering itself: the linker leaves out an object file that nothing refers to.
const std::vector<SpellRegistry::Entry>& RulesClasses() {
    // The text makes the key and the template argument makes the object; the compiler does not
    // compare the two, so they must be kept the same by hand. A class listed here needs a
    // constructor that takes the spell and the shared spellcasting feature, because Of calls it
    // through make_shared. Moving an entry changes the order of the diagnostic line and, should
    // two entries share a key, which of them wins.
    static const std::vector<SpellRegistry::Entry> classes{
        SpellRegistry::Of<SavedDamageSpellAbility>("SavedDamageSpellAbility"),
        // Damage spells.
        SpellRegistry::Of<AcidArrow>("AcidArrow"),
        SpellRegistry::Of<AcidSplash>("AcidSplash"),
        SpellRegistry::Of<BurningHands>("BurningHands"),
        SpellRegistry::Of<FireBolt>("FireBolt"),
        SpellRegistry::Of<Fireball>("Fireball"),
        SpellRegistry::Of<GuidingBolt>("GuidingBolt"),
        SpellRegistry::Of<InflictWounds>("InflictWounds"),
        SpellRegistry::Of<LightningBolt>("LightningBolt"),
        SpellRegistry::Of<MagicMissile>("MagicMissile"),
        SpellRegistry::Of<PoisonSpray>("PoisonSpray"),
        SpellRegistry::Of<SacredFlame>("SacredFlame"),
        SpellRegistry::Of<Shatter>("Shatter"),
        SpellRegistry::Of<Thunderwave>("Thunderwave"),
        SpellRegistry::Of<ViciousMockery>("ViciousMockery"),
        // Effect and condition spells.
        SpellRegistry::Of<Bane>("Bane"),
        SpellRegistry::Of<Bless>("Bless"),
        SpellRegistry::Of<BlindnessDeafness>("BlindnessDeafness"),
        SpellRegistry::Of<CharmPerson>("CharmPerson"),
        SpellRegistry::Of<HoldPerson>("HoldPerson"),
        SpellRegistry::Of<HoldMonster>("HoldMonster"),
        SpellRegistry::Of<HypnoticPattern>("HypnoticPattern"),
        SpellRegistry::Of<Longstrider>("Longstrider"),
        SpellRegistry::Of<Invisibility>("Invisibility"),
        SpellRegistry::Of<GreaterInvisibility>("GreaterInvisibility"),
        SpellRegistry::Of<Guidance>("Guidance"),
        SpellRegistry::Of<Resistance>("Resistance"),
        SpellRegistry::Of<ShieldOfFaith>("ShieldOfFaith"),
        SpellRegistry::Of<WaterWalk>("WaterWalk"),
        SpellRegistry::Of<DisguiseSelf>("DisguiseSelf"),
        SpellRegistry::Of<Jump>("Jump"),
        SpellRegistry::Of<SpeakWithAnimals>("SpeakWithAnimals"),
        SpellRegistry::Of<WaterBreathing>("WaterBreathing"),
        // Healing spells.
        SpellRegistry::Of<CureWounds>("CureWounds"),
        SpellRegistry::Of<HealingWord>("HealingWord"),
        SpellRegistry::Of<MassCureWounds>("MassCureWounds"),
        SpellRegistry::Of<MassHealingWord>("MassHealingWord"),
        SpellRegistry::Of<PrayerOfHealing>("PrayerOfHealing"),
        // Hit-point pool spells.
        SpellRegistry::Of<Sleep>("Sleep"),
        SpellRegistry::Of<ColorSpray>("ColorSpray"),
        // Area spells.
        SpellRegistry::Of<Darkness>("Darkness"),
        SpellRegistry::Of<FogCloudSpellAbility>("FogCloudSpellAbility"),
        SpellRegistry::Of<Grease>("Grease"),
        SpellRegistry::Of<SpiritGuardians>("SpiritGuardians"),
        SpellRegistry::Of<StinkingCloud>("StinkingCloud"),
        SpellRegistry::Of<WebSpellAbility>("WebSpellAbility"),
        // Utility spells.
        SpellRegistry::Of<LesserRestoration>("LesserRestoration"),
        SpellRegistry::Of<LightSpellAbility>("LightSpellAbility"),
        SpellRegistry::Of<HideousLaughter>("HideousLaughter"),
        SpellRegistry::Of<MageArmorSpellAbility>("MageArmorSpellAbility"),
        SpellRegistry::Of<TrueStrike>("TrueStrike"),
        SpellRegistry::Of<SpareTheDying>("SpareTheDying"),
        SpellRegistry::Of<ExpeditiousRetreat>("ExpeditiousRetreat"),
        SpellRegistry::Of<MistyStep>("MistyStep"),
    };
    return classes;
}

} // namespace

// Keeps the invariant that keys[i] and makers[i] belong together and that positions gives that i
// for the key.
SpellRegistry::SpellRegistry(std::span<const Entry> classes) {
    for (const Entry& entry : classes) {
        std::string key = Key(entry.className);
        // The current size is the position the two push_backs below will fill, so this has to run
        // before them. The key is passed as a copy, since it is still needed for the list.
        const auto [at, added] = positions.emplace(key, keys.size());
        if (!added) {
            // On a repeated key, at points to the entry stored earlier. If Grease sits at position
            // 3 and GreaseSpellAbility follows later, both have the key grease, so makers[3] is
            // overwritten while the keys and their count stay as they were.
            makers[at->second] = entry.make;
            continue;
        }
        keys.push_back(std::move(key));
        makers.push_back(entry.make);
    }
}

const SpellRegistry& SpellRegistry::Instance() {
    // A function-local static is built once, at the first call, even when several threads arrive
    // together, and it does not depend on the order in which other files set up their globals.
    static const SpellRegistry registry(RulesClasses());
    return registry;
}

// MageArmorSpellAbility loses its last 12 characters and becomes MageArmor, then magearmor, which
// is also the lookup form of a spell written "Mage Armor". The removal has to come before
// LookupString, because the search is case-sensitive and the lookup form is in lower case.
std::string SpellRegistry::Key(std::string_view className) {
    std::string name(className);
    static constexpr std::string_view suffix = "SpellAbility";
    // The suffix is removed wherever it stands, not just at the end, and the search starts again
    // from the front after each cut. So text that joins up into a new match goes too:
    // SpellSpellAbilityAbility becomes SpellAbility and then nothing. The loop ends because each
    // pass shortens the name.
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) {
        name.erase(at, suffix.size());
    }
    return StringExtensions::LookupString(name);
}

// The key is compared as given, so the caller must pass a lookup form; "Fire Bolt" would not meet
// firebolt. The pointer leads into the makers list and is good for as long as the registry is.
const SpellRegistry::Make* SpellRegistry::Find(std::string_view key) const {
    const auto found = positions.find(key);
    return found == positions.end() ? nullptr : &makers[found->second];
}

// The count is of distinct keys, so two classes sharing one key count once. The separator goes
// before every key but the first, as in "supported spells (2): acidarrow, acidsplash", and an
// empty registry ends after the colon and blank.
std::string SpellRegistry::SupportedLine() const {
    std::string line = "supported spells (" + NumberText::Format(static_cast<int32_t>(keys.size())) + "): ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        line += (i == 0 ? "" : ", ") + keys[i];
    }
    return line;
}

} // namespace talemoot
