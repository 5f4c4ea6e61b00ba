#pragma once

#include "engine/Singleton.h"
#include "screens/common/DisconnectHook.h"
#include "screens/common/ScreenView.h"

#include <memory>
#include <string>

namespace talemoot {

class Ability;
struct TargetOptions;

namespace ui {
class Button;
class Label;
} // namespace ui

// "30ft" for an ability whose short and long ranges are equal; "80 / 320ft" when they differ.
std::string AbilityRangeText(const TargetOptions& options);

// The pop-up about one ability: its kind ("Info"), "Name" and "Description", for an active one its
// "Range" and either the "Use" button (labelled with its verb) or the "Unavailable" marker, and for
// a spell the "Spell" section ("CastingTime", "Components", "Duration", "Concentration", "Ritual").
// Everything under "Panel/Body/Viewport/Content"; "Use" and "Close" under "Panel/Buttons".
// An ability holds its creature by a plain pointer and the creature's abilities are rebuilt on each
// call, so the window keeps the creature's id and the ability's name and kind and finds the ability
// again for each control.
class SpecialInfoView : public ScreenView, public engine::Singleton<SpecialInfoView> {
public:
    SpecialInfoView();

    // Reports "no SpecialInfoViews found" without one.
    static void Show(const Ability& ability);
    void _Show(const Ability& ability);
    // Starts using the ability and hides the window; a creature or ability that is gone hides it.
    void Use();
    // Tells why the ability cannot be used now.
    void UnavailableClick();
    void Hide();

    std::string characterId;
    std::string abilityName;
    std::string abilityType;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // The creature's ability of the kept name and kind, built anew; null when either is gone.
    std::shared_ptr<Ability> FindAbility() const;
    void ShowActive(const Ability& ability);
    void ShowSpell(const Ability& ability);

    ui::Label* nameText = nullptr;
    ui::Label* infoText = nullptr;
    ui::Label* descriptionText = nullptr;
    ui::Label* rangeText = nullptr;
    ui::Label* durationText = nullptr;
    ui::Label* castingTimeText = nullptr;
    ui::Label* componentsText = nullptr;
    ui::Button* useButton = nullptr;
    ui::Button* unavailable = nullptr;
    ui::Widget* spellSection = nullptr;
    ui::Widget* rangeSection = nullptr;
    ui::Label* concentration = nullptr;
    ui::Label* ritual = nullptr;
    DisconnectHook disconnect;
};

} // namespace talemoot
