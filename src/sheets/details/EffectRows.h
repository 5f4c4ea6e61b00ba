#pragma once

#include "rules/Condition.h"
#include "ui/Widget.h"

#include <string>

namespace talemoot {

class Effect;

namespace ui {
class Button;
class Label;
} // namespace ui

// One effect on the effects page: its name ("Details/Label"); a tap opens its description, from
// which the GM ends it. Keeps the effect's id and finds it again, so one gone is never touched.
class EffectRow : public ui::Widget {
public:
    EffectRow(std::string entityId, const Effect& effect);
    void Details();
    void End();

    std::string entityId;
    std::string effectId;
    ui::Button* nameText;
    bool ended = false;

private:
    Effect* Shown() const;
};

// One condition of a creature on the effects page ("Details/Label"); a tap opens its rule text, from
// which the GM removes it.
class ConditionRow : public ui::Widget {
public:
    ConditionRow(std::string characterId, Condition shown);
    void Details();
    void End();

    std::string characterId;
    Condition condition;
    ui::Button* nameText;
    bool ended = false;
};

} // namespace talemoot
