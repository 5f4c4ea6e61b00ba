#pragma once

#include "board/ISelectionHandler.h"
#include "engine/Material.h"
#include "engine/NodeTemplate.h"
#include "engine/ObjectHandle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "play/Movement.h"
#include "rules/Obstruction.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;
class GenericEntity;
class MovementSquare;

// The movement tool: while it is shown the active entity's reachable squares carry markers, a tap
// on one draws the way there and the action bar's go button sends the move. Rules code uses its
// search without the markers: where a creature is forced or flees to, where a thing is pushed to.
//
// The search spreads from the mover's square in the eight directions, each step costing one square
// of movement, one more for a prone creature, plus what the squares entered add; a square is only
// given a cheaper way once it has one, and the whole search stays within a budget.
class MovementManager : public engine::SceneObject,
                        public engine::Singleton<MovementManager>,
                        public ISelectionHandler {
public:
    MovementManager();
    ~MovementManager() override;

    // The published tool, or the first of the scene's (hidden ones included): several or none are
    // reported.
    static MovementManager* Instance();
    // The tool exists and is shown.
    static bool Enabled();
    // Opens the tool for the active entity.
    static void StartMove();

    // The records of the squares the mover (the tool's entity) can end a move on, in the order
    // the squares were first reached; the budget is movesLeft plus a dash where a dash is allowed.
    // Deletes the drawn square markers.
    std::vector<Movement> PossibleMovements(int32_t movesLeft, bool checkVision,
                                            bool ignoreDifficultAndProne);
    // The same with the budget given: rules code that must not read the mover's turn.
    std::vector<Movement> PossibleMovements(int32_t movesLeft, int32_t budget, bool checkVision,
                                            bool ignoreDifficultAndProne);
    // The movement the tool offers without a dash: the creature's movement left in initiative and
    // its speed outside it, 100 squares for a mover that is not a creature.
    static int32_t MovesLeftFor(const Entity& mover);
    // The movement a dash adds to movesLeft for the mover: one speed for a creature that may still
    // dash, else none.
    static int32_t DashBudget(const Entity& mover);

    // What a footprint of that size anchored at space does to the entity moving into it.
    Obstruction GetObstruction(const Entity& mover, engine::Vector2Int space, engine::Vector2Int size,
                               bool squeezing, bool checkVision) const;
    Obstruction GetObstructionSingle(const Entity& mover, engine::Vector2Int space, bool squeezing,
                                     bool checkVision) const;
    // The square would bring a frightened creature nearer to what it fears.
    static bool SpaceBlockedByFrightened(const Entity& mover, engine::Vector2Int space);

    // Where the character ends when made to move up to distance squares away from awayFrom: the
    // reachable square farthest from it, or none.
    std::optional<Movement> ForcedMovement(Character& character, const GenericEntity& awayFrom,
                                           int32_t distance, bool ignoreDifficultAndProne);
    // Where the character runs to fleeing from awayFrom with a whole turn's movement and a dash,
    // whatever it has spent: the square farthest from it, or none. Changes nothing of the
    // character.
    std::optional<Movement> AutoMove(Character& character, const Entity& awayFrom);
    // The square farthest from awayFrom the entity can be pushed to within distance squares, or
    // none when it is boxed in.
    std::optional<engine::Vector2Int> Push(Entity& entity, const GenericEntity& awayFrom, int32_t distance);
    std::vector<engine::Vector2Int> PossiblePushLocations(Entity& entity, int32_t distance);

    bool Click(Entity& entity) override;
    bool Click(engine::Vector2 point) override;

    // Sends the move and closes the tool.
    void Move(const Movement& movement);
    // Deletes the markers and hides the tool.
    void Cancel();
    // Closes the tool through the action bar.
    void Hide();
    // The active entity may move now.
    bool ShouldDisplay() const;
    // Draws a marker on each square the mover may go to.
    void Display();
    void UpdateSqueezeButton();
    void SqueezeButtonClick();
    // The record of the drawn square nearest the point, or none without drawn squares.
    std::optional<Movement> GetMovementFor(engine::Vector2 point) const;

    bool Shown() const { return shown; }
    // The mover of the next search.
    void SetMover(Entity& mover);
    // The mover of the last search, or null once it is gone.
    Entity* Mover() const;
    const std::vector<MovementSquare*>& Squares() const { return squares; }
    const std::vector<engine::SceneObject*>& PathMarkers() const { return pathMarkers; }
    // The play screen's squeeze button follows these.
    bool SqueezeButtonShown() const { return squeezeButtonShown; }
    const std::string& SqueezeButtonText() const { return squeezeButtonText; }

    // Run each time the tool is shown or hidden.
    CallbackList<> toggledCallbacks;
    // Run each time the squeeze button is shown, hidden or relabelled.
    CallbackList<> squeezeButtonCallbacks;
    // Squares that need squeezing are offered.
    bool squeeze = false;

    // The scene content: the looks of a square marker and of a path marker, and the square
    // marker's materials for a difficult step, a dash, and both.
    engine::NodeTemplate squareTemplate;
    engine::NodeTemplate pathTemplate;
    engine::MaterialRef difficultTerrainMaterial;
    engine::MaterialRef dashMaterial;
    engine::MaterialRef dashDifficultTerrainMaterial;

private:
    void InternalStartMove();
    void SetShown(bool on);
    void ClearSquares();
    void ClearPath();
    void DrawPath(const Movement& movement);
    void Unregister();

    engine::ObjectHandle<Entity> entity;
    bool shown = false;
    bool squeezeButtonShown = false;
    std::string squeezeButtonText;
    std::vector<MovementSquare*> squares;
    std::vector<engine::SceneObject*> pathMarkers;
    engine::SceneObject* squaresParent = nullptr;
    engine::SceneObject* pathParent = nullptr;

    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token activeToken = 0;
    CallbackList<>::Token mapToken = 0;
    bool registered = false;
};

} // namespace talemoot
