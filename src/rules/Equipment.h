#pragma once

#include "engine/Vector.h"
#include "rules/Entity.h"
#include "util/EnumNames.h"

#include <array>
#include <string>
#include <vector>

namespace talemoot {

// An item a player character can wear or wield in one of its body slots. Whether it is
// equipped is kept on the character, never in the item's own record.
class Equipment : public Entity {
public:
    enum class Slot {
        armor = 0,
        gloves = 1,
        rings = 2,
        helm = 3,
        hands = 4,
        shoes = 5,
        belt = 6,
        bracelets = 7,
        necklace = 8,
    };

    explicit Equipment(std::string objectName = {});
    // A wearer never keeps an item that is gone.
    ~Equipment() override;

    // Its outermost container is a player character that has it equipped.
    bool Equipped() const;
    // Never while either of the two is equipped.
    bool CanStack(Entity& other) override;
    // An equipped item is unequipped first, in the same action.
    void DeleteChanges(std::vector<ChangeData>& changes) const override;

    Slot slot = Slot::armor;
    // Where it sits on a character model's hand objects; rotations are Euler angles in degrees.
    engine::Vector3 rightHandAttachLocation{0, 0, 0};
    engine::Vector3 leftHandAttachLocation{0, 0, 0};
    engine::Vector3 rightHandAttachRotation{0, 0, 0};
    engine::Vector3 leftHandAttachRotation{0, 0, 0};
};

template <> struct EnumNames<Equipment::Slot> {
    using Slot = Equipment::Slot;
    static constexpr std::array entries{
        EnumEntry<Slot>{Slot::armor, "armor"},       EnumEntry<Slot>{Slot::gloves, "gloves"},
        EnumEntry<Slot>{Slot::rings, "rings"},       EnumEntry<Slot>{Slot::helm, "helm"},
        EnumEntry<Slot>{Slot::hands, "hands"},       EnumEntry<Slot>{Slot::shoes, "shoes"},
        EnumEntry<Slot>{Slot::belt, "belt"},         EnumEntry<Slot>{Slot::bracelets, "bracelets"},
        EnumEntry<Slot>{Slot::necklace, "necklace"},
    };
};

} // namespace talemoot
