/*
 * Keeps the one table that links a catalogue name, a C++ type and a way to make the thing. It is
 * built on first use with the kinds listed here, and Add extends or overrides it by name. Find and
 * Of search it from the front, by name and by type, and hand out pointers into the table itself.
 */
#include "board/EntityClasses.h"

#include "board/MapPiece.h"
#include "board/WorldMapEntity.h"
#include "board/WorldMapParty.h"
#include "engine/Scene.h"
#include "rules/Armor.h"
#include "rules/Door.h"
#include "rules/FogCloudArea.h"
#include "rules/GreaseArea.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Shield.h"
#include "rules/Spellbook.h"
#include "rules/SpiritGuardiansArea.h"
#include "rules/StackableItem.h"
#include "rules/StinkingCloudArea.h"
#include "rules/TrappedArea.h"
#include "rules/TrappedContainer.h"
#include "rules/TrappedDoor.h"
#include "rules/VariableMeshEntity.h"
#include "rules/Weapon.h"
#include "rules/Web.h"
#include "rules/Webbing.h"

#include <algorithm>
#include <deque>

namespace talemoot {
namespace {

// A deque, so that the classes stay where they are as more are added.
std::deque<EntityClass>& All() {
    // Entity must stay first, because Plain returns the front entry. Building the list also
    // constructs a short-lived probe of every Entity type in it, to ask whether it can change its
    // model, so those constructors must work this early and without a scene.
    static std::deque<EntityClass> classes{EntityClass::Of<Entity>("Entity"),
                                           EntityClass::Of<VariableMeshEntity>("VariableMeshEntity"),
                                           EntityClass::Of<MapPiece>("MapPiece"),
                                           EntityClass::Of<Doorway>("Doorway"),
                                           EntityClass::Of<SidedPiece>("SidedPiece"),
                                           EntityClass::Of<SmartWall>("SmartWall"),
                                           EntityClass::Of<Field>("Field"),
                                           EntityClass::Of<FieldWithCrop>("FieldWithCrop"),
                                           EntityClass::Of<SmartWall2>("SmartWall2"),
                                           EntityClass::Of<PitTile>("PitTile"),
                                           EntityClass::Of<WorldMapPiece>("WorldMapPiece"),
                                           EntityClass::Of<PlayerCharacter>("PlayerCharacter"),
                                           EntityClass::Of<Equipment>("Equipment"),
                                           EntityClass::Of<Weapon>("Weapon"),
                                           EntityClass::Of<Armor>("Armor"),
                                           EntityClass::Of<Shield>("Shield"),
                                           EntityClass::Of<StackableItem>("StackableItem"),
                                           EntityClass::Of<Spellbook>("Spellbook"),
                                           EntityClass::Of<Door>("Door"),
                                           EntityClass::Of<TrappedDoor>("TrappedDoor"),
                                           EntityClass::Of<TrappedContainer>("TrappedContainer"),
                                           EntityClass::Of<Monster>("Monster"),
                                           EntityClass::Of<WorldMapEntity>("WorldMapEntity"),
                                           EntityClass::Of<WorldMapParty>("WorldMapParty"),
                                           EntityClass::Of<GreaseArea>("GreaseArea"),
                                           EntityClass::Of<Web>("Web"),
                                           EntityClass::Of<SpiritGuardiansArea>("SpiritGuardiansArea"),
                                           EntityClass::Of<StinkingCloudArea>("StinkingCloudArea"),
                                           EntityClass::Of<TrappedArea>("TrappedArea"),
                                           EntityClass::Of<FogCloudArea>("FogCloudArea"),
                                           EntityClass::Of<Webbing>("Webbing")};
    return classes;
}

} // namespace

// The name must match exactly, including case; null means it is unknown. The pointer outlasts
// later additions, but adding the same name again changes what it points to.
const EntityClass* EntityClasses::Find(std::string_view name) {
    const auto& classes = All();
    const auto found = std::ranges::find(classes, name, &EntityClass::name);
    return found == classes.end() ? nullptr : &*found;
}

// Compares the thing's actual run-time type, not its bases: a Weapon finds the entry made for
// Weapon, and a subclass without an entry gives null, not its parent's. Should two names share a
// type, the earlier entry is returned.
const EntityClass* EntityClasses::Of(const GenericEntity& thing) {
    const auto& classes = All();
    const auto found =
        std::ranges::find_if(classes, [&](const EntityClass& each) { return *each.type == typeid(thing); });
    return found == classes.end() ? nullptr : &*found;
}

// A replacement takes over the old entry's place in the order, so adding a class named "Entity"
// also changes what Plain returns. A new name goes to the end, behind the built-in kinds.
void EntityClasses::Add(EntityClass entityClass) {
    auto& classes = All();
    const auto found = std::ranges::find(classes, entityClass.name, &EntityClass::name);
    if (found != classes.end()) {
        *found = std::move(entityClass);
    } else {
        classes.push_back(std::move(entityClass));
    }
}

// The table starts filled and nothing removes entries, so there is always a front one.
const EntityClass& EntityClasses::Plain() {
    return All().front();
}

} // namespace talemoot
