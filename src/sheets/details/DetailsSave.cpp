/*
 * Turns the edits in the details panel into change records and sends them through LogManager. Save
 * compares each row with a fresh copy of the entity's saved properties, adds moves, scale, mesh
 * and parent, and checks ability scores before anything is sent. CreatureRecords then adds what
 * new hit points or death entail. The first record is the entity's own change, and the
 * consequences are appended after it; if sending is refused, the creature's pending values are put
 * back.
 */
#include "board/MapManager.h"
#include "play/TurnManager.h"
#include "rules/AbilityType.h"
#include "rules/Monster.h"
#include "rules/PendingValues.h"
#include "rules/SaveableBehaviour.h"
#include "rules/Trap.h"
#include "rules/VariableMeshEntity.h"
#include "screens/common/DialogView.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "sheets/details/PreviewDetailRows.h"
#include "sheets/details/TextDetailRows.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "util/EnumNames.h"
#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <functional>
#include <optional>

namespace talemoot {
namespace {

// The entry a focused field holds ends first, so a refused one never reaches the record.
void EndFocusedEdit(const ui::Widget& widget) {
    for (const auto& child : widget.Children()) {
        if (auto* row = dynamic_cast<TextFieldDetailRow*>(child.get());
            row && row->valueInputField->IsFocused()) {
            row->EndEdit();
        } else if (auto* slider = dynamic_cast<SliderDetailRow*>(child.get());
                   slider && slider->valueInputField->IsFocused()) {
            slider->EndEdit();
        }
        EndFocusedEdit(*child);
    }
}

// The ability score R holds outside 0 to 30, with its prompt; none when all are in range.
std::optional<std::string> AbilityRefusal(const ChangeData& record) {
    // Only scores in the record are tested, so one that was not changed cannot stop the save. The
    // limits themselves pass: 30 is accepted, 31 refused.
    for (const auto& entry : EnumNames<AbilityType>::entries) {
        const std::string key = UnicodeCase::Lower(entry.name);
        const auto score = record.GetInt(key);
        if (score && *score > 30) {
            return std::string(entry.name) + " cannot be more than 30.";
        }
        if (score && *score < 0) {
            return std::string(entry.name) + " cannot be less than 0.";
        }
    }
    return std::nullopt;
}

// What hit points and death call for, with the conditions and the initiative removal they bring.
void CreatureRecords(Character& creature, ChangeData& record, std::vector<ChangeData>& changes) {
    // Hit points crossing zero are dealt with before the dead flag, and only one branch runs: a
    // dead creature at 0 set to 5 is revived even if the flag was left alone.
    const int32_t h = record.GetInt("hp").value_or(creature.newHp);
    const bool d = creature.dead;
    const bool nd = record.GetBool("dead").value_or(creature.newDead);
    const bool monster = dynamic_cast<const Monster*>(&creature) != nullptr;
    bool nowDead = nd;
    const auto dies = [&] {
        creature.newDead = true;
        record.Set("dead", true);
        nowDead = true;
    };
    if (h >= 1 && creature.hp == 0) {
        if (d) {
            creature.newDead = false;
            record.Set("dead", false);
            nowDead = false;
        }
        creature.RemoveConditionsChanges(Condition::unconscious, changes);
    } else if (h == 0 && creature.hp != 0) {
        // A monster dies at 0 at once; any other creature only falls prone and unconscious.
        if (monster) {
            dies();
        }
        creature.AddConditionsChanges(Condition::prone, Condition::unconscious, changes);
    } else if (nd && !d) {
        record.Set("hp", int32_t{0});
        creature.AddConditionsChanges(Condition::prone, Condition::unconscious, changes);
        nowDead = true;
    } else if (d && !nd) {
        nowDead = false;
        // A monster revived without hit points gets 1 and wakes; for any other creature this
        // branch leaves hit points and conditions as they are.
        if (monster && h <= 0) {
            record.Set("hp", int32_t{1});
            creature.RemoveConditionsChanges(Condition::unconscious, changes);
        }
    }
    // Uses the map the creature will be on after this change. Death, another map or no current map
    // takes it out of the initiative.
    const std::string mapId = record.Get("map_id").value_or(creature.mapId.Get());
    const Map* current = MapManager::instance ? MapManager::instance->CurrentMap() : nullptr;
    if (creature.InInitiative() && (nowDead || current == nullptr || mapId != current->id)) {
        TurnManager::RemoveFromInitiativeChange(creature, changes);
    }
}

} // namespace

void DetailsView::Save() {
    if (entity == nullptr) {
        return;
    }
    if (content) {
        EndFocusedEdit(*content);
    }
    Entity& shown = *entity;
    const ChangeData full = shown.Save();
    std::vector<ChangeData> records(1);
    // This reference holds only while the vector does not grow. OnMoveEffectChanges may append to
    // it, so the code after that call goes through records.front().
    ChangeData& record = records.front();
    for (const auto& property : full.GetProperties()) {
        const DetailRow* row = GetRow(property.key);
        if (row != nullptr && row->Value() != property.value.value_or("")) {
            record.Set(property.key, row->Value(), true);
        }
    }
    if (shown.Parent() == nullptr) {
        if (shown.AngleChanged()) {
            record.Set("angle", shown.Angle());
        }
        if (shown.MapIdChanged()) {
            record.Set("map_id", shown.mapId.Get());
        }
        if (shown.PositionChanged()) {
            record.Set("position", shown.PositionInt());
        }
        if (shown.MapIdChanged() || shown.PositionChanged()) {
            shown.OnMoveEffectChanges(shown.PositionInt(), shown.mapId.Get(), records);
        }
    }
    // The move reactions may have grown the list: the record is the first again.
    if (shown.ScaleChanged()) {
        records.front().Set("scale", shown.Scale());
    }
    if (auto* mesh = dynamic_cast<VariableMeshEntity*>(&shown); mesh && mesh->MeshChanged()) {
        records.front().Set("mesh", mesh->GetMeshIndex());
    }
    if (shown.ParentChanged()) {
        records.front().Set("parent_id", shown.Parent() ? std::string_view(shown.Parent()->id) : "none");
    }
    // Comes before the Save button is hidden, so after the prompt the edits can be corrected and
    // saved again.
    if (const auto refusal = AbilityRefusal(records.front())) {
        DialogView::Prompt(*refusal);
        return;
    }
    saveButton->SetActive(false);
    records.front().Set("type", "modify");
    if (shown.id.empty()) {
        DialogView::Prompt(StringExtensions::Capitalize(shown.Name()) + " has no id.");
        return;
    }
    records.front().Set("entity_id", shown.id);

    auto* creature = dynamic_cast<Character*>(&shown);
    std::optional<PendingValues> pending;
    if (creature) {
        // Taken before CreatureRecords, which may set newDead on the creature, so that a refusal
        // can restore it.
        pending.emplace(*creature);
        // A copy is edited because CreatureRecords appends to records meanwhile, and growth would
        // leave a reference to the first record dangling.
        ChangeData modify = records.front();
        CreatureRecords(*creature, modify, records);
        records.front() = std::move(modify);
    }
    const Trap* trap = SaveableBehaviour::PartOf<Trap>(shown);
    // A trap set off by this very edit is revealed too; for one that was already triggered the
    // revealed value is not touched here.
    if (trap && !trap->triggered && records.front().Get("triggered") == "True") {
        records.front().Set("revealed", true);
    }
    if (LogManager::instance == nullptr || !LogManager::instance->SendChanges(std::move(records))) {
        // Refused: the edits, the previews and the Save button stay for another try.
        if (pending) {
            pending->Restore();
        }
        saveButton->SetActive(true);
        return;
    }
    shown.ResetLocationPlus();
    Refresh();
}

} // namespace talemoot
