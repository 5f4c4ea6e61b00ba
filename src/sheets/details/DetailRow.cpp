/*
 * Gives every row its base behaviour: a label and a value text, the last value set, and the rules
 * for who sees it and who may edit it. Set stores the value and shows it; an edit reports to the
 * panel through Change, and EndEdit validates it and returns to the stored value if it is refused.
 * The panel, its entity and GM mode are looked up at each use, so a row keeps no pointer to them.
 */
#include "sheets/details/DetailRow.h"

#include "play/PlayManager.h"
#include "rules/Armor.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/StackableItem.h"
#include "rules/VariableMeshEntity.h"
#include "rules/Weapon.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "sheets/details/DetailsView.h"
#include "sync/ErrorLogger.h"
#include "ui/Label.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// The first matching type decides, so an entity that is several of these uses the earliest flag.
// An entity of none of them, or a null one, falls through to general.
bool KindFlag(const RowKinds& kinds, const Entity* entity) {
    if (dynamic_cast<const Monster*>(entity)) {
        return kinds.monster;
    }
    if (dynamic_cast<const PlayerCharacter*>(entity)) {
        return kinds.playerCharacter;
    }
    if (dynamic_cast<const Armor*>(entity)) {
        return kinds.armor;
    }
    if (dynamic_cast<const Weapon*>(entity)) {
        return kinds.weapon;
    }
    if (dynamic_cast<const StackableItem*>(entity)) {
        return kinds.stackableItem;
    }
    if (dynamic_cast<const VariableMeshEntity*>(entity)) {
        return kinds.variableMesh;
    }
    return kinds.general;
}

} // namespace

DetailRow::DetailRow()
    : keyText{&AddChild<ui::Label>("Key")}
    , valueText{&AddChild<ui::Label>("Value")} {
    // A line a finger can take: the label, then the value or its control.
    auto& line = SetLayoutGroup<ui::HorizontalLayoutGroup>();
    line.spacing = gap;
    line.padding = {gap, 0, gap, 0};
    line.childForceExpandHeight = true;
    sizeHints.minHeight = Controls::height;
    keyText->fontSize = Controls::fontSize;
    keyText->sizeHints.preferredWidth = labelWidth;
    keyText->alignment = ui::Alignment::middleLeft;
    valueText->fontSize = Controls::fontSize;
    valueText->alignment = ui::Alignment::middleLeft;
    // Label, gap and value take 150 + 8 + 200 = 358 before the line's padding.
    valueText->sizeHints.preferredWidth = valueWidth;
}

void DetailRow::SizeControl(ui::Widget& control, float width) {
    control.sizeHints.preferredWidth = width;
    control.sizeHints.preferredHeight = Controls::height;
}

void DetailRow::SizeButtonBeside(ui::Widget& button) {
    constexpr float buttonWidth = 90;
    SizeControl(button, buttonWidth);
    // The text gives up the button's width and one gap: 200 - 8 - 90 = 102, so text, gap and
    // button still fill 200.
    valueText->sizeHints.preferredWidth = valueWidth - gap - buttonWidth;
}

std::string DetailRow::Value() const {
    return valueText ? valueText->Text() : std::string();
}

void DetailRow::Set(std::string_view value) {
    // Keeps the whole value for Undo, while the label gets the text TruncateGeneral returns.
    lastValue = std::string(value);
    if (valueText) {
        valueText->SetText(StringExtensions::TruncateGeneral(value));
    }
    if (undoButton) {
        undoButton->SetActive(false);
    }
}

std::optional<std::string> DetailRow::Validate(std::string_view) const {
    return std::nullopt;
}

void DetailRow::Change() {
    if (DetailsView* panel = Panel()) {
        panel->Change();
        return;
    }
    ErrorLogger::Log("no details view in parent");
}

void DetailRow::EndEdit() {
    // The value is checked before Undo replaces it. The message is shown after the old value is
    // back.
    if (const auto message = Validate(Value())) {
        Undo();
        FlashView::Flash(*message);
    }
}

int32_t DetailRow::ValueInt() const {
    return NumberText::ParseInt(Value()).value_or(0);
}

void DetailRow::Undo() {
    // A copy is needed because Set writes lastValue while its argument would still be a view into
    // it.
    const std::string last = lastValue;
    Set(last);
    // Hidden here too, since an override of Set can return before it reaches the base one, as the
    // mesh row does without a mesh entity.
    if (undoButton) {
        undoButton->SetActive(false);
    }
}

void DetailRow::SetVisability(const Entity* entity) {
    const PlayManager* play = PlayManager::instance;
    const bool allowed =
        GmMode() || playerVisible || (entity != nullptr && play != nullptr && play->activeEntity == entity);
    // Both tests must pass: GM mode lifts the viewer test but not the kind test. For a player, a
    // row that isn't playerVisible shows only on their active entity.
    SetActive(allowed && KindFlag(kinds, entity));
    ShowEditors();
}

DetailsView* DetailRow::Panel() const {
    return DetailsView::Holding(*this);
}

Entity* DetailRow::PanelEntity() const {
    const DetailsView* panel = Panel();
    return panel ? panel->entity : nullptr;
}

bool DetailRow::GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

void DetailRow::ShowEditor(ui::Widget& control) const {
    const bool gm = GmMode();
    control.SetActive(gm);
    if (valueText) {
        valueText->SetActive(!gm);
    }
}

} // namespace talemoot
