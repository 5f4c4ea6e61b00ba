/*
 * Carries a weapon attack between form fields and one sentence of stat-block text. Opening fills
 * the fields from the monster's own modifiers, or from the attack that MonsterBasicAttack::Matches
 * reads out of an existing entry; GetAbility writes the fields back as such a sentence. Validate
 * has to pass before GetAbility runs, because there a field that does not parse counts as 0. The
 * widget pointers are null until BuildForm has run, so the opening methods and Validate test one
 * of them before touching the form.
 */
#include "sheets/monsters/MonsterBasicAttackView.h"

#include "features/MonsterAttacks.h"
#include "rules/AbilityType.h"
#include "rules/DamageType.h"
#include "rules/Dice.h"
#include "rules/Monster.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "screens/common/LabeledToggle.h"
#include "sheets/monsters/AbilityForm.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr int32_t melee = 0;
constexpr int32_t ranged = 1;
constexpr int64_t feetPerSquare = 5;

// Index and enum value are cast into each other by TypeName and InitializeEdit, so the table has
// to list the types by value from 0 up, without gaps.
std::vector<std::string> DamageTypeNames() {
    std::vector<std::string> names;
    for (const auto& entry : EnumNames<DamageType>::entries) {
        names.emplace_back(entry.name);
    }
    return names;
}

// The field's value once its check passed.
int32_t Value(const ui::TextField& input) {
    return NumberText::ParseInt(input.Text()).value_or(0);
}

std::string TypeName(const ui::Dropdown& dropdown) {
    return EnumName(static_cast<DamageType>(dropdown.Index()));
}

// Multiplies before halving, so rounding down happens once: 3d6 gives 7 * 3 / 2 = 10, while
// halving first would give 3 * 3 = 9. A count of 0 gives 0.
int32_t AverageDamage(int32_t count, int32_t size) {
    return (size + 1) * count / 2;
}

// The sign is written as a separate word, so the number after it is made positive: 1, 6, -1 gives
// " (1d6 - 1)". A modifier of 0 is left out, giving " (1d6)". The leading space joins it to the
// average before it.
std::string DicePart(int32_t count, int32_t size, int32_t modifier) {
    std::string text = " (" + NumberText::Format(count) + "d" + NumberText::Format(size);
    if (modifier > 0) {
        text += " + " + NumberText::Format(modifier);
    } else if (modifier < 0) {
        text += " - " + NumberText::Format(-modifier);
    }
    return text + ")";
}

} // namespace

MonsterBasicAttackView::MonsterBasicAttackView()
    : EditMonsterAbilityView("MonsterBasicAttackView") {}

// Defined here because destroying the unique_ptr needs the complete LabeledToggle, which the
// header only declares.
MonsterBasicAttackView::~MonsterBasicAttackView() = default;

void MonsterBasicAttackView::Setup() {
    // One pointer stands for both drop-downs, since BuildForm makes them together.
    if (damageTypeDropdown == nullptr) {
        return;
    }
    damageTypeDropdown->SetOptions(DamageTypeNames());
    additionalDamageTypeDropdown->SetOptions(DamageTypeNames());
}

bool MonsterBasicAttackView::Ranged() const {
    return attackTypeDropdown != nullptr && attackTypeDropdown->Index() == ranged;
}

// Works out visibility from the current state of the drop-down and the toggle, so it can be
// repeated freely, but it has to come after either is set from code. It needs a built form: the
// rows are used without a null test.
void MonsterBasicAttackView::ShowRows() {
    reachRow->SetActive(!Ranged());
    rangeRow->SetActive(Ranged());
    additionalDamageArea->SetActive(additionalDamageToggle->toggle.IsOn());
}

void MonsterBasicAttackView::AttackTypeChanged() {
    ShowRows();
}

void MonsterBasicAttackView::AdditionalDamageToggled() {
    ShowRows();
}

void MonsterBasicAttackView::InitializeNew(Monster& monster) {
    EditMonsterAbilityView::InitializeNew(monster);
    Setup();
    if (abilityNameInput == nullptr) {
        return;
    }
    additionalDamageToggle->toggle.SetIsOn(false);
    ShowRows();
    // Takes the higher of Strength and Dexterity, with proficiency for the attack roll and without
    // it for damage. Unproficient modifiers of 3 and 1 put 3 in the damage field.
    const auto better = [&monster](bool proficient) {
        return std::max(monster.Modifier(AbilityType::Strength, proficient, false),
                        monster.Modifier(AbilityType::Dexterity, proficient, false));
    };
    attackModInput->SetText(NumberText::Format(better(true)));
    damageModInput->SetText(NumberText::Format(better(false)));
}

// Reads the entry's text back into numbers. An entry that is no basic attack, or that is both
// melee and ranged, is refused with a message and the editor closes. Setup comes first so that the
// drop-downs have their options before an index is chosen.
void MonsterBasicAttackView::InitializeEdit(const MonsterAbility& ability, Monster& monster) {
    EditMonsterAbilityView::InitializeEdit(ability, monster);
    Setup();
    const auto attack = MonsterBasicAttack::Matches(ability, monster);
    if (attack == nullptr) {
        FlashView::Flash(StringExtensions::Capitalize(ability.name) + " is not a MonsterBasicAttack.");
        Hide();
        return;
    }
    // This type also passes as a basic attack, so it needs its own test: the form offers melee or
    // ranged, with no choice for both.
    if (dynamic_cast<const MeleeOrRangedMonsterAttack*>(attack.get()) != nullptr) {
        FlashView::Flash(StringExtensions::Capitalize(ability.name) + " -- cannot edit.");
        Hide();
        return;
    }
    if (abilityNameInput == nullptr) {
        return;
    }
    // The parsed attack counts squares while the form shows feet: a range of 1 becomes "5", 16
    // becomes "80".
    const auto feet = [](int32_t squares) {
        return NumberText::Format(squares * feetPerSquare);
    };
    abilityNameInput->SetText(ability.name);
    attackModInput->SetText(NumberText::Format(attack->attackModifier));
    damageModInput->SetText(NumberText::Format(attack->damageModifier));
    damageDiceCountInput->SetText(NumberText::Format(attack->damageDiceCount));
    damageDiceSizeInput->SetText(NumberText::Format(attack->damageDiceSize));
    // Reach and short range come from the same number. Both fields are filled, including the one
    // in the hidden row, so neither keeps a value from an earlier attack.
    reachInput->SetText(feet(attack->range));
    shortRangeInput->SetText(feet(attack->range));
    longRangeInput->SetText(feet(attack->longRange));
    damageTypeDropdown->SetIndex(static_cast<int32_t>(attack->damageType));
    // Any attack type other than Melee selects ranged.
    attackTypeDropdown->SetIndex(attack->attackType != AttackType::Melee ? ranged : melee);
    // An extra dice count of 0 means the attack has no additional damage. The toggle is set before
    // ShowRows, which reads it to show or hide the area.
    additionalDamageToggle->toggle.SetIsOn(attack->additionalDamageDiceCount > 0);
    ShowRows();
    additionalDamageDiceCountInput->SetText(NumberText::Format(attack->additionalDamageDiceCount));
    additionalDamageDiceSizeInput->SetText(NumberText::Format(attack->additionalDamageDiceSize));
    additionalDamageTypeDropdown->SetIndex(static_cast<int32_t>(attack->additionalDamageType));
}

// Applies the same two type tests as InitializeEdit, without messages. An entry that parses to
// nothing gives false, as a dynamic_cast of null is null.
bool MonsterBasicAttackView::CanEdit(const MonsterAbility& ability, Monster& monster) {
    const auto parsed = ability.GetAbility(monster);
    return dynamic_cast<const MonsterBasicAttack*>(parsed.get()) != nullptr &&
           dynamic_cast<const MeleeOrRangedMonsterAttack*>(parsed.get()) == nullptr;
}

bool MonsterBasicAttackView::Validate() {
    if (abilityNameInput == nullptr) {
        return false;
    }
    const std::string& typed = abilityNameInput->Text();
    if (typed.empty()) {
        FlashView::Flash("Name Required");
        return false;
    }
    if (const Monster* monster = GetMonster()) {
        // Passes over one entry equal to the stored one, so an attack can be saved under its old
        // name. Just one is skipped: a second identical entry still counts as a clash. For a new
        // attack existingAbility is empty and each entry is compared.
        bool skippedOwn = false;
        for (const MonsterAbility& other : monster->abilities) {
            if (!skippedOwn && existingAbility && other == *existingAbility) {
                skippedOwn = true;
            } else if (other.name == typed) {
                FlashView::Flash("Name already in use.");
                return false;
            }
        }
    }
    // Tested ahead of the single characters, which would also catch ";;" but with the less exact
    // message.
    if (typed.find(";;") != std::string::npos) {
        FlashView::Flash("Name cannot contain ';;'.");
        return false;
    }
    // The multiattack options name attacks, split at both.
    if (typed.find_first_of(",;") != std::string::npos) {
        FlashView::Flash("Name cannot contain ',' or ';'.");
        return false;
    }
    if (!ValidateIntField(*attackModInput, "Attack Modifier", -10, 30, false) ||
        !ValidateIntField(*damageDiceCountInput, "Damage Dice Count", 0, 100, false) ||
        !ValidateIntField(*damageDiceSizeInput, "Damage Dice Size", 1, 100, false)) {
        return false;
    }
    // A blank damage modifier means none. The 0 goes into the field itself, since ValidateIntField
    // refuses an empty one.
    if (damageModInput->Text().empty()) {
        damageModInput->SetText("0");
    }
    // With "0" dice the modifier is the whole damage, so it may not go below 0; with dice it may
    // go down to -10.
    const int32_t lowestModifier = damageDiceCountInput->Text() == "0" ? 0 : -10;
    if (!ValidateIntField(*damageModInput, "Damage Modifier", lowestModifier, 100, false)) {
        return false;
    }
    // Checks the fields of the visible row alone, so a bad leftover in the hidden one cannot block
    // saving.
    if (Ranged()) {
        if (!ValidateIntField(*shortRangeInput, "Short Range", 0, 600, true) ||
            !ValidateIntField(*longRangeInput, "Long Range", 0, 600, true)) {
            return false;
        }
    } else if (!ValidateIntField(*reachInput, "Reach", 0, 100, true)) {
        return false;
    }
    if (additionalDamageToggle->toggle.IsOn()) {
        return ValidateIntField(*additionalDamageDiceCountInput, "Additional Damage Dice Count", 0, 100,
                                false) &&
               ValidateIntField(*additionalDamageDiceSizeInput, "Additional Damage Dice Size", 1, 100, false);
    }
    return true;
}

// Builds the sentence that Matches takes apart on the next edit, so a change of wording here has
// to suit that reader. Count 1, size 6 and modifier 2 give 2 + 7 / 2 = 5, hence "Hit: 5 (1d6 +
// 2)". Count 0 with modifier 4 gives "Hit: 4" and no dice.
MonsterAbility MonsterBasicAttackView::GetAbility() {
    const int32_t attackModifier = Value(*attackModInput);
    const int32_t count = Value(*damageDiceCountInput);
    const int32_t size = Value(*damageDiceSizeInput);
    const int32_t modifier = Value(*damageModInput);
    std::string desc = Ranged() ? "Ranged" : "Melee";
    desc += " Weapon Attack: " + Dice::ModifierString(attackModifier, true) + " to hit, ";
    // As typed: the reader takes the digits it finds there.
    desc += Ranged() ? "range " + shortRangeInput->Text() + " ft./" + longRangeInput->Text() + " ft."
                     : "reach " + reachInput->Text() + " ft.";
    desc += ", one creature, Hit: " + NumberText::Format(modifier + AverageDamage(count, size));
    if (count > 0) {
        desc += DicePart(count, size, modifier);
    }
    desc += " " + TypeName(*damageTypeDropdown) + " damage";
    if (additionalDamageToggle->toggle.IsOn()) {
        const int32_t count2 = Value(*additionalDamageDiceCountInput);
        const int32_t size2 = Value(*additionalDamageDiceSizeInput);
        // The damage modifier belongs to the first part alone, so 0 is passed here: 1d6 reads "
        // plus 3 (1d6)".
        desc += " plus " + NumberText::Format(AverageDamage(count2, size2)) + DicePart(count2, size2, 0) +
                " " + TypeName(*additionalDamageTypeDropdown) + " damage";
    }
    desc += ".";
    return MonsterAbility{abilityNameInput->Text(), desc, attackModifier};
}

void MonsterBasicAttackView::BuildForm(ui::Widget& content) {
    abilityNameInput = &AbilityForm::AddInput(AbilityForm::AddLine(content, "NameRow"), "Name", "Name");
    abilityNameInput->characterLimit = Units::textCharacterNameLimit;
    abilityNameInput->sizeHints.preferredWidth = 240;
    attackTypeDropdown = &AbilityForm::AddDropdown(AbilityForm::AddLine(content, "AttackTypeRow"),
                                                   "AttackType", "Attack", {"Melee", "Ranged"});
    attackTypeDropdown->onValueChanged.Add([this](int32_t) { AttackTypeChanged(); });
    attackModInput =
        &AbilityForm::AddInput(AbilityForm::AddLine(content, "AttackModRow"), "AttackMod", "Attack Modifier");

    ui::Widget& damage = AbilityForm::AddLine(content, "DamageRow");
    damageDiceCountInput = &AbilityForm::AddInput(damage, "DiceCount", "Damage");
    AbilityForm::AddCaption(damage, "D", "d");
    damageDiceSizeInput = &AbilityForm::AddInput(damage, "DiceSize", {});
    AbilityForm::AddCaption(damage, "Plus", "+");
    damageModInput = &AbilityForm::AddInput(damage, "DamageMod", {});
    damageTypeDropdown = &AbilityForm::AddDropdown(AbilityForm::AddLine(content, "DamageTypeRow"),
                                                   "DamageType", "Type", DamageTypeNames());

    reachRow = &AbilityForm::AddLine(content, "ReachRow");
    reachInput = &AbilityForm::AddInput(*reachRow, "Reach", "Reach (ft.)");
    rangeRow = &AbilityForm::AddLine(content, "RangeRow");
    shortRangeInput = &AbilityForm::AddInput(*rangeRow, "ShortRange", "Range (ft.)");
    AbilityForm::AddCaption(*rangeRow, "Slash", "/");
    longRangeInput = &AbilityForm::AddInput(*rangeRow, "LongRange", {});

    // Owned by the view through its unique_ptr, unlike the plain pointers beside it, which refer
    // to widgets added under content.
    additionalDamageToggle =
        std::make_unique<LabeledToggle>(content, "AdditionalDamage", "Additional damage");
    additionalDamageToggle->toggle.onValueChanged.Add([this](bool) { AdditionalDamageToggled(); });
    additionalDamageArea = &content.AddChild("AdditionalDamageArea");
    Controls::Column(*additionalDamageArea, 10);
    ui::Widget& extra = AbilityForm::AddLine(*additionalDamageArea, "DiceRow");
    additionalDamageDiceCountInput = &AbilityForm::AddInput(extra, "DiceCount", "Plus");
    AbilityForm::AddCaption(extra, "D", "d");
    additionalDamageDiceSizeInput = &AbilityForm::AddInput(extra, "DiceSize", {});
    additionalDamageTypeDropdown = &AbilityForm::AddDropdown(
        AbilityForm::AddLine(*additionalDamageArea, "TypeRow"), "DamageType", "Type", DamageTypeNames());

    // A first attack starts from a common weapon's numbers; later ones keep what was last typed.
    damageDiceCountInput->SetText("1");
    damageDiceSizeInput->SetText("6");
    reachInput->SetText("5");
    shortRangeInput->SetText("80");
    longRangeInput->SetText("320");
    additionalDamageDiceCountInput->SetText("1");
    additionalDamageDiceSizeInput->SetText("6");
    // Has to stay last, since it uses both rows, the toggle and the area made above.
    ShowRows();
}

} // namespace talemoot
