#pragma once

#include "engine/Singleton.h"
#include "rules/Condition.h"
#include "screens/common/ScreenView.h"
#include "sync/ChangeData.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;

namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

// The GM's dialog that puts conditions and a few common effects on a creature. It keeps the
// creature's id and looks it up for every action; an action closes the dialog only once its log
// was taken. Paths under "AddEffectView": "Panel/Title", "Panel/Body/Viewport/Content/<label>" (scrolled),
// "Panel/Close".
class AddEffectView : public ScreenView, public engine::Singleton<AddEffectView> {
public:
    static constexpr std::array conditionsToShow{
        Condition::blinded,   Condition::deafened,   Condition::grappled,   Condition::incapacitated,
        Condition::invisible, Condition::paralyzed,  Condition::petrified,  Condition::poisoned,
        Condition::prone,     Condition::restrained, Condition::unconscious};

    AddEffectView();

    // Outside GM mode prompts "Not allowed!"; else opens the scene's dialog for the entity.
    static void Show(Entity& entity);
    void InternalShow(Entity& entity);
    void Hide();
    // The labels of the buttons shown, in their order.
    std::vector<std::string> ButtonLabels() const;

    void AddCondition(Condition condition);
    void AddAsleep();
    void AddConcentrating();
    void AddCharmed();
    void AddFrightened();
    void IncreaseExhaustion();
    void DecreaseExhaustion();

    // The records of each action, as the dialog sends them; empty when there is nothing to add.
    static std::vector<ChangeData> ConditionRecords(Character& creature, Condition condition);
    static std::vector<ChangeData> AsleepRecords(Character& creature);
    static std::vector<ChangeData> ConcentratingRecords(Character& creature, const std::string& on,
                                                        int32_t rounds);
    static std::vector<ChangeData> CharmedRecords(Character& creature, const Character& charmer,
                                                  int32_t rounds);
    static std::vector<ChangeData> FrightenedRecords(Character& creature, const Entity& source,
                                                     int32_t rounds);

    std::string entityId;

protected:
    void BuildView(ui::Widget& root) override;

private:
    Character* Creature() const;
    // Asks for a number of rounds; a whole number above 0 goes on to then.
    static void GetDuration(const std::string& message, std::function<void(int32_t)> then);
    // Sends the records; closes once taken.
    void SendAndClose(std::vector<ChangeData> records);
    void AddButton(const std::string& label, std::function<void()> onClick);

    ui::Label* titleText = nullptr;
    ui::ScrollView* body = nullptr;
    ui::Widget* buttonList = nullptr;
    std::vector<ui::Button*> buttons;
};

} // namespace talemoot
