/*
 * Defines the tool proficiencies as shared constants, each holding a group with a tool in it or a
 * tool alone. The proficiency text is taken from the tool when there is one and from the group
 * otherwise, and the shown name and the ordering are both built on that text. The array lists the
 * constants in declaration order, which Sorted copies and rearranges by shown name.
 */
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

// A tool proficiency: a tool group and the tool in it, or a tool without a group. Tool types
// order by their shown names.
class ToolType {
public:
    // Explicit, so a plain string never turns into a tool type unnoticed. Leaving out the second
    // argument makes the first one the tool itself.
    explicit ToolType(std::string group, std::optional<std::string> tool = std::nullopt)
        : name{std::move(group)}
        , subType{std::move(tool)} {}

    // The text for the tool in proficiency lists: the tool, else the group.
    const std::string& ProficiencyName() const { return subType ? *subType : name; }
    // The same with its first letter upper-cased.
    std::string DisplayName() const;
    // Compares shown names only, so the group plays no part: bagpipes come before brewer's
    // supplies although their groups differ. Each comparison builds two strings.
    std::strong_ordering operator<=>(const ToolType& other) const {
        return DisplayName() <=> other.DisplayName();
    }

    // A new list of all, by shown name; equal names keep their order.
    static std::vector<const ToolType*> Sorted();

    // The group, or the tool itself when it has none; spelled as stored.
    std::string name;
    // Empty for a tool without a group. Code that wants the tool's text should call
    // ProficiencyName, since name alone gives "gaming set" for the dice set.
    std::optional<std::string> subType;

    // The constants are declared here and defined below, once the class is complete. A new tool
    // needs a declaration, a definition and an entry in the array, whose size must grow with it.
    static const ToolType alchemistsSupplies;
    static const ToolType brewersSupplies;
    static const ToolType calligraphersSupplies;
    static const ToolType carpentersTools;
    static const ToolType cartographersTools;
    static const ToolType cobblersTools;
    static const ToolType cooksUtensils;
    static const ToolType glassblowersTools;
    static const ToolType jewelersTools;
    static const ToolType leatherworkersTools;
    static const ToolType masonsTools;
    static const ToolType paintersSupplies;
    static const ToolType pottersTools;
    static const ToolType smithsTools;
    static const ToolType tinkersTools;
    static const ToolType weaversTools;
    static const ToolType woodcarversTools;
    static const ToolType disguiseKit;
    static const ToolType forgeryKit;
    static const ToolType diceSet;
    static const ToolType playingCardSet;
    static const ToolType herbalismKit;
    static const ToolType bagpipes;
    static const ToolType drum;
    static const ToolType dulcimer;
    static const ToolType flute;
    static const ToolType lute;
    static const ToolType lyre;
    static const ToolType horn;
    static const ToolType panFlute;
    static const ToolType shawn;
    static const ToolType viol;
    static const ToolType navigators;
    static const ToolType poisonersKit;
    static const ToolType thievesTools;
    // Declaration order, not alphabetical; use Sorted for a list to show.
    static const std::array<const ToolType*, 35> all;

private:
    // The groups, spelled as stored.
    static constexpr const char* artisansTools = "artisan's tools";
    // Private, yet usable in the definitions below, because the initializer of a static member is
    // looked up in the scope of its class.
    static constexpr const char* gamingSet = "gaming set";
    static constexpr const char* musicalInstrument = "musical instument";
};

// Inline, so all source files share one object per tool and its address can stand for it. For this
// one name is "artisan's tools", ProficiencyName gives "alchemist's supplies" and DisplayName
// "Alchemist's supplies".
inline const ToolType ToolType::alchemistsSupplies{artisansTools, "alchemist's supplies"};
inline const ToolType ToolType::brewersSupplies{artisansTools, "brewer's supplies"};
inline const ToolType ToolType::calligraphersSupplies{artisansTools, "calligrapher's supplies"};
inline const ToolType ToolType::carpentersTools{artisansTools, "carpenter's tools"};
inline const ToolType ToolType::cartographersTools{artisansTools, "cartographer's tools"};
inline const ToolType ToolType::cobblersTools{artisansTools, "cobbler's tools"};
inline const ToolType ToolType::cooksUtensils{artisansTools, "cook's utensils"};
inline const ToolType ToolType::glassblowersTools{artisansTools, "glassblower's tools"};
inline const ToolType ToolType::jewelersTools{artisansTools, "jeweler's tools"};
inline const ToolType ToolType::leatherworkersTools{artisansTools, "leatherworker's tools"};
inline const ToolType ToolType::masonsTools{artisansTools, "mason's tools"};
inline const ToolType ToolType::paintersSupplies{artisansTools, "painter's supplies"};
inline const ToolType ToolType::pottersTools{artisansTools, "potter's tools"};
inline const ToolType ToolType::smithsTools{artisansTools, "smith's tools"};
inline const ToolType ToolType::tinkersTools{artisansTools, "tinker's tools"};
inline const ToolType ToolType::weaversTools{artisansTools, "weaver's tools"};
inline const ToolType ToolType::woodcarversTools{artisansTools, "woodcarver's tools"};
inline const ToolType ToolType::disguiseKit{artisansTools, "disguise kit"};
inline const ToolType ToolType::forgeryKit{artisansTools, "forgery kit"};
inline const ToolType ToolType::diceSet{gamingSet, "dice set"};
inline const ToolType ToolType::playingCardSet{gamingSet, "playing card set"};
// With a single argument the text lands in name and subType stays empty, so ProficiencyName falls
// back to "herbalism kit". The navigator's, poisoner's and thieves' tools below are built the same
// way.
inline const ToolType ToolType::herbalismKit{"herbalism kit"};
inline const ToolType ToolType::bagpipes{musicalInstrument, "bagpipes"};
inline const ToolType ToolType::drum{musicalInstrument, "drum"};
inline const ToolType ToolType::dulcimer{musicalInstrument, "dulcimer"};
inline const ToolType ToolType::flute{musicalInstrument, "flute"};
inline const ToolType ToolType::lute{musicalInstrument, "lute"};
inline const ToolType ToolType::lyre{musicalInstrument, "lyre"};
inline const ToolType ToolType::horn{musicalInstrument, "horn"};
inline const ToolType ToolType::panFlute{musicalInstrument, "pan flute"};
inline const ToolType ToolType::shawn{musicalInstrument, "shawn"};
inline const ToolType ToolType::viol{musicalInstrument, "viol"};
inline const ToolType ToolType::navigators{"navigator's tools"};
inline const ToolType ToolType::poisonersKit{"poisioner's kit"};
inline const ToolType ToolType::thievesTools{"thieves' tools"};

// Holds addresses of the constants above, so an entry can be compared with &ToolType::drum. The
// size must match the list: one entry too many does not compile, while one too few leaves a null
// pointer that Sorted would dereference.
inline const std::array<const ToolType*, 35> ToolType::all{
    &alchemistsSupplies,
    &brewersSupplies,
    &calligraphersSupplies,
    &carpentersTools,
    &cartographersTools,
    &cobblersTools,
    &cooksUtensils,
    &glassblowersTools,
    &jewelersTools,
    &leatherworkersTools,
    &masonsTools,
    &paintersSupplies,
    &pottersTools,
    &smithsTools,
    &tinkersTools,
    &weaversTools,
    &woodcarversTools,
    &disguiseKit,
    &forgeryKit,
    &diceSet,
    &playingCardSet,
    &herbalismKit,
    &bagpipes,
    &drum,
    &dulcimer,
    &flute,
    &lute,
    &lyre,
    &horn,
    &panFlute,
    &shawn,
    &viol,
    &navigators,
    &poisonersKit,
    &thievesTools,
};

} // namespace talemoot
