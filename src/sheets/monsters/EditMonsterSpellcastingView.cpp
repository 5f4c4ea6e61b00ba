/*
 * Edits a monster's spellcasting entry by parsing its paragraph into a form and writing the
 * paragraph again from the form. On opening, Setup rebuilds the drop-downs and one section of
 * spell rows per spell level, then the fields are filled, and last UpdateModAndDc and
 * ChangeShownSpells work out what depends on them. Later changes to the controls lead back to
 * those two methods. A spell counts for Validate and GetAbility only while its row is both ticked
 * and active, so the filters shape the saved text as well as the view.
 */
#include "sheets/monsters/EditMonsterSpellcastingView.h"

#include "engine/Scene.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/Dice.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "screens/common/LabeledToggle.h"
#include "sheets/spells/SpellInfoView.h"
#include "spells/MonsterSpellcasting.h"
#include "spells/Spell.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/EnumNames.h"
#include "util/IntExtensions.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace talemoot {
namespace {

// Level, Validate and GetAbility share these bounds, so the field, the check and the text agree on
// the range.
constexpr int32_t minLevel = 1;
constexpr int32_t maxLevel = Spellcasting::maxCasterLevel;

// Without a class nothing is listed, so rows then show only through the "every class" toggle.
bool ListsClass(const Spell& spell, const CharacterClass* klass) {
    return klass != nullptr && std::ranges::find(spell.klassNames, klass->name) != spell.klassNames.end();
}

std::string SectionLabel(int32_t level) {
    return level == 0 ? "Cantrips" : IntExtensions::Ordinal(level) + " Level";
}

// The class word of a spellcasting paragraph, for the report of a class the editor does not offer.
std::string ClassWord(std::string_view desc) {
    // For "It has the following wizard spells prepared" this gives "wizard". Without the phrase
    // the result is empty; if no space follows the word, the rest of the text is taken, since find
    // then gives npos and min cuts it to the length.
    constexpr std::string_view before = "following ";
    const std::size_t at = desc.find(before);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = desc.substr(at + before.size());
    return std::string(rest.substr(0, std::min(rest.find(' '), rest.size())));
}

// A caption and a control side by side under parent, the row named name.
ui::Widget& AddRow(ui::Widget& parent, std::string_view name, std::string_view caption) {
    ui::Widget& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 8;
    layout.childAlignment = ui::Alignment::middleLeft;
    ui::Label& shown = Controls::AddText(row, "Caption");
    shown.SetText(caption);
    shown.sizeHints.preferredWidth = 100;
    return row;
}

template <typename T> T& AddControl(ui::Widget& row, std::string_view name) {
    T& control = row.AddChild<T>(name);
    control.sizeHints.preferredWidth = 220;
    control.sizeHints.preferredHeight = Controls::height;
    return control;
}

} // namespace

// The row is named after the number of children the parent already has, so the first in an empty
// list is "Row0". The other members point into box, which must therefore be declared before them
// in the class. The spell is borrowed and must outlive the row, and the "Info" handler captures
// this, so the row must not move in memory.
EditMonsterSpellcastingRow::EditMonsterSpellcastingRow(ui::Widget& parent, const Spell& rowSpell)
    : box{std::make_unique<LabeledToggle>(parent, "Row" + std::to_string(parent.Children().size()),
                                          rowSpell.name)}
    , root{&box->row}
    , label{&box->label}
    , toggle{&box->toggle}
    , spell{&rowSpell} {
    // The names in one column, so that the info buttons line up at the right.
    if (ui::Widget* name = root->FindDescendant("Label")) {
        name->sizeHints.preferredWidth = 230;
        name->sizeHints.preferredHeight = 32;
    }
    ui::Button& info = Controls::AddButton(*root, "Info", "Info", [this] { Details(); });
    info.sizeHints.preferredWidth = 56;
    info.sizeHints.preferredHeight = 32;
}

// Defined here, where LabeledToggle is a complete type, as the unique_ptr needs in order to delete
// it.
EditMonsterSpellcastingRow::~EditMonsterSpellcastingRow() = default;

void EditMonsterSpellcastingRow::Toggle() {
    toggle->SetIsOn(!toggle->IsOn());
}

void EditMonsterSpellcastingRow::Details() const {
    SpellInfoView::Show(*spell);
}

// A ticked row that the class filter hides does not count but keeps its tick, so it counts again
// as soon as the filter shows it.
bool EditMonsterSpellcastingRow::CheckedAndVisible() const {
    return toggle->IsOn() && root->IsActive();
}

// The section owns its row objects but only points to its root widget, which belongs to the
// parent. That is why Setup clears the sections and the widgets separately. Rows are held by
// pointer so that their addresses stay fixed when the vector grows.
EditMonsterSpellcastingLevelSection::EditMonsterSpellcastingLevelSection(
    ui::Widget& parent, int32_t spellLevel, const std::vector<const Spell*>& spells)
    : level{spellLevel} {
    root = &parent.AddChild("Section" + std::to_string(spellLevel));
    Controls::Column(*root, 2);
    label = &Controls::AddText(*root, "Label", 18);
    label->SetText(SectionLabel(spellLevel));
    rows = &root->AddChild("Rows");
    Controls::Column(*rows, 2);
    for (const Spell* spell : spells) {
        spellRows.push_back(std::make_unique<EditMonsterSpellcastingRow>(*rows, *spell));
    }
}

EditMonsterSpellcastingView::EditMonsterSpellcastingView()
    : EditMonsterAbilityView("EditMonsterSpellcastingView") {}

EditMonsterSpellcastingView::~EditMonsterSpellcastingView() = default;

// A failed lookup is logged here, and New and Edit then do nothing.
EditMonsterSpellcastingView* EditMonsterSpellcastingView::Find() {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no EditMonsterSpellcastingView found", true);
    }
    return instance;
}

void EditMonsterSpellcastingView::New(Monster& monster) {
    if (auto* editor = Find()) {
        editor->InitializeNew(monster);
    }
}

void EditMonsterSpellcastingView::Edit(const MonsterAbility& ability, Monster& monster) {
    if (auto* editor = Find()) {
        editor->InitializeEdit(ability, monster);
    }
}

void EditMonsterSpellcastingView::InitializeNew(Monster& monster) {
    EditMonsterAbilityView::InitializeNew(monster);
    // The field pointers are set by BuildForm, so without a view there is nothing to fill.
    if (View() == nullptr) {
        return;
    }
    Setup();
    // The challenge rating serves as a first guess at the caster level: 0.25 is cut to 0 and
    // raised to 1, 7 stays 7, and 24 is held at 20. These bounds are literals, so a change to
    // maxLevel does not reach them.
    const auto level = static_cast<int32_t>(std::clamp(std::trunc(monster.cr), 1.0f, 20.0f));
    levelInput->SetText(NumberText::Format(level));
    const auto classes = CharacterClassManager::SpellcastingClasses();
    // A position in SpellcastingClasses is also the drop-down index, because Setup adds one entry
    // per class in the same order. GetClass relies on the same match.
    const auto wizard = std::ranges::find(classes, CharacterClassManager::wizard());
    if (wizard == classes.end()) {
        ErrorLogger::Log("Wizard not found in list", true);
        classDropdown->SetIndex(0);
    } else {
        classDropdown->SetIndex(static_cast<int32_t>(wizard - classes.begin()));
    }
    showAllSpellsToggle->SetIsOn(false);
    // The enum value is used as the index, which holds as long as the EnumNames entries that fill
    // the drop-down stand in the order of the enum's values.
    abilityDropdown->SetIndex(static_cast<int32_t>(AbilityType::Intelligence));
    // These two come last because they read the ability, level, class and toggle set above.
    UpdateModAndDc();
    ChangeShownSpells();
}

void EditMonsterSpellcastingView::InitializeEdit(const MonsterAbility& ability, Monster& monster) {
    EditMonsterAbilityView::InitializeEdit(ability, monster);
    if (View() == nullptr) {
        return;
    }
    Setup();
    FillFrom(ability, monster);
}

// Reads the entry through the same parser that CanEdit asks. If it yields no MonsterSpellcasting,
// the window is hidden again, since the form would otherwise show values that do not belong to the
// entry.
void EditMonsterSpellcastingView::FillFrom(const MonsterAbility& ability, Monster& monster) {
    const auto parsed = std::dynamic_pointer_cast<MonsterSpellcasting>(ability.GetAbility(monster));
    if (parsed == nullptr) {
        FlashView::Flash(StringExtensions::Capitalize(ability.name) + " is not a MonsterSpellcasting.");
        Hide();
        return;
    }
    levelInput->SetText(NumberText::Format(parsed->spellcastingLevel));
    abilityDropdown->SetIndex(static_cast<int32_t>(parsed->spellcastingAbility));
    const auto classes = CharacterClassManager::SpellcastingClasses();
    const auto found = std::ranges::find(classes, parsed->klass);
    // The null test is separate because the class list may itself hold a null, which a null class
    // would match. With no class object to name, the report takes the word from the text.
    if (parsed->klass == nullptr || found == classes.end()) {
        ErrorLogger::Log("Spellcasting Class not found in list: " +
                             (parsed->klass != nullptr ? parsed->klass->name : ClassWord(ability.desc)),
                         true);
        classDropdown->SetIndex(0);
    } else {
        classDropdown->SetIndex(static_cast<int32_t>(found - classes.begin()));
    }
    // Both sides are compared in lookup form, so differences in spelling that LookupString evens
    // out do not lose a tick.
    std::vector<std::string> wanted;
    for (const std::string& spellName : parsed->spells) {
        wanted.push_back(StringExtensions::LookupString(spellName));
    }
    // Set when a ticked spell is not on the chosen class's list. The toggle must then be on, or
    // the filter would hide that row and the next save would drop the spell. GetClass reads the
    // drop-down, so the class has to be selected before this loop.
    bool outsideClass = false;
    for (const auto& section : levelSections) {
        for (const auto& row : section->spellRows) {
            const bool ticked = std::ranges::find(wanted, row->spell->LookupName()) != wanted.end();
            row->toggle->SetIsOn(ticked);
            outsideClass = outsideClass || (ticked && !ListsClass(*row->spell, GetClass()));
        }
    }
    showAllSpellsToggle->SetIsOn(outsideClass);
    UpdateModAndDc();
    ChangeShownSpells();
}

// Rebuilds everything that depends on loaded classes and spells, so it must run before any index
// or tick is set.
void EditMonsterSpellcastingView::Setup() {
    std::vector<std::string> classNames;
    for (const CharacterClass* klass : CharacterClassManager::SpellcastingClasses()) {
        // A null class gets an empty entry instead of being skipped; skipping it would shift every
        // later index away from SpellcastingClasses.
        classNames.push_back(StringExtensions::Capitalize(klass != nullptr ? klass->name : std::string()));
    }
    classDropdown->SetOptions(std::move(classNames));
    std::vector<std::string> abilities;
    for (const auto& entry : EnumNames<AbilityType>::entries) {
        abilities.emplace_back(entry.name);
    }
    abilityDropdown->SetOptions(std::move(abilities));
    // The sections go before the widgets, so that no row object is left pointing to a removed
    // widget.
    levelSections.clear();
    while (!spellLevelsList->Children().empty()) {
        spellLevelsList->RemoveChild(*spellLevelsList->Children().back());
    }
    // The map sorts by level, which puts cantrips first and fixes the order of the lines in
    // GetAbility. Within a level the manager's order is kept. The rows keep pointers to the
    // manager's spells, so those must stay in place while the sections exist. Without a manager
    // there are no sections, and Validate then refuses the form.
    std::map<int32_t, std::vector<const Spell*>> byLevel;
    if (SpellManager::instance != nullptr) {
        for (const Spell& spell : SpellManager::instance->All()) {
            byLevel[spell.level].push_back(&spell);
        }
    }
    for (const auto& [level, spells] : byLevel) {
        levelSections.push_back(
            std::make_unique<EditMonsterSpellcastingLevelSection>(*spellLevelsList, level, spells));
    }
}

// The save DC is the attack modifier plus 8, so a modifier of 5 gives 13. GetAbility repeats this
// sum for the text, so change both together.
void EditMonsterSpellcastingView::UpdateModAndDc() {
    const int32_t modifier = SpellAttackMod();
    spellAttackModifierText->SetText(Dice::ModifierString(modifier, true));
    spellDcText->SetText(NumberText::Format(modifier + 8));
}

// Text that is not a number counts as level 1 but stays in the field, so it can be emptied and
// typed anew. A number out of range is replaced in the field at once: 0 becomes 1. The replacement
// is in range, so if setting it caused another call, that call would change nothing more.
int32_t EditMonsterSpellcastingView::Level() {
    const auto typed = NumberText::ParseInt(levelInput->Text());
    if (!typed) {
        return minLevel;
    }
    if (*typed < minLevel || *typed > maxLevel) {
        const int32_t held = std::clamp(*typed, minLevel, maxLevel);
        levelInput->SetText(NumberText::Format(held));
        return held;
    }
    return *typed;
}

void EditMonsterSpellcastingView::ChangeShownSpells() {
    const int32_t level = Level();
    const CharacterClass* klass = GetClass();
    // Without a class only the level 0 section can show.
    const int32_t highest = klass != nullptr ? Spellcasting::MaxSpellLevel(klass, level) : 0;
    const bool showAll = showAllSpellsToggle->IsOn();
    for (const auto& section : levelSections) {
        section->root->SetActive(section->level <= highest);
        if (section->level > highest) {
            continue;
        }
        for (const auto& row : section->spellRows) {
            // Only visibility changes here, never a tick, so a choice survives switching the class
            // back and forth.
            row->root->SetActive(showAll || ListsClass(*row->spell, klass));
        }
    }
}

// Fetches the class list anew and checks the index against it, so no selection or an index past
// the end gives null, which the callers must expect.
const CharacterClass* EditMonsterSpellcastingView::GetClass() const {
    const auto classes = CharacterClassManager::SpellcastingClasses();
    const int32_t index = classDropdown != nullptr ? classDropdown->Index() : 0;
    return index >= 0 && static_cast<std::size_t>(index) < classes.size()
               ? classes[static_cast<std::size_t>(index)]
               : nullptr;
}

// Depends on the monster and the chosen ability, not on the typed level. If the monster is gone
// the modifier is 0, which makes the DC 8.
int32_t EditMonsterSpellcastingView::SpellAttackMod() const {
    const Monster* monster = GetMonster();
    return monster != nullptr ? monster->Modifier(GetAbilityType(), true, false) : 0;
}

AbilityType EditMonsterSpellcastingView::GetAbilityType() const {
    // The clamp keeps the cast within the values 0 to 5, so an index of -1 for no selection gives
    // the first ability.
    return abilityDropdown != nullptr ? static_cast<AbilityType>(std::clamp(abilityDropdown->Index(), 0, 5))
                                      : AbilityType::Intelligence;
}

// The level check flashes its own message, so a failure there returns without a second one. The
// spell test is the one GetAbility uses, so a form that passes yields at least one line of spells.
bool EditMonsterSpellcastingView::Validate() {
    if (!EditMonsterAbilityView::ValidateIntField(*levelInput, "Level", minLevel, maxLevel, false)) {
        return false;
    }
    for (const auto& section : levelSections) {
        if (std::ranges::any_of(section->spellRows,
                                [](const auto& row) { return row->CheckedAndVisible(); })) {
            return true;
        }
    }
    FlashView::Flash("No spells selected");
    return false;
}

// Goes by what the entry parses to, not by its name. FillFrom makes the same test, so the two must
// stay alike.
bool EditMonsterSpellcastingView::CanEdit(const MonsterAbility& ability, Monster& monster) {
    return std::dynamic_pointer_cast<MonsterSpellcasting>(ability.GetAbility(monster)) != nullptr;
}

bool EditMonsterSpellcastingView::CanAdd(Monster& monster) {
    // Keeps the editor from adding a second entry to a monster that already has a Spellcasting
    // ability.
    return !monster.HasAbility<Spellcasting>();
}

// FillFrom later gets its values by parsing this text, and ClassWord looks for "following ", so a
// change of wording must suit those readers too.
MonsterAbility EditMonsterSpellcastingView::GetAbility() {
    const Monster* monster = GetMonster();
    const CharacterClass* klass = GetClass();
    // Parsed here instead of through Level, which may rewrite the field. An empty field gives
    // level 1.
    const int32_t level =
        std::clamp(NumberText::ParseInt(levelInput->Text()).value_or(minLevel), minLevel, maxLevel);
    const int32_t modifier = SpellAttackMod();
    // The monster's name enters a stat-block text: made fit so that the entry always reads back.
    std::string desc =
        "The " + StringMap::SafeValue(monster != nullptr ? monster->Name() : std::string()) + " is a " +
        IntExtensions::Ordinal(level) + "-level spellcaster. Its spellcasting ability is " +
        std::string(EnumName(GetAbilityType())) + " (spell save DC " + NumberText::Format(modifier + 8) +
        ", " + Dice::ModifierString(modifier, true) + " to hit with spell attacks). It has the following " +
        (klass != nullptr ? klass->name : std::string()) + " spells prepared:\n";
    for (const auto& section : levelSections) {
        std::string names;
        for (const auto& row : section->spellRows) {
            if (row->CheckedAndVisible()) {
                names += (names.empty() ? "" : ", ") + row->spell->name;
            }
        }
        // A level without a chosen spell gets no line, so its slots are not mentioned either.
        if (names.empty()) {
            continue;
        }
        // The introduction already ends in a line break, so this one leaves a blank line before
        // the first bullet and merely starts a new line for the others.
        desc += "\n\u2022 ";
        // Cantrips use no slots. For the other levels the count comes from the caster level and
        // the spell level alone; for level 3 with 2 slots the brackets read "(2 slots)".
        desc += section->level == 0
                    ? std::string("Cantrips (at will): ")
                    : IntExtensions::Ordinal(section->level) + " (" +
                          NumberText::Format(Spellcasting::SpellSlotsForLevel(level, section->level)) +
                          " slots): ";
        desc += names;
    }
    return MonsterAbility{.name = EditTypeName(), .desc = std::move(desc), .attack_bonus = 0};
}

// Sets the control pointers that the other methods use. The handlers are split by what they
// affect: the ability changes the modifier and the DC, while level, class and toggle change which
// spells are shown.
void EditMonsterSpellcastingView::BuildForm(ui::Widget& content) {
    levelInput = &AddControl<ui::TextField>(AddRow(content, "Level", "Level"), "Input");
    levelInput->characterLimit = 3;
    levelInput->onTextEdited.Add([this](const std::string&) { ChangeShownSpells(); });
    levelInput->onSubmit.Add([this](const std::string&) { ChangeShownSpells(); });
    abilityDropdown = &AddControl<ui::Dropdown>(AddRow(content, "Ability", "Ability"), "Dropdown");
    abilityDropdown->onValueChanged.Add([this](int32_t) { UpdateModAndDc(); });
    classDropdown = &AddControl<ui::Dropdown>(AddRow(content, "Class", "Class"), "Dropdown");
    classDropdown->onValueChanged.Add([this](int32_t) { ChangeShownSpells(); });
    showAllRow = std::make_unique<LabeledToggle>(content, "ShowAll", "Show spells of every class");
    showAllSpellsToggle = &showAllRow->toggle;
    showAllSpellsToggle->onValueChanged.Add([this](bool) { ChangeShownSpells(); });
    ui::Widget& modifiers = AddRow(content, "Modifiers", "Spell attack");
    spellAttackModifierText = &Controls::AddText(modifiers, "AttackModifier");
    Controls::AddText(modifiers, "DcCaption").SetText("Save DC");
    spellDcText = &Controls::AddText(modifiers, "SaveDc");
    // A container for the sections alone, since Setup removes every child it finds in it.
    spellLevelsList = &content.AddChild("Spells");
    Controls::Column(*spellLevelsList, 8);
}

} // namespace talemoot
