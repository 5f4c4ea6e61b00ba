#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "sync/ScreenPort.h"
#include "util/CallbackList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class DesignateCreaturesView;
class Entity;
class LabeledToggle;

namespace ui {
class Label;
class Widget;
} // namespace ui

// One row of the chooser: an entity's name and whether it is chosen. It keeps the entity's id.
class DesignateCreaturesRow {
public:
    DesignateCreaturesRow(DesignateCreaturesView& owner, ui::Widget& parent, std::string_view name);
    ~DesignateCreaturesRow();

    void Initialize(const Entity& entity);
    bool Selected() const;
    // Sets the toggle without raising its change event.
    void Select(bool on);
    void Changed();

    std::string entityId;
    std::unique_ptr<LabeledToggle> toggle;

private:
    DesignateCreaturesView& owner;
};

// The chooser of entities: a heading, an optional message, a row with a toggle per eligible
// entity, filters (all, player characters, friendly, unfriendly) and a confirm button. It keeps
// the open request until the user answers it; a new request replaces one still open, whose
// answer never comes, and closing it otherwise gives no answer either.
// Paths under its root "DesignateCreaturesView": "Panel/Body/Viewport/Content/" then "Heading",
// "Message", "All/Toggle", "AdditionalFilters/PCs/Toggle", ".../Friendly/Toggle",
// ".../Unfriendly/Toggle", "Rows/Row0/Toggle", "Rows/Row0/Label/Text"; "Panel/Buttons/Close",
// "Panel/Buttons/Confirm".
class DesignateCreaturesView : public ScreenView, public engine::Singleton<DesignateCreaturesView> {
public:
    DesignateCreaturesView();
    ~DesignateCreaturesView() override;

    // Reports "No DesignateCreaturesView was found" when there is no chooser.
    static void Show(EntityChoice choice);
    // One entity exactly; the callback gets its id.
    static void ChooseOne(std::string heading, std::vector<std::string> eligibleIds,
                          std::function<void(std::string)> callback, std::string message = {},
                          std::string confirmText = "Choose");

    bool Shown() const { return request.has_value(); }
    const std::optional<EntityChoice>& Request() const { return request; }
    // Answers with the chosen ids that are eligible and still there, each once, in the eligible
    // list's order. Fewer than the minimum or more than the maximum: refused, the request stays open.
    bool Choose(const std::vector<std::string>& chosenIds);
    // The confirm button: the rows that are on, as Choose, the refusals flashed.
    void Select();
    // Closes the request without an answer.
    void Cancel();

    const std::vector<std::unique_ptr<DesignateCreaturesRow>>& Rows() const { return rows; }
    // Sets the filter toggles from the rows, without their change events.
    void RowChanged();
    void AllChanged();
    void PCsChanged();
    void FriendlyChanged();
    void UnFriendlyChanged();

protected:
    void BuildView(ui::Widget& root) override;

private:
    enum class Group { pcs, friendly, unfriendly };

    void Open(EntityChoice choice);
    void FillView();
    void ClearRows();
    bool InGroup(const DesignateCreaturesRow& row, Group group) const;
    void SetGroup(Group group, bool on);
    bool AllOn(std::optional<Group> group) const;
    // The chosen ids that are eligible and still there, each once, in the eligible list's order.
    std::vector<std::string> Eligible(const std::vector<std::string>& chosenIds) const;
    // Empty when the count is within the bounds, else the refusal.
    std::string BoundsRefusal(std::size_t count) const;
    void Answer(std::vector<std::string> chosen);

    std::optional<EntityChoice> request;
    std::vector<std::unique_ptr<DesignateCreaturesRow>> rows;
    CallbackList<>::Token disconnectToken = 0;

    ui::Label* headingText = nullptr;
    ui::Label* messageText = nullptr;
    ui::Label* confirmText = nullptr;
    ui::Widget* rowsParent = nullptr;
    ui::Widget* additionalFilters = nullptr;
    std::unique_ptr<LabeledToggle> allToggle;
    std::unique_ptr<LabeledToggle> pcsToggle;
    std::unique_ptr<LabeledToggle> friendlyToggle;
    std::unique_ptr<LabeledToggle> unfriendlyToggle;
};

} // namespace talemoot
