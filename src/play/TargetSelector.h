#pragma once

#include "board/ISelectionHandler.h"
#include "engine/Material.h"
#include "engine/NodeTemplate.h"
#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "play/Targeting.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class ActiveAbility;
class Character;
class Entity;
class Indicator;
class LogManager;
class MapManager;
class MaterialManager;
class ModelManager;
class PlayManager;

// The modal board tool in which the user chooses what an ability acts on: creatures or things, a
// point, or an area. While shown it takes the board's taps before normal selection, marks the
// squares in range, keeps the chosen targets and the exclusions, and describes the choice in the
// action bar with a go button; the go button hands the selection to the callback.
class TargetSelector : public engine::SceneObject,
                       public engine::Singleton<TargetSelector>,
                       public ISelectionHandler {
public:
    using Callback = std::function<void(const TargetSelection&)>;

    // Area sizes beyond this are refused as they would scan and mark too many squares.
    static constexpr int32_t largestAreaSize = 200;

    explicit TargetSelector(std::string objectName = "TargetSelector");
    // Leaves no registration behind that would call a gone tool.
    ~TargetSelector() override;

    // The published tool; without one the scene is searched (hidden ones included), and a missing
    // or doubled tool is reported.
    static TargetSelector* Instance();
    // The tool exists and is shown.
    static bool Enabled();
    // Aims the ability with its name, its options and its TargetSelected; a missing ability is
    // reported.
    static void Choose(std::shared_ptr<ActiveAbility> ability);
    // The same without an ability (a GM's tool choosing a point).
    static void Choose(std::string targetingName, const TargetOptions& targetOptions, Callback callback);

    bool Click(Entity& entity) override;
    bool Click(engine::Vector2 point) override;
    // The go button: may ask first; hands the selection to the callback and closes the tool.
    // Nothing happens while the tool is hidden.
    void Use();
    // Closes the tool without calling the callback.
    void Cancel();
    // Cancels through the action bar, which hides it.
    void CancelChoosing();
    bool Ready() const;

    void Target(Entity& entity);
    // Whether it was a target.
    bool Untarget(Entity& entity);
    void UntargetAll();
    void Exclude(Entity& entity);
    // A picked item counts as a tap on it; none does nothing.
    void ChooseItem(Entity* item);
    // areaSize for cones and lines, else range.
    int32_t Range() const;
    // How many creatures Sculpt Spells may keep out of the area.
    int32_t SculptCount() const;

    void DrawGrid();
    void UpdateConfirmedActionView();
    // On the next frame, while the tool is still shown, the action bar comes back with the text
    // and go button of the choice as it is.
    void Reshow();

    // The area of the options' type around the chosen point.
    void SelectArea();
    void SelectPoint();
    void SelectBox();
    void SelectCone();
    void SelectLine();
    // One area marker on the square, and (unless areaOrEntity) its entities as targets.
    void TargetSquare(engine::Vector2Int square);

    // The squares a box of that size around the point covers, column by column.
    static std::vector<engine::Vector2Int> BoxSquares(engine::Vector2 point, int32_t size);
    // The squares a line or cone aimed from a footprint (lower-left square and size) toward the
    // point covers, column by column from the lowest x, each from the lowest y. A point at the
    // footprint's centre gives no direction and covers nothing.
    static std::vector<engine::Vector2Int> LineSquares(engine::Vector2Int position, engine::Vector2Int size,
                                                       engine::Vector2 point, int32_t length, int32_t width);
    static std::vector<engine::Vector2Int> ConeSquares(engine::Vector2Int position, engine::Vector2Int size,
                                                       engine::Vector2 point, int32_t length);
    static bool LineIntersectsSquare(engine::Vector2 start, engine::Vector2 end, engine::Vector2Int square);
    static bool Intersects(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4);

    // Takes the catalogue's square models, point marker and highlight; a missing one is reported.
    void Dress(const ModelManager& models, MaterialManager& materials, Indicator& pointMarker);

    bool Shown() const { return shown; }
    // The targets in the order they were chosen, those that still exist.
    std::vector<Entity*> Targets() const;
    std::vector<Entity*> Excluded() const;
    const ActiveAbility* Ability() const { return ability.get(); }
    const TargetOptions& Options() const { return targetOptions; }
    const std::string& TargetingName() const { return targetingName; }
    const std::string& UseText() const { return useText; }
    const std::optional<engine::Vector2>& TargetPosition() const { return targetPosition; }

    // Run every time the tool is shown or hidden.
    CallbackList<> toggledCallbacks;

    // Set in the scene: the square markers (in range, long range, area), the parents of the drawn
    // in-range and area squares, the highlight of a target and the marker of the chosen point.
    engine::NodeTemplate squareTemplate;
    engine::NodeTemplate longRangeSquareTemplate;
    engine::NodeTemplate areaSquareTemplate;
    engine::SceneObject* targetSquares = nullptr;
    engine::SceneObject* aoeSquares = nullptr;
    engine::MaterialRef targetMaterial;
    Indicator* targetPositionIndicator = nullptr;

private:
    void InternalChoose(std::string shownName, const TargetOptions& options, Callback resultCallback,
                        std::shared_ptr<ActiveAbility> aimed);
    void Show();
    void Hide();
    void RemoveRegistrations();
    // Taps the point where the entity stands.
    bool ClickWhereStands(const Entity& entity);
    // A cone or line from the user toward the chosen point; without a user the text is flashed.
    void SelectAimed(std::string_view withoutUser,
                     const std::function<std::vector<engine::Vector2Int>(const Character&)>& squares);
    bool ChooseItemOf(Entity& entity);
    // The ability's creature, none without an ability.
    Character* User() const;
    void RunCallback(const TargetSelection& selection);
    // Asks before the callback runs; a confirmation after the tool closed or reopened does nothing.
    void ConfirmThenRun(const std::string& question, TargetSelection selection);
    void ClearSquares(engine::SceneObject* holder);
    void PlaceSquare(const engine::NodeTemplate& look, engine::SceneObject*& holder,
                     engine::Vector2Int square);
    engine::Routine ReshowNextFrame(std::uint64_t opening);
    bool IsTarget(const Entity& entity) const;
    bool IsExcluded(const Entity& entity) const;
    bool RemoveExcluded(const Entity& entity);

    std::optional<engine::Vector2> targetPosition;
    std::vector<engine::ObjectHandle<Entity>> targetEntities;
    std::vector<engine::ObjectHandle<Entity>> excludedEntities;
    std::shared_ptr<ActiveAbility> ability;
    TargetOptions targetOptions;
    int32_t numExclusions = 0;
    Callback callback;
    std::string targetingName;
    std::string useText;
    bool shown = false;
    // Counts openings, so that an answer meant for an earlier one is told apart.
    std::uint64_t openings = 0;

    CallbackList<>::Token activeEntityToken = 0;
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token mapToken = 0;
    engine::ObjectHandle<PlayManager> registeredPlay;
    engine::ObjectHandle<LogManager> registeredLogs;
    engine::ObjectHandle<MapManager> registeredMaps;
};

} // namespace talemoot
