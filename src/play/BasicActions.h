#pragma once

#include "play/Ability.h"

#include <string>
#include <utility>

namespace talemoot {

// An action every creature has; what using it does comes with the actions themselves.
class BasicAction : public ActiveAbility {
public:
    BasicAction(Character* owner, std::string actionName)
        : ActiveAbility(owner)
        , name{std::move(actionName)} {}

    std::string Name() const override { return name; }

private:
    std::string name;
};

class UnarmedStrike final : public BasicAction {
public:
    explicit UnarmedStrike(Character* owner)
        : BasicAction(owner, "Unarmed Strike") {}
};

class Hide final : public BasicAction {
public:
    explicit Hide(Character* owner)
        : BasicAction(owner, "Hide") {}
};

class Dodge final : public BasicAction {
public:
    explicit Dodge(Character* owner)
        : BasicAction(owner, "Dodge") {}
};

class Disengage final : public BasicAction {
public:
    explicit Disengage(Character* owner)
        : BasicAction(owner, "Disengage") {}
};

class Indicate final : public BasicAction {
public:
    explicit Indicate(Character* owner)
        : BasicAction(owner, "Indicate") {}
};

// Gets up from prone.
class Stand final : public BasicAction {
public:
    explicit Stand(Character* owner)
        : BasicAction(owner, "Stand") {}
};

class DropProne final : public BasicAction {
public:
    explicit DropProne(Character* owner)
        : BasicAction(owner, "Drop Prone") {}
};

} // namespace talemoot
