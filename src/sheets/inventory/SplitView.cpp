/*
 * Splits a stack of things in two: the right-hand count becomes a new entity and the left-hand
 * count stays with the old one. The slider holds the right count, and the left is whatever remains
 * of the stack, so the two text boxes and the slider are views of one number. The stack is kept by
 * id and looked up at each use, because it can shrink or vanish while the window is open. Split
 * sends the result as change records rather than altering the entity here.
 */
#include "sheets/inventory/SplitView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <vector>

namespace talemoot {
namespace {

constexpr std::string_view oneItem = "can't split a stack of one item";

} // namespace

SplitView::SplitView()
    : ScreenView("SplitView") {
    SetActive(false);
}

SplitView::~SplitView() {
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

// FindCached comes first, as instance is used directly after it.
void SplitView::Show(Entity& stack) {
    if (engine::FindCached(instance) == nullptr) {
        DialogView::Prompt("Splitview not found.");
        return;
    }
    instance->_Show(stack);
}

void SplitView::_Show(Entity& stack) {
    if (stack.count <= 1) {
        DialogView::Prompt(oneItem);
        return;
    }
    // Subscribes at the first showing that finds a play manager; a token of 0 means not yet, so
    // later showings do not add a second callback.
    if (disconnectToken == 0 && PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
    // The id must be set before the slider is touched: ChangeSlider works out both counts from the
    // stack it names.
    stackId = stack.id;
    SetActive(true);
    if (View() == nullptr) {
        return;
    }
    title->SetText("Splitting: " + StringExtensions::TruncateName(stack.Name()));
    // RightCount cuts off fractions, so a value of 2.9 would count as 2.
    slider->SetWholeNumbers(true);
    // Both parts keep at least one thing. For a stack of 7 the range is 1 to 6 and the start 3,
    // which shows 4 on the left and 3 on the right.
    slider->SetRange(1, static_cast<float>(stack.count - 1));
    slider->SetValue(static_cast<float>(stack.count / 2));
    // Called directly so that the boxes are filled even if setting the slider reports no change.
    ChangeSlider();
}

void SplitView::Hide() {
    SetActive(false);
}

bool SplitView::Shown() const {
    return ActiveSelf();
}

Entity* SplitView::Stack() const {
    return ModelManager::instance != nullptr && !stackId.empty() ? ModelManager::instance->GetEntity(stackId)
                                                                 : nullptr;
}

int32_t SplitView::Count() const {
    const Entity* stack = Stack();
    return stack != nullptr ? stack->count : 0;
}

// With the slider at 6 and the stack down to 4 this gives 3. The inner max keeps the upper bound
// from falling below 1, which std::clamp does not allow.
int32_t SplitView::RightCount() const {
    // The stack may have shrunk since the slider was set.
    return std::clamp(static_cast<int32_t>(slider->Value()), 1, std::max(1, Count() - 1));
}

int32_t SplitView::LeftCount() const {
    return Count() - RightCount();
}

void SplitView::ChangeSlider() {
    leftText->SetText(NumberText::Format(LeftCount()));
    rightText->SetText(NumberText::Format(RightCount()));
}

// Fits the typed count to the stack, writes the remainder into the other box and returns the
// fitted count. In a stack of 10, typing 12 turns into 9 and the other box shows 1. Text that is
// no number counts as 0 and is held as 1.
int32_t SplitView::Edited(ui::TextField& typedIn, ui::TextField& other) {
    const int32_t most = std::max(1, Count() - 1);
    const int32_t n = NumberText::ParseInt(typedIn.Text()).value_or(0);
    // Text below one stays as typed, so that the user can go on typing.
    if (n > most) {
        typedIn.SetText(NumberText::Format(most));
    }
    const int32_t held = std::clamp(n, 1, most);
    other.SetText(NumberText::Format(Count() - held));
    return held;
}

// The slider holds the right count, so the left one is subtracted: 3 typed on the left of a stack
// of 10 sets it to 7.
void SplitView::ChangeLeft() {
    slider->SetValue(static_cast<float>(Count() - Edited(*leftText, *rightText)));
}

void SplitView::ChangeRight() {
    slider->SetValue(static_cast<float>(Edited(*rightText, *leftText)));
}

// An emptied box becomes 1 when the user leaves it, the count Edited already assumed for it.
void SplitView::EndEditLeft() {
    if (leftText->Text().empty()) {
        leftText->SetText("1");
    }
}

void SplitView::EndEditRight() {
    if (rightText->Text().empty()) {
        rightText->SetText("1");
    }
}

void SplitView::Split() {
    Entity* stack = Stack();
    LogManager* logs = engine::FindCached(LogManager::instance);
    // Checked again, as the stack may have been used up since the window opened.
    if (stack == nullptr || stack->count <= 1) {
        Hide();
        DialogView::Prompt(oneItem);
        return;
    }
    if (logs == nullptr) {
        return;
    }
    // Read once and used in both records, so that the total is kept: 10 with 4 on the right
    // becomes 6 and 4.
    const int32_t right = RightCount();
    ChangeData reduce = stack->ModifyChange();
    reduce.Set("count", stack->count - right);
    // The copy exists only as its record: the stack's own, under a new id, with the split-off count
    // and full hit points.
    ChangeData copy = stack->Save();
    copy.Set("type", "place");
    // Replaces the id that came with the saved record, which would otherwise still name the old
    // stack.
    copy.Set("entity_id", ModelManager::instance->GetNewId());
    copy.Set("count", right);
    copy.Set("hp", stack->HPMax());
    std::vector<ChangeData> records;
    records.push_back(std::move(reduce));
    records.push_back(std::move(copy));
    // Both records go in one call, so neither half of the split is sent without the other. If
    // sending fails, the window stays open with its counts.
    if (!logs->SendChanges(std::move(records))) {
        return;
    }
    Hide();
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->Unselect();
    }
}

void SplitView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    title = &Controls::AddText(content, "Title", 18);
    auto& counts = content.AddChild("Counts");
    auto& row = counts.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = Controls::margin;
    for (ui::TextField** field : {&leftText, &rightText}) {
        *field = &counts.AddChild<ui::TextField>(field == &leftText ? "Left" : "Right");
        (*field)->fontSize = Controls::fontSize;
        (*field)->sizeHints.preferredWidth = 96;
        (*field)->sizeHints.preferredHeight = Controls::height;
    }
    leftText->onTextEdited.Add([this](const std::string&) { ChangeLeft(); });
    rightText->onTextEdited.Add([this](const std::string&) { ChangeRight(); });
    leftText->onSubmit.Add([this](const std::string&) { EndEditLeft(); });
    rightText->onSubmit.Add([this](const std::string&) { EndEditRight(); });
    // A box can also be left without submitting, so losing focus fills an empty one too.
    leftText->onFocusLost.Add([this] { EndEditLeft(); });
    rightText->onFocusLost.Add([this] { EndEditRight(); });
    // Made after the boxes, because its handler writes into both of them.
    slider = &content.AddChild<ui::Slider>("Slider");
    slider->SetWholeNumbers(true);
    slider->onValueChanged.Add([this](float) { ChangeSlider(); });
    Controls::AddButton(buttons, "Cancel", "Cancel", [this] { Hide(); });
    Controls::AddButton(buttons, "Split", "Split", [this] { Split(); });
}

} // namespace talemoot
