/*
 * Looks up the rules text of a condition in a table that is built once and then only read. For is
 * the way in: it searches the map that Descriptions hands out and returns a reference to the
 * stored string, so no text is copied. Each member of the enum has an entry here; a member added
 * to the enum without one compiles, and For then answers it with the empty text.
 */
#include "rules/ConditionDescriptions.h"

#include <map>

namespace talemoot::ConditionDescriptions {
namespace {

// A local static is built on the first call and not at program start, so a static object elsewhere
// that asks for a text during its own construction still finds the table filled. The language lets
// just one thread build it while others wait. It is handed out const, since callers of For hold
// references into its entries.
const std::map<Condition, std::string>& Descriptions() {
    // Neighbouring string literals join with nothing between them, so a sentence broken across
    // source lines needs its space inside the quotes, and only "\n" starts a new rule. The last
    // rule has no "\n" after it: prone has three rules and two breaks. Each level of exhaustion
    // names just its own effect, so exhaustion3 does not repeat the halved speed of exhaustion2. A
    // condition listed twice would keep only one of its texts, without an error.
    static const std::map<Condition, std::string> descriptions{
        {Condition::blinded, "A blinded creature can't see and automatically fails any ability check that "
                             "requires sight.\n"
                             "Attack rolls against the creature have advantage, and the creature's attack "
                             "rolls have disadvantage."},
        {Condition::charmed, "A charmed creature can't attack the charmer or target the charmer with harmful "
                             "abilities or magical effects.\n"
                             "The charmer has advantage on any ability check to interact socially with the "
                             "creature."},
        {Condition::deafened,
         "A deafened creature can't hear and automatically fails any ability check that requires hearing."},
        {Condition::exhaustion1, "Disadvantage on ability checks"},
        {Condition::exhaustion2, "Speed halved"},
        {Condition::exhaustion3, "Disadvantage on attack rolls and saving throws"},
        {Condition::exhaustion4, "Hit point maximum halved"},
        {Condition::exhaustion5, "Speed reduced to 0"},
        {Condition::frightened, "A frightened creature has disadvantage on ability checks and attack rolls "
                                "while the source of its fear is within line of sight.\n"
                                "The creature can't willingly move closer to the source of its fear."},
        {Condition::grappled, "A grappled creature's speed becomes 0, and it can't benefit from any bonus to "
                              "its speed.\n"
                              "The condition ends if the grappler is incapacitated.\n"
                              "The condition also ends if an effect removes the grappled creature from the "
                              "reach of the grappler or grappling effect."},
        {Condition::incapacitated, "An incapacitated creature can't take actions or reactions."},
        {Condition::invisible, "An invisible creature is impossible to see without the aid of magic or a "
                               "special sense.\n"
                               "Attack rolls against the creature have disadvantage, and the creature's "
                               "attack rolls have advantage"},
        {Condition::paralyzed,
         "A paralyzed creature is incapacitated and can't move or speak.\n"
         "The creature automatically fails Strength and Dexterity saving throws.\n"
         "Attack rolls against the creature have advantage.\n"
         "Any attack that hits the creature is a critical hit if the attacker is within "
         "5 feet of the creature."},
        {Condition::petrified, "A petrified creature is transformed, along with any nonmagical object it is "
                               "wearing or carrying, into a solid inanimate substance.\n"
                               "The creature is incapacitated, can't move or speak, and is unaware of its "
                               "surroundings.\n"
                               "Attack rolls against the creature have advantage.\n"
                               "The creature automatically fails Strength and Dexterity saving throws.\n"
                               "The creature has resistance to all damage.\n"
                               "The creature is immune to poison and disease."},
        {Condition::poisoned, "A poisoned creature has disadvantage on attack rolls and ability checks."},
        {Condition::prone, "A prone creature's only movement option is to crawl, unless it stands up and "
                           "thereby ends the condition.\n"
                           "The creature has disadvantage on attack rolls.\n"
                           "An attack roll against the creature has advantage if the attacker is within 5 "
                           "feet of the creature. Otherwise, the attack roll has disadvantage"},
        {Condition::restrained,
         "A restrained creature's speed becomes 0, and it can't benefit from any bonus "
         "to its speed.\n"
         "Attack rolls against the creature have advantage, and the creature's attack "
         "rolls have disadvantage.\n"
         "The creature has disadvantage on Dexterity saving throws."},
        {Condition::stunned, "A stunned creature is incapacitated, can't move, and can speak only "
                             "falteringly.\n"
                             "The creature automatically fails Strength and Dexterity saving throws.\n"
                             "Attack rolls against the creature have advantage."},
        {Condition::unconscious, "An unconscious creature is incapacitated, can't move or speak, and is "
                                 "unaware of its surroundings\n"
                                 "The creature drops whatever it's holding and falls prone.\n"
                                 "The creature automatically fails Strength and Dexterity saving throws.\n"
                                 "Attack rolls against the creature have advantage.\n"
                                 "Any attack that hits the creature is a critical hit if the attacker is "
                                 "within 5 feet of the creature."},
    };
    return descriptions;
}

} // namespace

const std::string& For(Condition condition) {
    // Static because the function returns a reference: an empty string local to the call would be
    // destroyed before the caller could read it.
    static const std::string none;
    // A lookup with find leaves the table as it is and does not throw, so a number cast to
    // Condition from outside 0 to 18 ends at the empty text.
    const auto found = Descriptions().find(condition);
    return found == Descriptions().end() ? none : found->second;
}

} // namespace talemoot::ConditionDescriptions
