#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "sync/ScreenPort.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class PreserveLifeView;

namespace ui {
class Label;
class Slider;
class Widget;
} // namespace ui

// One candidate of the dialog: its name (red for a creature of the other side), the hit points
// given to it and the slider that gives them, or the mark that it cannot be healed. It keeps the
// creature's id.
// Paths under the row: "Name", "Amount/Slider", "Amount/HP", "CannotHeal".
class PreserveLifeRow {
public:
    PreserveLifeRow(PreserveLifeView& owner, ui::Widget& parent, std::string_view name);
    ~PreserveLifeRow();

    void Initialize(const Character& character, int32_t available);
    // The slider's greatest value: what is given now and what is left of the pool, within the
    // creature's cap.
    void SetAvailable(int32_t available);
    // Back to nothing given, without the slider's change event.
    void Reset(int32_t available);
    // The user moved the slider.
    void OnChange();

    bool MaxAllocated() const;
    int32_t HP() const;
    HpAllocation Output() const;
    bool Enemy() const { return enemy; }

    std::string entityId;
    ui::Widget& row;

private:
    PreserveLifeView& owner;
    ui::Label& nameText;
    ui::Widget& amount;
    ui::Slider& slider;
    ui::Label& hpText;
    ui::Label& cannotHeal;
    int32_t cap = 0;
    bool enemy = false;
};

// The Preserve Life dialog: the pool shared out among the candidates by their sliders, with what is
// left unallocated, Reset, Use and Close. It keeps the open request until the use is sent or the
// user closes it; it closes without an answer when the healer goes or the game disconnects, and a
// candidate deleted meanwhile is dropped with its share.
// Paths under its root "PreserveLifeView": "Panel/Body/Viewport/Content/" then "Heading",
// "Unallocated", "Rows/Row0/..." (see PreserveLifeRow); "Panel/Buttons/Close", "Panel/Buttons/Reset",
// "Panel/Buttons/Use".
class PreserveLifeView : public ScreenView, public engine::Singleton<PreserveLifeView> {
public:
    PreserveLifeView();
    ~PreserveLifeView() override;

    // Reports "No PreserveLifeView was found" when there is no dialog.
    static void Show(HpPoolRequest request);

    bool Shown() const { return request.has_value(); }
    const std::optional<HpPoolRequest>& Request() const { return request; }
    // The pool less what the rows give.
    int32_t Unallocated() const;
    // Shows what is left and gives every row the room that is left.
    void OnChange();
    void DoReset();
    // Refuses an empty share, asks when some is left that a friend could still take, else goes on.
    void Use();
    // Hands the shares to the request; the dialog closes once the use was sent.
    void DoUse();
    // Closes the request without an answer.
    void Hide();

    const std::vector<std::unique_ptr<PreserveLifeRow>>& Rows() const { return rows; }

protected:
    void BuildView(ui::Widget& root) override;

private:
    void Open(HpPoolRequest opened);
    void FillView();
    void ClearRows();
    void ShowUnallocated(int32_t left);
    void EntityDestroyed(const std::string& id);
    // Rows whose creature is still there.
    std::vector<const PreserveLifeRow*> PresentRows() const;

    std::optional<HpPoolRequest> request;
    std::vector<std::unique_ptr<PreserveLifeRow>> rows;
    CallbackList<>::Token disconnectToken = 0;
    CallbackList<const std::string&>::Token destroyedToken = 0;

    ui::Label* unallocatedText = nullptr;
    ui::Widget* rowsParent = nullptr;
};

} // namespace talemoot
