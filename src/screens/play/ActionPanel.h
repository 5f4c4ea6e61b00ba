#pragma once

#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talemoot {

class Entity;

namespace ui {
class Button;
}

// The small panel of buttons that pops up under an entity the user tapped on the board: what the
// active character can do with it and, in GM mode, the GM's tools for it. Starts hidden; every
// applied log and a disconnection close it. It keeps the entity's id and looks the entity up when
// it is used, so a deleted entity is never touched.
// Paths under its root "ActionPanel": "Panel/<button>", the buttons named as in buttonNames.
class ActionPanel : public ScreenView {
public:
    enum ButtonKind : std::size_t {
        viewContents,
        open,
        close,
        pickUp,
        wakeUp,
        setActive,
        skillCheck,
        light,
        extinguish,
        revealTrap,
        hideTrap,
        arm,
        disarm,
        preview,
        buttonCount
    };
    static constexpr std::array<std::string_view, buttonCount> buttonNames{
        "ViewContents", "Open",       "Close",      "PickUp",   "WakeUp", "SetActive", "SkillCheck",
        "Light",        "Extinguish", "RevealTrap", "HideTrap", "Arm",    "Disarm",    "Preview"};

    // The canvas units between the entity's screen point and the panel's top.
    static constexpr float unitsBelowEntity = 40;

    ActionPanel();
    ~ActionPanel() override;
    using SceneObject::SetActive;

    // The board's tap on an entity: a second tap on the shown one closes the panel; a thing
    // inside a container shows nothing; else the buttons for it, the panel hidden when none is.
    void Display(Entity& entity);
    void Hide();
    // The entity the panel is shown for, or none.
    Entity* Shown() const;
    bool ButtonShown(ButtonKind kind) const { return buttonShown[kind]; }

    void PickUp();
    void Open();
    void Close();
    void Light();
    void Extinguish();
    void WakeUp();
    void ViewContents();
    void SkillCheck();
    void SetActive();
    void Arm();
    void Disarm();
    void HideTrap();
    void RevealTrap();
    void Preview();

    // Follows the entity on screen, or hides once it is gone or inactive.
    void Update() override;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // The entity last displayed, looked up by its id; none once it is gone.
    Entity* Current() const;
    // Joins the log and disconnect lists, once.
    void Listen();
    void ShowButtons(Entity& shownEntity);
    void Place(const Entity& shownEntity);

    std::string entityId;
    std::array<bool, buttonCount> buttonShown{};
    std::array<ui::Button*, buttonCount> buttons{};
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
