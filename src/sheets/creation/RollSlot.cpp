/*
 * Each ability row shows a rolled score with its increase, total and modifier, and lets the user
 * swap rolls between rows by dragging. A drag shows a ghost label in the dragging layer; the drop
 * exchanges the two numbers, and the end of the drag refreshes the row it began in. The
 * draggable's roll is the one that counts: RollSlot copies it back into its own field whenever it
 * works out the total. Live() lists the draggables so that a dropped widget can be traced to its
 * roll.
 */
#include "sheets/creation/RollSlot.h"

#include "rules/Dice.h"
#include "rules/Skill.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/EnumNames.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace talemoot {

namespace {

// Shared by the roll button and the ghost, so that the number keeps its width while it is dragged.
constexpr float valueWidth = 56;

// Holds plain pointers and owns none: the RollDraggable constructor adds one and ~RollSlot takes
// it out.
std::vector<RollDraggable*>& Live() {
    static std::vector<RollDraggable*> live;
    return live;
}

// InfoText indexes this by the numeric value of AbilityType without a range check, so the order
// here must follow the enum.
constexpr std::array<const char*, 6> descriptions{
    "Strength measures bodily power, athletic training, and the extent to which you can exert raw physical "
    "force.",
    "Dexterity measures agility, reflexes, and balance.",
    "Constitution measures health, stamina, and vital force.",
    "Intelligence measures mental acuity, accuracy of recall, and the ability to reason.",
    "Wisdom reflects how attuned you are to the world around you and represents perceptiveness and "
    "intuition.",
    "Charisma measures your ability to interact effectively with others. It includes such factors as "
    "confidence "
    "and eloquence, and it can represent a charming or commanding personality.",
};

ui::Label& AddText(ui::Widget& parent, std::string_view name, float width) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = Controls::fontSize;
    label.alignment = ui::Alignment::middleLeft;
    label.wrap = false;
    label.sizeHints.preferredWidth = width;
    label.sizeHints.minHeight = Controls::height;
    return label;
}

} // namespace

// Reads owner.abilityType, so the slot must have set that member before it makes its draggable.
// The handlers capture this, so the object must stay at one address; the slot keeps it on the
// heap.
RollDraggable::RollDraggable(RollSlot& owner, ui::Widget& area, ui::Widget& dragging)
    : text{&Controls::AddButton(area, "Roll")}
    , slot{owner}
    , draggingSlot{dragging}
    , ghost{&dragging.AddChild<ui::Label>(EnumName(owner.abilityType))} {
    text->sizeHints.preferredWidth = valueWidth;
    ghost->SetActive(false);
    ghost->fontSize = 20;
    ghost->wrap = false;
    ghost->alignment = ui::Alignment::middleCenter;
    ghost->placement.ignoreLayout = true;
    text->onBeginDrag.Add([this](engine::Vector2 pointer) { BeginDrag(pointer); });
    text->onDrag.Add([this](engine::Vector2 pointer) { Dragged(pointer); });
    text->onEndDrag.Add([this](engine::Vector2) { EndDrag(); });
    Live().push_back(this);
}

RollDraggable* RollDraggable::Of(const ui::Widget& widget) {
    for (RollDraggable* each : Live()) {
        if (each->text == &widget) {
            return each;
        }
    }
    return nullptr;
}

void RollDraggable::Initialize(int32_t newRoll) {
    roll = newRoll;
    text->GetLabel().SetText(NumberText::Format(roll));
}

// The call to Dragged puts the ghost under the pointer at once, before the first move arrives.
void RollDraggable::BeginDrag(engine::Vector2 pointer) {
    oldParent = &slot;
    text->passesPointer = true;
    ghost->SetText(NumberText::Format(roll));
    ghost->SetActive(true);
    Dragged(pointer);
}

// Turns the pointer into the layer's own coordinates and centres the ghost on it. With the layer
// at x 20 and the pointer at x 100, the ghost spans 52 to 108.
void RollDraggable::Dragged(engine::Vector2 pointer) {
    const engine::Rect& layer = draggingSlot.GetRect();
    const engine::Vector2 at{pointer.x - layer.x, pointer.y - layer.y};
    ghost->placement = {{0, 0},
                        {0, 0},
                        {at.x - valueWidth / 2, at.y - Controls::height / 2},
                        {at.x + valueWidth / 2, at.y + Controls::height / 2}};
    // The assignment above replaces the whole placement, the flag from the constructor included,
    // so it is set again.
    ghost->placement.ignoreLayout = true;
}

// A drop changes the numbers in both draggables but refreshes only the receiving slot; the slot
// the drag began in catches up here.
void RollDraggable::EndDrag() {
    ghost->SetActive(false);
    text->passesPointer = false;
    if (oldParent != nullptr) {
        oldParent->UpdateTotal();
    }
    oldParent = nullptr;
}

RollSlot::RollSlot(AbilityType type, ui::Widget& parent, ui::Widget& draggingSlot)
    : abilityType{type}
    , row{&parent.AddChild<ui::Widget>(EnumName(type))} {
    auto& line = row->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    line.spacing = 8;
    line.childAlignment = ui::Alignment::middleLeft;
    AddText(*row, "Name", 104).SetText(EnumName(type));
    auto& info = Controls::AddButton(*row, "Info", "?", [this] { Info(); });
    info.sizeHints.preferredWidth = Controls::height;
    // Children are added in the order the row shows them: name, info, roll, total, modifier.
    draggable = std::make_unique<RollDraggable>(*this, *row, draggingSlot);
    totalText = &AddText(*row, "Total", 64);
    modifierText = &AddText(*row, "Modifier", 40);
    row->onDrop.Add([this](ui::Widget& dragged) { Drop(dragged); });
}

RollSlot::~RollSlot() {
    // Runs while the draggable still exists; otherwise Of would go on to read a destroyed object.
    std::erase(Live(), draggable.get());
}

void RollSlot::SetRoll(int32_t newRoll) {
    roll = newRoll;
    // Must come before UpdateTotal, because Total overwrites roll with the draggable's value.
    draggable->Initialize(newRoll);
    UpdateTotal();
}

void RollSlot::SetIncrease(int32_t increase) {
    scoreIncrease = increase;
    UpdateTotal();
}

// Not const, since it first brings roll up to date with the draggable. A roll of 18 with an
// increase of 3 gives 20, not 21.
int32_t RollSlot::Total() {
    roll = draggable->roll;
    return std::min(roll + scoreIncrease, 20);
}

void RollSlot::UpdateTotal() {
    const int32_t total = Total();
    totalText->SetText("+" + NumberText::Format(scoreIncrease) + "=" + NumberText::Format(total));
    // Floor division: 9 and 8 both give -1.
    const int32_t difference = total - 10;
    modifierText->SetText(
        Dice::ModifierString(difference >= 0 ? difference / 2 : (difference - 1) / 2, true));
}

void RollSlot::Drop(ui::Widget& dragged) {
    RollDraggable* from = RollDraggable::Of(dragged);
    // Ignores widgets that are no roll, and a roll released over its own row.
    if (from == nullptr || from == draggable.get()) {
        return;
    }
    const int32_t mine = draggable->roll;
    draggable->Initialize(from->roll);
    from->Initialize(mine);
    UpdateTotal();
}

std::string RollSlot::InfoText(AbilityType type) {
    std::vector<std::string> skills;
    for (const Skill* skill : Skill::all) {
        if (skill->abilityType == type) {
            skills.push_back(skill->name);
        }
    }
    return std::string(descriptions[static_cast<std::size_t>(type)]) + "\n\n" + EnumName(type) +
           " Skills: " + (skills.empty() ? std::string("none") : ListAndArrayExtensions::ToSentence(skills));
}

void RollSlot::Info() const {
    DialogView::Prompt(InfoText(abilityType), {}, {.allowBackgroundCancel = true});
}

} // namespace talemoot
