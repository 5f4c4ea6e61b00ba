#pragma once

#include "rules/Condition.h"
#include "ui/Widget.h"

#include <string>

namespace talemoot {

class Effect;

namespace ui {
class Label;
} // namespace ui

// One effect on the effects page; so far its name ("Name"). Keeps the entity's id, not the effect.
class EffectRow : public ui::Widget {
public:
    EffectRow(std::string entityId, const Effect& effect);

    std::string entityId;
    std::string effectName;
    ui::Label* name;
};

// One condition of a creature on the effects page; so far its name ("Name").
class ConditionRow : public ui::Widget {
public:
    ConditionRow(std::string entityId, Condition shown);

    std::string entityId;
    Condition condition;
    ui::Label* name;
};

} // namespace talemoot
