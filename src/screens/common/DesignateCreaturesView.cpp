/*
 * Lets the user tick creatures in a modal list and hands the chosen ids to a callback. Show stores
 * the request and fills one row for each registered entity, and the All and group toggles are then
 * derived from the rows. Confirming filters the ticked ids again, checks the bounds, closes the
 * view and only then calls back. Closing or a disconnect drops the request without an answer.
 * Entities are remembered by id and looked up whenever needed, because one may disappear while the
 * list is open.
 */
#include "screens/common/DesignateCreaturesView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "screens/common/LabeledToggle.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/Toggle.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

const Entity* Registered(const std::string& id) {
    return ModelManager::instance != nullptr ? ModelManager::instance->GetEntity(id) : nullptr;
}

} // namespace

DesignateCreaturesRow::DesignateCreaturesRow(DesignateCreaturesView& view, ui::Widget& parent,
                                             std::string_view name)
    : toggle(std::make_unique<LabeledToggle>(parent, name, ""))
    , owner(view) {
    // The callback holds this, so a row must keep its address. The view stores rows through
    // unique_ptr, and growing its vector does not move them.
    toggle->toggle.onValueChanged.Add([this](bool) { Changed(); });
}

DesignateCreaturesRow::~DesignateCreaturesRow() = default;

void DesignateCreaturesRow::Initialize(const Entity& entity) {
    entityId = entity.id;
    // A name from outside: the label shows it as written.
    toggle->label.SetText(StringExtensions::TruncateGeneral(entity.Name()));
}

bool DesignateCreaturesRow::Selected() const {
    return toggle->toggle.IsOn();
}

void DesignateCreaturesRow::Select(bool on) {
    toggle->toggle.SetIsOn(on);
}

void DesignateCreaturesRow::Changed() {
    owner.RowChanged();
}

DesignateCreaturesView::DesignateCreaturesView()
    : ScreenView("DesignateCreaturesView") {
    // Stays inactive until Open has a request to show.
    SetActive(false);
}

DesignateCreaturesView::~DesignateCreaturesView() {
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void DesignateCreaturesView::Show(EntityChoice choice) {
    // Without a view the request is dropped and its result callback is not called.
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("No DesignateCreaturesView was found");
        return;
    }
    instance->Open(std::move(choice));
}

void DesignateCreaturesView::ChooseOne(std::string heading, std::vector<std::string> eligibleIds,
                                       std::function<void(std::string)> callback, std::string message,
                                       std::string confirmText) {
    EntityChoice choice;
    choice.heading = std::move(heading);
    choice.eligibleIds = std::move(eligibleIds);
    choice.message = std::move(message);
    choice.confirmText = std::move(confirmText);
    // Exactly one id can pass these bounds, which is why the lambda below may take front() without
    // a check.
    choice.minimum = 1;
    choice.maximum = 1;
    // Without a callback, result stays empty, and Answer skips it.
    if (callback) {
        choice.result = [callback = std::move(callback)](std::vector<std::string> chosen) {
            callback(chosen.front());
        };
    }
    Show(std::move(choice));
}

void DesignateCreaturesView::Open(EntityChoice choice) {
    // A token of 0 stands for not yet registered, so opening the view again does not add a second
    // callback.
    if (disconnectToken == 0 && PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Cancel(); });
    }
    // Replaces a request that is still open; the earlier one gets no answer.
    request = std::move(choice);
    FillView();
    SetActive(true);
}

void DesignateCreaturesView::ClearRows() {
    // The rows' widgets go with the tree when the tree is gone first.
    if (View() != nullptr) {
        // Needs the rows still in place, because each one holds the reference to the widget to be
        // removed.
        for (const auto& row : rows) {
            rowsParent->RemoveChild(row->toggle->row);
        }
    }
    rows.clear();
}

void DesignateCreaturesView::FillView() {
    ClearRows();
    // A request opened before the widgets exist waits here; BuildView calls this again at its end.
    if (View() == nullptr || !request) {
        return;
    }
    messageText->SetActive(!request->message.empty());
    messageText->SetText(request->message);
    headingText->SetText(request->heading);
    confirmText->SetText(request->confirmText);
    bool anyPc = false;
    bool anyFriendly = false;
    bool anyUnfriendly = false;
    for (const std::string& id : request->eligibleIds) {
        const Entity* entity = Registered(id);
        // An id with no entity gets no row. Names count the rows made, so they have no gaps: if
        // the second of three ids is unknown, the rows are Row0 and Row1.
        if (entity == nullptr) {
            continue;
        }
        auto row =
            std::make_unique<DesignateCreaturesRow>(*this, *rowsParent, "Row" + std::to_string(rows.size()));
        row->Initialize(*entity);
        // defaultSelection ticks every row; otherwise only the preselected ids start ticked.
        row->Select(request->defaultSelection ||
                    std::ranges::find(request->preselectedIds, id) != request->preselectedIds.end());
        anyPc = anyPc || InGroup(*row, Group::pcs);
        anyFriendly = anyFriendly || InGroup(*row, Group::friendly);
        anyUnfriendly = anyUnfriendly || InGroup(*row, Group::unfriendly);
        rows.push_back(std::move(row));
    }
    // A group without members is hidden. Its toggle would otherwise show as on, since AllOn is
    // true for an empty group.
    pcsToggle->row.SetActive(anyPc);
    friendlyToggle->row.SetActive(anyFriendly);
    unfriendlyToggle->row.SetActive(anyUnfriendly);
    RowChanged();
    additionalFilters->SetActive(request->additionalFilters);
}

bool DesignateCreaturesView::InGroup(const DesignateCreaturesRow& row, Group group) const {
    const Entity* entity = Registered(row.entityId);
    const Character* creature = entity != nullptr ? entity->AsCharacter() : nullptr;
    // Entities that are not characters belong to no group, so only All and their own row toggle
    // reach them.
    if (creature == nullptr) {
        return false;
    }
    switch (group) {
    case Group::pcs:
        // Groups overlap: a player character is also friendly or unfriendly, depending on its
        // flag.
        return dynamic_cast<const PlayerCharacter*>(creature) != nullptr;
    case Group::friendly:
        return creature->friendly;
    case Group::unfriendly:
        return !creature->friendly;
    }
    return false;
}

bool DesignateCreaturesView::AllOn(std::optional<Group> group) const {
    // Rows outside the group count as passed, and no group means that all rows are tested. With a
    // ticked player character and an unticked monster, the PCs toggle is on and All is off.
    return std::ranges::all_of(
        rows, [&](const auto& row) { return (group && !InGroup(*row, *group)) || row->Selected(); });
}

void DesignateCreaturesView::RowChanged() {
    if (View() == nullptr) {
        return;
    }
    // The summary toggles hold no choice of their own; they are recomputed from the rows after
    // each change.
    allToggle->toggle.SetIsOn(AllOn(std::nullopt));
    pcsToggle->toggle.SetIsOn(AllOn(Group::pcs));
    friendlyToggle->toggle.SetIsOn(AllOn(Group::friendly));
    unfriendlyToggle->toggle.SetIsOn(AllOn(Group::unfriendly));
}

void DesignateCreaturesView::AllChanged() {
    for (const auto& row : rows) {
        row->Select(allToggle->toggle.IsOn());
    }
    RowChanged();
}

// The value is passed in by copy, so it stays the same for the whole loop even if the toggle it
// came from changes.
void DesignateCreaturesView::SetGroup(Group group, bool on) {
    for (const auto& row : rows) {
        if (InGroup(*row, group)) {
            row->Select(on);
        }
    }
    // Since groups overlap, changing one can alter the state of the others and of All.
    RowChanged();
}

void DesignateCreaturesView::PCsChanged() {
    SetGroup(Group::pcs, pcsToggle->toggle.IsOn());
}

void DesignateCreaturesView::FriendlyChanged() {
    SetGroup(Group::friendly, friendlyToggle->toggle.IsOn());
}

void DesignateCreaturesView::UnFriendlyChanged() {
    SetGroup(Group::unfriendly, unfriendlyToggle->toggle.IsOn());
}

std::vector<std::string> DesignateCreaturesView::Eligible(const std::vector<std::string>& chosenIds) const {
    std::vector<std::string> chosen;
    // Walks the eligible ids, so the result follows their order and not that of the ticks, with
    // duplicates and vanished entities left out. Eligible a, b, b, c with chosen c, b, x gives b,
    // c. Needs a request, which both callers check first.
    for (const std::string& id : request->eligibleIds) {
        if (std::ranges::find(chosenIds, id) != chosenIds.end() &&
            std::ranges::find(chosen, id) == chosen.end() && Registered(id) != nullptr) {
            chosen.push_back(id);
        }
    }
    return chosen;
}

// An empty string means the count is accepted. With a minimum of 2 and a maximum of 4, a count of
// 1 or 5 is refused. A negative maximum sets no upper limit.
std::string DesignateCreaturesView::BoundsRefusal(std::size_t count) const {
    const auto chosen = static_cast<int64_t>(count);
    if (chosen < request->minimum) {
        return std::to_string(request->minimum) + " creatures are required.";
    }
    if (request->maximum >= 0 && chosen > request->maximum) {
        return "Maximum of " + std::to_string(request->maximum) + " creatures.";
    }
    return {};
}

// Answers with ids given by the caller instead of the ticked rows. A refusal is reported only
// through the return value, and the request stays open.
bool DesignateCreaturesView::Choose(const std::vector<std::string>& chosenIds) {
    if (!request) {
        return false;
    }
    std::vector<std::string> chosen = Eligible(chosenIds);
    if (!BoundsRefusal(chosen.size()).empty()) {
        return false;
    }
    Answer(std::move(chosen));
    return true;
}

void DesignateCreaturesView::Select() {
    if (!request) {
        return;
    }
    std::vector<std::string> on;
    for (const auto& row : rows) {
        if (row->Selected()) {
            on.push_back(row->entityId);
        }
    }
    // Filtered again because an entity may have gone since the rows were filled, which can bring
    // the count below the minimum.
    std::vector<std::string> chosen = Eligible(on);
    if (const std::string refusal = BoundsRefusal(chosen.size()); !refusal.empty()) {
        // The view stays open with its ticks, so the user can correct the choice.
        ScreenPort::Get().Flash(refusal);
        return;
    }
    Answer(std::move(chosen));
}

void DesignateCreaturesView::Answer(std::vector<std::string> chosen) {
    // Taken out first, because Cancel destroys the request that holds it. The callback runs after
    // closing, so a new choice it opens is not closed again by this one.
    auto result = std::move(request->result);
    Cancel();
    if (result) {
        result(std::move(chosen));
    }
}

void DesignateCreaturesView::Cancel() {
    request.reset();
    SetActive(false);
}

void DesignateCreaturesView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    headingText = &content.AddChild<ui::Label>("Heading");
    headingText->fontSize = 18;
    messageText = &content.AddChild<ui::Label>("Message");
    messageText->fontSize = Controls::fontSize;

    allToggle = std::make_unique<LabeledToggle>(content, "All", "All");
    allToggle->toggle.onValueChanged.Add([this](bool) { AllChanged(); });
    additionalFilters = &content.AddChild("AdditionalFilters");
    auto& filters = additionalFilters->SetLayoutGroup<ui::VerticalLayoutGroup>();
    filters.spacing = 10;
    filters.childForceExpandWidth = true;
    pcsToggle = std::make_unique<LabeledToggle>(*additionalFilters, "PCs", "Player characters");
    pcsToggle->toggle.onValueChanged.Add([this](bool) { PCsChanged(); });
    friendlyToggle = std::make_unique<LabeledToggle>(*additionalFilters, "Friendly", "Friendly");
    friendlyToggle->toggle.onValueChanged.Add([this](bool) { FriendlyChanged(); });
    unfriendlyToggle = std::make_unique<LabeledToggle>(*additionalFilters, "Unfriendly", "Unfriendly");
    unfriendlyToggle->toggle.onValueChanged.Add([this](bool) { UnFriendlyChanged(); });

    auto& divider = content.AddChild<ui::Image>("Divider");
    divider.color = engine::Color{0, 0, 0, 0.2f};
    divider.sizeHints.preferredHeight = 1;
    rowsParent = &content.AddChild("Rows");
    auto& list = rowsParent->SetLayoutGroup<ui::VerticalLayoutGroup>();
    list.spacing = 12;
    list.childForceExpandWidth = true;

    // Closing answers nothing.
    Controls::AddButton(buttons, "Close", "Close", [this] { Cancel(); });
    // Only the label is kept: FillView replaces the text with the one from the request.
    confirmText = &Controls::AddButton(buttons, "Confirm", "Designate", [this] { Select(); }).GetLabel();
    FillView();
}

} // namespace talemoot
