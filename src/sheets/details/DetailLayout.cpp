/*
 * Holds the table that describes the details panel's rows and builds a row widget from an entry.
 * AddDetailRow lets MakeRow choose the widget class by the entry's RowClass, then copies the
 * label, entity kinds and player visibility onto it. Those last two are what
 * DetailRow::SetVisability later reads to show or hide the row. No values are set here, so a new
 * row has its limits and flags but no record text yet.
 */
#include "sheets/details/DetailLayout.h"

#include "sheets/details/ActionDetailRows.h"
#include "sheets/details/ChoiceDetailRows.h"
#include "sheets/details/PreviewDetailRows.h"
#include "sheets/details/TextDetailRows.h"
#include "ui/Label.h"

#include <array>

namespace talemoot {
namespace {

using enum DetailPage;
using enum RowClass;

// Holds the seven letters KindsOf knows, so a row with it matches whatever entity the panel shows.
constexpr std::string_view all = "gmpwasv";
// Monsters and player characters; rows with it fail the kind test for all other entities.
constexpr std::string_view creatures = "mp";
// General entities, weapons, armour and stackable items. The letter g stands for an entity that
// matches none of the other kinds, so it is not limited to items.
constexpr std::string_view items = "gwas";
// An empty view: KindsOf sets no flag from it, and SetVisability then hides the row for each
// entity, even in GM mode.
constexpr std::string_view none;

// clang-format off
constexpr std::array rows{
    RowLayout{basic, "name", text, "Name", all, true},
    RowLayout{basic, "gm_name", text, "GM Name", none},
    RowLayout{basic, "type", plain, "Type", "mwa", true},
    RowLayout{basic, "description", text, "Description", all, true},
    RowLayout{basic, "sizeString", plain, "Size", all, true},
    RowLayout{basic, "count", integer, "Count", "s", true, 1},
    RowLayout{basic, "hp", integer, "HP", creatures},
    RowLayout{basic, "hpMax", integer, "Max HP", creatures, false, 1},
    RowLayout{basic, "hpString", plain, "HP", creatures},
    RowLayout{basic, "ac", plain, "AC", creatures},
    RowLayout{basic, "base_ac", integer, "Base AC", "g", false, 0, 100},
    RowLayout{basic, "armorAc", plain, "AC", "a"},
    RowLayout{basic, "stealthy", plain, "Stealth", "a"},
    RowLayout{basic, "damage", plain, "Damage", "w"},
    RowLayout{basic, "properties", plain, "Properties", "w"},
    RowLayout{basic, "range", plain, "Range", "w"},
    RowLayout{basic, "dead", toggle, "Dead", creatures},
    RowLayout{basic, "stable", toggle, "Stable", none},
    RowLayout{basic, "death_save_success", integer, "Death Save Successes", none, false, 0, 3},
    RowLayout{basic, "death_save_failure", integer, "Death Save Failures", none, false, 0, 3},
    RowLayout{basic, "class", plain, "Class", "p"},
    RowLayout{basic, "xp", integer, "XP", "p"},
    RowLayout{basic, "xpNeeded", plain, "Next Level", "p"},
    RowLayout{basic, "cr", decimal, "CR", "m", false, 0, 30},
    RowLayout{basic, "xpValue", plain, "XP Value", "m"},
    RowLayout{basic, "size", size, "Size Category", creatures},
    RowLayout{basic, "speed", plain, "Speed", creatures},
    RowLayout{basic, "speed_string", speed, "Speed", "m"},
    RowLayout{basic, "senses", plain, "Senses", "m"},
    RowLayout{basic, "armor_desc", plain, "Armor", "m"},
    RowLayout{basic, "alignment", text, "Alignment", creatures},
    RowLayout{basic, "friendly", toggle, "Friendly", "m"},
    RowLayout{basic, "proficiency", plain, "Proficiency", creatures},
    RowLayout{basic, "initiative", plain, "Initiative", creatures},
    RowLayout{basic, "hitDiceString", plain, "Hit Dice", creatures},
    RowLayout{basic, "resistances", plain, "Resistances", creatures},
    RowLayout{basic, "immunities", plain, "Immunities", creatures},
    RowLayout{basic, "vulnerabilities", plain, "Vulnerabilities", creatures},
    RowLayout{basic, "condition_immunities", plain, "Condition Immunities", creatures},
    RowLayout{basic, "carrying", plain, "Carrying", creatures},
    RowLayout{basic, "reaction_used", toggle, "Reaction Used", none},
    RowLayout{basic, "action_used", toggle, "Action Used", none},
    RowLayout{basic, "bonus_used", toggle, "Bonus Action Used", none},
    RowLayout{basic, "moves_used", integer, "Moves Used", none},
    RowLayout{basic, "item_action_used", toggle, "Item Interaction Used", none},
    RowLayout{basic, "weight", decimal, "Weight", items},
    RowLayout{basic, "totalWeight", plain, "Total Weight", none},
    RowLayout{basic, "value", decimal, "Value", items},
    RowLayout{basic, "totalValue", plain, "Total Value", "s"},
    RowLayout{basic, "obstruction_type", obstruction, "Obstructs", "gv"},
    RowLayout{basic, "locked", toggle, "Locked", none},
    RowLayout{basic, "lit", toggle, "Lit", none},
    RowLayout{basic, "damage_dice_count", integer, "Damage Dice", none, false, 0, 100},
    RowLayout{basic, "damage_dice_size", integer, "Damage Die Size", none, false, 1, 100},
    RowLayout{basic, "damage_type", dropdown, "Damage Type", none, false, 0, 0, true},
    RowLayout{basic, "trap_save_dc", integer, "Save DC", none, false, 0, 100},
    RowLayout{basic, "save_type", dropdown, "Save", none, false, 0, 0, true},
    RowLayout{basic, "half_damage_on_save", toggle, "Half Damage on Save", none},
    RowLayout{basic, "charges", integer, "Charges", none},
    RowLayout{basic, "revealed", toggle, "Revealed", none},
    RowLayout{basic, "triggered", toggle, "Triggered", none},
    RowLayout{basic, "player_id", player, "Player", all},
    RowLayout{basic, "map_id", mapId, "Map", all},
    RowLayout{basic, "position", plain, "Position", all},
    RowLayout{basic, "angle", angle, "Angle", all},
    RowLayout{basic, "scale", scale, "Scale", all},
    RowLayout{stats, "strength", stat, "Strength", creatures},
    RowLayout{stats, "dexterity", stat, "Dexterity", creatures},
    RowLayout{stats, "constitution", stat, "Constitution", creatures},
    RowLayout{stats, "intelligence", stat, "Intelligence", creatures},
    RowLayout{stats, "wisdom", stat, "Wisdom", creatures},
    RowLayout{stats, "charisma", stat, "Charisma", creatures},
    RowLayout{skills, "acrobatics", plain, "Acrobatics", creatures},
    RowLayout{skills, "animalhandling", plain, "Animal Handling", creatures},
    RowLayout{skills, "arcana", plain, "Arcana", creatures},
    RowLayout{skills, "athletics", plain, "Athletics", creatures},
    RowLayout{skills, "deception", plain, "Deception", creatures},
    RowLayout{skills, "history", plain, "History", creatures},
    RowLayout{skills, "insight", plain, "Insight", creatures},
    RowLayout{skills, "intimidation", plain, "Intimidation", creatures},
    RowLayout{skills, "investigation", plain, "Investigation", creatures},
    RowLayout{skills, "medicine", plain, "Medicine", creatures},
    RowLayout{skills, "nature", plain, "Nature", creatures},
    RowLayout{skills, "perception", plain, "Perception", creatures},
    RowLayout{skills, "performance", plain, "Performance", creatures},
    RowLayout{skills, "persuasion", plain, "Persuasion", creatures},
    RowLayout{skills, "religion", plain, "Religion", creatures},
    RowLayout{skills, "sleightofhand", plain, "Sleight of Hand", creatures},
    RowLayout{skills, "stealth", plain, "Stealth", creatures},
    RowLayout{skills, "survival", plain, "Survival", creatures},
    RowLayout{model, "model", plain, "Model", all},
    RowLayout{model, "original_model", plain, "Original Model", none},
    RowLayout{model, "mesh", mesh, "Shape", "v"},
};
// clang-format on

RowKinds KindsOf(std::string_view letters) {
    // All flags start false and each letter switches one on, so order and repeats don't matter.
    // "mwa" gives monster, weapon and armor; a row with it shows for a weapon but not for a player
    // character.
    RowKinds kinds;
    for (const char letter : letters) {
        switch (letter) {
        case 'g':
            kinds.general = true;
            break;
        case 'm':
            kinds.monster = true;
            break;
        case 'p':
            kinds.playerCharacter = true;
            break;
        case 'w':
            kinds.weapon = true;
            break;
        case 'a':
            kinds.armor = true;
            break;
        case 's':
            kinds.stackableItem = true;
            break;
        case 'v':
            kinds.variableMesh = true;
            break;
        default:
            // A letter outside the seven is skipped without a log line, so a mistyped one just
            // leaves the row hidden for that kind.
            break;
        }
    }
    return kinds;
}

// Builds a row whose class has min and max members and copies the entry's limits into them. Only
// the integer, stat and decimal classes come through here; limits written on an entry of another
// class have no effect.
template <typename T> T& Limited(ui::Widget& page, const RowLayout& layout) {
    T& row = page.AddChild<T>(layout.key);
    // The layout stores limits as int32_t, and the cast takes the type of the row's own member.
    // The "cr" entry's 0 and 30 thus fit a row that keeps them in another number type.
    row.min = static_cast<decltype(row.min)>(layout.min);
    row.max = static_cast<decltype(row.max)>(layout.max);
    return row;
}

DetailRow& MakeRow(ui::Widget& page, const RowLayout& layout) {
    // The switch has no default, so a compiler that checks enum switches can point out a RowClass
    // without a case. Each case names the child by the layout key, by which the row is found
    // again.
    switch (layout.rowClass) {
    case text:
        return page.AddChild<TextFieldDetailRow>(layout.key);
    case integer:
        return Limited<IntegerTextDetailRow>(page, layout);
    case stat:
        return Limited<StatDetailRow>(page, layout);
    case decimal:
        return Limited<FloatTextDetailRow>(page, layout);
    case speed:
        return page.AddChild<SpeedStringRow>(layout.key);
    case dropdown: {
        auto& row = page.AddChild<DropdownDetailRow>(layout.key);
        // Decides whether Value and Set deal in option text or in the index, so it must be in
        // place before the first Set. The options are not filled here: whoever owns the panel has
        // to supply them before setting a value, or the text finds no match.
        row.useString = layout.useString;
        return row;
    }
    case mesh:
        return page.AddChild<MeshDetailRow>(layout.key);
    case toggle:
        return page.AddChild<ToggleDetailRow>(layout.key);
    case angle:
        return page.AddChild<AngleDetailRow>(layout.key);
    case scale:
        return page.AddChild<ScaleDetailRow>(layout.key);
    case size:
        return page.AddChild<SizeDetailRow>(layout.key);
    case obstruction:
        return page.AddChild<ObstructionTypeDetailRow>(layout.key);
    case mapId:
        return page.AddChild<MapIdDetailRow>(layout.key);
    case player:
        return page.AddChild<PlayerDetailRow>(layout.key);
    case plain:
        // Plain rows leave the switch and get the base DetailRow, which shows text and has no edit
        // control.
        break;
    }
    return page.AddChild<DetailRow>(layout.key);
}

} // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run.
// Entries are filled by position: after the kinds come playerVisible, min, max and useString. The
// dropdown entries write 0, 0 only to reach useString, and an entry without limits gets 0 to
// 1000000. A new field in RowLayout belongs at the end, or the values in these entries would
// shift.
std::span<const RowLayout> DetailRowLayout() {
    return rows;
}

std::string_view PageName(DetailPage page) {
    // The names follow the order of DetailPage: skills is 2 and gives "Skills", model is 7 and
    // gives "Model". A page added or moved in the enum needs the same change here, along with the
    // array's size.
    constexpr std::array<std::string_view, 8> names{"Basic",  "Stats",     "Skills",    "Effects",
                                                    "Spells", "Spellbook", "Abilities", "Model"};
    // There is no range check, so the page must be one of the declared enumerators. The returned
    // view points at a string literal and outlives the local array.
    return names[static_cast<std::size_t>(page)];
}

DetailRow& AddDetailRow(ui::Widget& page, const RowLayout& layout) {
    // The class-specific part comes first; what follows is common to all rows.
    DetailRow& row = MakeRow(page, layout);
    row.keyText->SetText(layout.label);
    // The letters are turned into flags once, so later visibility checks don't parse text.
    row.kinds = KindsOf(layout.kinds);
    row.playerVisible = layout.playerVisible;
    return row;
}

} // namespace talemoot
