/*
 * Shares a fixed pool of hit points among the candidates of a request. Show passes the request to
 * the one dialog, which stores it and builds a row for each candidate still registered. A moved
 * slider goes from its row to the view's OnChange, which works out the remainder from the rows and
 * hands it back to them as their new limits. Use checks the shares and DoUse gives them to the
 * request's callback. A stored request means that the dialog is open, and Hide clears it.
 */
#include "screens/play/PreserveLifeView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "features/PreserveLife.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "screens/common/Controls.h"
#include "sync/ErrorLogger.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Slider.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

const engine::Color enemyColour{0.75f, 0.1f, 0.1f, 1};
// Room at the right of a slider for the hit points it gives.
constexpr float hpWidth = 44;

// Looked up by id at each use instead of keeping a pointer, so a creature that has gone gives
// null. An entity that is no character gives null too.
const Character* Registered(const std::string& id) {
    const Entity* entity =
        ModelManager::instance != nullptr ? ModelManager::instance->GetEntity(id) : nullptr;
    return entity != nullptr ? entity->AsCharacter() : nullptr;
}

ui::Widget& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild(name);
    Controls::Column(row, 4);
    return row;
}

} // namespace

// Members are initialised in the order the class declares them, so row and amount must stay
// declared before the widgets that are added to them.
PreserveLifeRow::PreserveLifeRow(PreserveLifeView& view, ui::Widget& parent, std::string_view name)
    : row(AddRow(parent, name))
    , owner(view)
    , nameText(Controls::AddText(row, "Name"))
    , amount(row.AddChild("Amount"))
    , slider(amount.AddChild<ui::Slider>("Slider"))
    , hpText(amount.AddChild<ui::Label>("HP"))
    , cannotHeal(Controls::AddText(row, "CannotHeal")) {
    amount.sizeHints.preferredHeight = 32;
    slider.placement = {{0, 0}, {1, 1}, {0, 2}, {-hpWidth, -2}};
    // HP() casts the slider's value to an integer; whole steps leave no fraction for the cast to
    // drop.
    slider.SetWholeNumbers(true);
    slider.onValueChanged.Add([this](float) { OnChange(); });
    hpText.placement = {{1, 0}, {1, 1}, {-hpWidth, 0}, {0, 0}};
    hpText.alignment = ui::Alignment::middleRight;
    hpText.fontSize = Controls::fontSize;
    hpText.wrap = false;
    cannotHeal.SetText("Cannot be healed");
    cannotHeal.color = engine::Color{0.45f, 0.45f, 0.45f, 1};
}

PreserveLifeRow::~PreserveLifeRow() = default;

void PreserveLifeRow::Initialize(const Character& character, int32_t available) {
    entityId = character.id;
    // A name from outside: the label shows it as written.
    nameText.SetText(StringExtensions::TruncateGeneral(character.Name()));
    const Character* active =
        PlayManager::instance != nullptr ? PlayManager::instance->ActiveCharacter() : nullptr;
    // The side is relative to the active character: an unfriendly candidate is no enemy of an
    // unfriendly active character.
    enemy = character.friendly != (active != nullptr && active->friendly);
    if (enemy) {
        nameText.color = enemyColour;
    }
    cap = PreserveLife::Cap(character);
    // Exactly one of slider and mark is shown. A dead creature and one at full hit points both get
    // the mark.
    const bool healable = !character.dead && character.hp < character.HPMax();
    amount.SetActive(healable);
    cannotHeal.SetActive(!healable);
    Reset(available);
}

void PreserveLifeRow::SetAvailable(int32_t available) {
    const int64_t given = HP();
    // In 64 bits, as the sum of two int32_t values could overflow. With 5 given, 7 left and a cap
    // of 10, the sum is 12 and the slider ends at 10.
    int64_t most = given + available;
    // Never below what is given, then never above the cap.
    if (most < given) {
        most = given;
    } else if (most > cap) {
        most = cap;
    }
    slider.SetRange(0, static_cast<float>(most));
}

void PreserveLifeRow::Reset(int32_t available) {
    // The value goes to 0 before SetAvailable, which adds HP() to what is available; an old share
    // would otherwise widen the range.
    slider.SetValue(0);
    hpText.SetText("0");
    SetAvailable(available);
}

void PreserveLifeRow::OnChange() {
    hpText.SetText(NumberText::Format(HP()));
    owner.OnChange();
}

// Measured against the present limit, not the cap alone. While some of the pool is left, a slider
// at its end has reached the cap.
bool PreserveLifeRow::MaxAllocated() const {
    return slider.Value() >= slider.MaxValue();
}

int32_t PreserveLifeRow::HP() const {
    return static_cast<int32_t>(slider.Value());
}

HpAllocation PreserveLifeRow::Output() const {
    return {entityId, HP()};
}

PreserveLifeView::PreserveLifeView()
    : ScreenView("PreserveLifeView") {
    SetActive(false);
}

PreserveLifeView::~PreserveLifeView() {
    // Both callbacks capture this, so they have to go before the view does. Either manager may
    // already be gone.
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
    if (ModelManager::instance != nullptr) {
        ModelManager::instance->onEntityDestroyed.Remove(destroyedToken);
    }
}

void PreserveLifeView::Show(HpPoolRequest request) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("No PreserveLifeView was found");
        return;
    }
    instance->Open(std::move(request));
}

void PreserveLifeView::Open(HpPoolRequest opened) {
    // A token other than 0 marks the callback as registered, so opening again adds no second one.
    // If the manager was missing, the next opening tries again.
    if (disconnectToken == 0 && PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
    if (destroyedToken == 0 && ModelManager::instance != nullptr) {
        destroyedToken = ModelManager::instance->onEntityDestroyed.Add(
            [this](const std::string& id) { EntityDestroyed(id); });
    }
    request = std::move(opened);
    FillView();
    SetActive(true);
}

void PreserveLifeView::ClearRows() {
    // The rows' widgets go with the tree when the tree is gone first.
    if (View() != nullptr) {
        for (const auto& row : rows) {
            // The row object holds the reference to its widget, so the widget is removed while the
            // object still exists.
            rowsParent->RemoveChild(row->row);
        }
    }
    rows.clear();
}

void PreserveLifeView::FillView() {
    ClearRows();
    // Both the widgets and a request are needed. Open and BuildView each call this, so whichever
    // comes second fills the rows.
    if (View() == nullptr || !request) {
        return;
    }
    for (const std::string& id : request->candidateIds) {
        const Character* candidate = Registered(id);
        if (candidate == nullptr) {
            continue;
        }
        // Numbered by the rows made so far, so a skipped candidate leaves no hole in the names.
        auto row = std::make_unique<PreserveLifeRow>(*this, *rowsParent, "Row" + std::to_string(rows.size()));
        row->Initialize(*candidate, request->totalHp);
        rows.push_back(std::move(row));
    }
    ShowUnallocated(request->totalHp);
}

void PreserveLifeView::ShowUnallocated(int32_t left) {
    unallocatedText->SetText("Unallocated: " + NumberText::Format(left));
}

int32_t PreserveLifeView::Unallocated() const {
    if (!request) {
        return 0;
    }
    int64_t left = request->totalHp;
    for (const auto& row : rows) {
        left -= row->HP();
    }
    // With a pool of 20 and shares of 5 and 8 this gives 7. It never goes below 0, so SetAvailable
    // gets no negative room.
    return static_cast<int32_t>(std::max<int64_t>(left, 0));
}

void PreserveLifeView::OnChange() {
    if (View() == nullptr) {
        return;
    }
    const int32_t left = Unallocated();
    ShowUnallocated(left);
    // The row that moved is included: its own limit depends on the remainder too. With 7 left,
    // shares of 5 and 8 get limits of 12 and 15, before their caps.
    for (const auto& row : rows) {
        row->SetAvailable(left);
    }
}

void PreserveLifeView::DoReset() {
    if (!request || View() == nullptr) {
        return;
    }
    for (const auto& row : rows) {
        row->Reset(request->totalHp);
    }
    ShowUnallocated(request->totalHp);
}

std::vector<const PreserveLifeRow*> PreserveLifeView::PresentRows() const {
    std::vector<const PreserveLifeRow*> present;
    for (const auto& row : rows) {
        if (Registered(row->entityId) != nullptr) {
            present.push_back(row.get());
        }
    }
    return present;
}

void PreserveLifeView::Use() {
    if (!request) {
        return;
    }
    const auto present = PresentRows();
    // all_of is true for an empty list, so the prompt also comes when no candidate is left.
    if (std::ranges::all_of(present, [](const PreserveLifeRow* row) { return row->HP() <= 0; })) {
        ScreenPort::Prompt("No HP allocated.");
        return;
    }
    const int32_t left = Unallocated();
    // Room on an enemy's slider raises no question, since leaving an enemy unhealed may be
    // intended.
    const bool friendWithRoom = std::ranges::any_of(
        present, [](const PreserveLifeRow* row) { return !row->Enemy() && !row->MaxAllocated(); });
    if (left > 0 && friendWithRoom) {
        ScreenPort::Get().Confirm("You could allocate " + NumberText::Format(left) +
                                      " more hp, are you sure?",
                                  [this] { DoUse(); });
        return;
    }
    DoUse();
}

void PreserveLifeView::DoUse() {
    // Checked again because the request may have been closed while the confirmation was open. The
    // rows are gathered afresh for the same reason.
    if (!request || !request->result) {
        return;
    }
    std::vector<HpAllocation> shares;
    for (const PreserveLifeRow* row : PresentRows()) {
        // Shares of 0 are handed over as well.
        shares.push_back(row->Output());
    }
    // A refused send keeps the dialog open with its shares.
    if (request->result(std::move(shares))) {
        Hide();
    }
}

void PreserveLifeView::Hide() {
    request.reset();
    SetActive(false);
}

void PreserveLifeView::EntityDestroyed(const std::string& id) {
    if (!request) {
        return;
    }
    if (id == request->healerId) {
        Hide();
        return;
    }
    const auto gone = std::ranges::find_if(rows, [&id](const auto& row) { return row->entityId == id; });
    if (gone == rows.end()) {
        return;
    }
    if (View() != nullptr) {
        rowsParent->RemoveChild((*gone)->row);
    }
    rows.erase(gone);
    // The dropped share returns to the pool: if a row with 8 goes from a pool of 20 and the other
    // gives 5, what is left rises from 7 to 15.
    OnChange();
}

void PreserveLifeView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    auto& heading = content.AddChild<ui::Label>("Heading");
    heading.fontSize = 18;
    heading.SetText("Preserve Life");
    unallocatedText = &Controls::AddText(content, "Unallocated");
    rowsParent = &content.AddChild("Rows");
    Controls::Column(*rowsParent, 14);

    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
    Controls::AddButton(buttons, "Reset", "Reset", [this] { DoReset(); });
    Controls::AddButton(buttons, "Use", "Use", [this] { Use(); });
    FillView();
}

} // namespace talemoot
