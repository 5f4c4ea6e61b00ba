#pragma once

#include "board/WorldMapEntity.h"
#include "engine/NodeTemplate.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class ChangeData;

// The players' characters travelling together on a world map: small figures of each
// player-owned character around its centre, redrawn whenever any entity changes, that walk
// along a "move" record's path.
class WorldMapParty : public WorldMapEntity {
public:
    using WorldMapEntity::WorldMapEntity;
    ~WorldMapParty() override;
    WorldMapParty(const WorldMapParty&) = delete;
    WorldMapParty& operator=(const WorldMapParty&) = delete;

    static constexpr std::size_t maxCharacters = 7;

    // Its own collider only, never its figures'; empty without one.
    engine::Bounds ColliderBounds() const override;

    void Redraw(const std::string& modelId);
    std::vector<Character*> CharactersToDraw() const;
    void PositionChild(engine::SceneObject& child, std::size_t index, std::size_t figureCount) const;
    // Walks square by square at play speed; at any other speed it stands on the last square at once.
    engine::Routine Move(std::vector<engine::Vector2Int> path);
    void SetWalking(bool on);
    // The figures: its children in the scene (its Children are the entities it holds).
    const std::vector<engine::SceneObject*>& Figures() const { return engine::SceneObject::Children(); }
    // Puts the party on the footprint centre of the path's last square as its committed place.
    void Arrive(const std::vector<engine::Vector2Int>& path);

    // The figure drawn when no player owns a character; set in the scene.
    engine::NodeTemplate defaultCharacter;
    float scale = 0.2f;
    // Metres its figures stand above its origin, on the ground a world map's tiles make.
    float figureLift = 0;
    float distance = 0.33f;
    float walkSpeed = 3;

protected:
    void ActiveChanged() override;
    void Start() override;

private:
    void DrawChar(const engine::SceneObject* character, std::size_t index, std::size_t figureCount);
    void Listen(bool on);
    void Changed(const std::string& modelId);

    std::optional<CallbackList<const std::string&>::Token> listening;
    bool redrawDue = false;
};

} // namespace talemoot
