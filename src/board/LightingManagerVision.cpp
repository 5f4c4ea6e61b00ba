#include "board/DarkvisionLight.h"
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Monster.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace talemoot {
namespace {

bool Blinded(const Character* character) {
    return character != nullptr && character->Has({Condition::blinded});
}

bool GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

Character* ActiveCharacter() {
    return PlayManager::instance != nullptr ? PlayManager::instance->ActiveCharacter() : nullptr;
}

const Map* ShownMap() {
    return MapManager::instance != nullptr ? MapManager::instance->VisibleMap() : nullptr;
}

engine::Vector2Int Floor(engine::Vector2 point) {
    return {static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
}

// One step along the line y = c + x * slope, walked a square at a time towards xDir: across the
// next x boundary when the line crosses it within the square's row, else a square towards yDir.
engine::Vector2Int NextSquare(engine::Vector2Int s, int32_t xDir, int32_t yDir, float c, float slope) {
    const engine::Vector2Int candidate{s.x + xDir, s.y};
    const auto boundary = static_cast<float>(xDir < 0 ? s.x : candidate.x);
    const float f = c + boundary * slope;
    const auto low = static_cast<float>(candidate.y);
    return (low <= f && f < low + 1) ? candidate : engine::Vector2Int{s.x, s.y + yDir};
}

// Where a viewer's rays start: the point, its square and, when the square lies in the bounds,
// the square's index in the padded flags (-1 when it does not).
struct RayStart {
    engine::Vector2 point;
    engine::Vector2Int square;
    int64_t padded;
};

// One ray of a viewer's sight: the walk of NextSquare from the start square to the first
// square that is absent or blocks sight, noting each square it reaches. The square is kept as its
// index in the padded flags, so that each step is one index change and needs no bounds check.
void WalkRay(RaySight::Record& record, const engine::RectInt& bounds, const RayStart& start, float slope,
             bool goBackwards) {
    const int32_t xDir = goBackwards ? -1 : 1;
    const int32_t yDir = goBackwards == (slope > 0) ? -1 : 1;
    const float c = start.point.y - start.point.x * slope;
    const int64_t row = int64_t{bounds.width} + 2;
    const int64_t yStep = yDir * row;
    // The boundary's x and the row's y on the board, converted as the rules do. The line's height
    // at the boundary changes only with the boundary, and the row's floor only with the row.
    int64_t padded = start.padded;
    int64_t boundaryX = xDir < 0 ? int64_t{start.square.x} : int64_t{start.square.x} + 1;
    int64_t rowY = start.square.y;
    float f = c + static_cast<float>(boundaryX) * slope;
    auto low = static_cast<float>(rowY);
    float high = low + 1;
    // The next square: across the x boundary when the line crosses it within this row.
    const auto step = [&] {
        if (low <= f && f < high) {
            padded += xDir;
            boundaryX += xDir;
            f = c + static_cast<float>(boundaryX) * slope;
        } else {
            padded += yStep;
            rowY += yDir;
            low = static_cast<float>(rowY);
            high = low + 1;
        }
    };
    if (padded >= 0) {
        // From a square in the bounds the first step lands in them or on their border.
        step();
    } else {
        const engine::Vector2Int first = NextSquare(start.square, xDir, yDir, c, slope);
        const int64_t x = int64_t{first.x} - bounds.x;
        const int64_t y = int64_t{first.y} - bounds.y;
        if (x < 0 || y < 0 || x >= bounds.width || y >= bounds.height) {
            return;
        }
        padded = (y + 1) * row + x + 1;
        boundaryX = xDir < 0 ? int64_t{first.x} : int64_t{first.x} + 1;
        rowY = first.y;
        f = c + static_cast<float>(boundaryX) * slope;
        low = static_cast<float>(rowY);
        high = low + 1;
    }
    // The record's fields in locals: its marks' stores could otherwise alias them.
    const std::uint8_t* flags = record.flags;
    std::uint32_t* marks = record.marks;
    const std::uint32_t mark = record.mark;
    std::uint32_t* squares = record.squares;
    std::size_t count = record.count;
    const auto note = [&](int64_t square) {
        const auto at = static_cast<std::size_t>(square);
        const bool known = marks[at] == mark;
        marks[at] = mark;
        squares[count] = static_cast<std::uint32_t>(at);
        count += known ? 0u : 1u;
    };
    constexpr unsigned both = VisibleSquares::presentFlag | VisibleSquares::blocksFlag;
    std::uint8_t flag = flags[padded];
    // One test a step: the walk goes on over present squares that do not block sight.
    while ((flag & both) == VisibleSquares::presentFlag) {
        note(padded);
        step();
        flag = flags[padded];
    }
    if ((flag & VisibleSquares::presentFlag) != 0) {
        note(padded);
    } else {
        record.stops[record.stopCount++] = static_cast<std::uint32_t>(padded);
    }
    record.count = count;
}

} // namespace

void LightingManager::Start() {
    if (PlayManager::instance != nullptr) {
        // An active entity may change while an entity is being destroyed, so the refresh waits
        // for the next frame.
        activeEntityToken = PlayManager::instance->activeEntityChangedCallbacks.Add([this] {
            ApplyToggle(false);
            refreshPending = true;
            RefreshToggleButton();
        });
    }
    if (LogManager::instance != nullptr) {
        changeProcessedToken =
            LogManager::instance->changeProcessedCallbacks.Add([this] { DoRefreshVisibility(); });
        initialLoadToken =
            LogManager::instance->initialLoadCompleteCallbacks.Add([this] { RefreshToggleButton(); });
    }
    if (MapManager::instance != nullptr) {
        mapSwitchedToken = MapManager::instance->mapSwitchedCallbacks.Add([this] { OnMapSwitched(); });
    }
}

void LightingManager::Unsubscribe() {
    if (activeEntityToken && PlayManager::instance != nullptr) {
        PlayManager::instance->activeEntityChangedCallbacks.Remove(*activeEntityToken);
    }
    if (LogManager::instance != nullptr) {
        if (changeProcessedToken) {
            LogManager::instance->changeProcessedCallbacks.Remove(*changeProcessedToken);
        }
        if (initialLoadToken) {
            LogManager::instance->initialLoadCompleteCallbacks.Remove(*initialLoadToken);
        }
    }
    if (mapSwitchedToken && MapManager::instance != nullptr) {
        MapManager::instance->mapSwitchedCallbacks.Remove(*mapSwitchedToken);
    }
}

talemoot::VisionSetting LightingManager::VisionSetting() const {
    const Map* shown = ShownMap();
    if (shown != nullptr && shown->world) {
        return VisionSetting::omni;
    }
    if (!visionToggled) {
        return VisionSetting::player;
    }
    if (GmMode()) {
        return VisionSetting::omni;
    }
    return shown != nullptr ? shown->visionSetting : VisionSetting::player;
}

void LightingManager::DoRefreshVisibility() {
    const LogManager* logs = LogManager::instance;
    if (logs != nullptr && logs->PlaybackSpeed() == LogManager::PlaybackSpeedValue::skip) {
        // One refresh follows the catch-up; Update looks again every frame.
        refreshPending = true;
        return;
    }
    refreshPending = false;
    RefreshVisibility();
}

void LightingManager::ShowNoVisionText(std::optional<std::string> text) {
    noVisionText = std::move(text);
    noVisionTextCallbacks.Run(noVisionText);
}

void LightingManager::RefreshVisibility() {
    RefreshToggleButton();
    Character* acting = ActiveCharacter();
    const talemoot::VisionSetting mode = VisionSetting();
    std::vector<Character*> viewers;
    ModelManager* models = ModelManager::instance;
    if (acting != nullptr && acting->InVisibleMap()) {
        viewers.push_back(acting);
    }
    // The registry in its order, read once: nothing the refresh does registers or removes an entity.
    const std::vector<Entity*> registered = models != nullptr ? models->All() : std::vector<Entity*>{};
    if (mode == VisionSetting::shared && models != nullptr) {
        const bool side = acting != nullptr ? acting->friendly : true;
        for (Entity* entity : registered) {
            // Only owned things can be viewers; the owner is asked before the class.
            auto* other = entity->player ? dynamic_cast<Character*>(entity) : nullptr;
            if (other != nullptr && other != acting && other->player && other->friendly == side &&
                other->InVisibleMap()) {
                viewers.push_back(other);
            }
        }
    }

    visibleSquares.Clear();
    // A rebuild of the occupancy grid takes the footprints of the shown map's entities, which
    // the entities' sight below uses again.
    const bool rebuilt = models != nullptr && models->MapStale();
    if (models != nullptr) {
        models->RefreshMap();
    }
    visionGrid.Update(models, MapManager::instance);
    const bool blind = Blinded(acting);
    UpdateGlobalLighting(mode == VisionSetting::player && blind ? blindLighting : currentLighting);
    LightLevel base = currentLighting.lightLevel;
    if (mode == VisionSetting::omni && base == LightLevel::darkness) {
        base = LightLevel::dim;
    }
    if (models != nullptr) {
        const std::vector<std::uint8_t>& flags = visionGrid.Flags();
        visibleSquares.Assign(visionGrid.Bounds(), flags, base, mode != VisionSetting::omni);
        raySight.Check(visionGrid.Bounds(), flags, std::max(numRays, 1));
    } else {
        raySight.Check({}, {}, std::max(numRays, 1));
    }

    if (darkvisionLight != nullptr) {
        darkvisionLight->Hide();
    }
    const bool disable = blind || base == LightLevel::bright;
    for (LightSource* source : std::vector<LightSource*>(lightSources)) {
        if (source->Refresh(disable)) {
            AddLightSource(*source);
        }
    }
    if (base == LightLevel::darkness || base == LightLevel::dim) {
        AddPlayerVisionLight(acting);
    }

    if (mode == VisionSetting::omni) {
        ShowNoVisionText(std::nullopt);
    } else if (viewers.empty()) {
        ShowNoVisionText("No character in map\nvisibility restricted");
    } else {
        ShowNoVisionText(std::nullopt);
        for (Character* viewer : viewers) {
            RaytraceCharacterVision(*viewer);
        }
    }
    raySight.Prune();

    visionGrid.ShowPieces(visibleSquares);
    if (models != nullptr) {
        static const std::vector<ModelManager::Footprint> none;
        const std::vector<ModelManager::Footprint>& footprints = rebuilt ? models->EntityFootprints() : none;
        // The pieces' showing left a byte per square with its sight, quicker to read.
        const auto seen = [this](const engine::RectInt& footprint) {
            return visionGrid.KnowsSight() ? visionGrid.SeenIn(footprint) : VisibleIn(footprint);
        };
        std::size_t next = 0;
        for (Entity* entity : registered) {
            if (next < footprints.size() && footprints[next].entity == entity) {
                entity->visible = seen(footprints[next].rect);
                ++next;
            } else {
                entity->visible = seen(entity->RectInt());
            }
            entity->RefreshVisibility();
        }
    }
    AddBlindSenseCharacterVision(acting);
    AddBlindSightCharacterVision(acting);
}

void LightingManager::AddLightSource(LightSource& source) {
    if (source.brightLightRange < 0 || source.dimLightRange < 0) {
        const int32_t negative = source.brightLightRange < 0 ? source.brightLightRange : source.dimLightRange;
        ErrorLogger::Log("negative value for lightsouce: " + source.EntityName() + " - " +
                         std::to_string(negative));
        return;
    }
    const engine::RectInt rect = source.RectInt();
    AddLightToSpaces(rect, LightLevel::bright, source.brightLightRange);
    AddLightToSpaces(rect, LightLevel::dim, int64_t{source.brightLightRange} + source.dimLightRange);
}

void LightingManager::AddLightToSpaces(const engine::RectInt& rect, LightLevel level, int64_t range) {
    visibleSquares.RaiseInRange(rect, range, level);
}

int32_t LightingManager::GetDarkVisionRange(const Character& character) const {
    if (character.Has({Condition::blinded})) {
        return 0;
    }
    if (const auto* monster = dynamic_cast<const Monster*>(&character)) {
        if (const auto match = monsterDarkvisionRegex.Search(monster->senses)) {
            const std::string& feet = (*match)[monsterDarkvisionRegex.GroupNumber("range")];
            int32_t value = 0;
            const auto [end, error] = std::from_chars(feet.data(), feet.data() + feet.size(), value);
            if (error != std::errc{} || end != feet.data() + feet.size()) {
                ErrorLogger::Log("darkvision out of range: " + monster->senses);
                return 0;
            }
            return value / 5;
        }
    }
    return character.HasAbility(SharedAbilities::darkvision) ? 12 : 0;
}

void LightingManager::AddPlayerVisionLight(Character* character) {
    if (character == nullptr || !character->InVisibleMap()) {
        if (darkvisionLight != nullptr) {
            darkvisionLight->Hide();
        }
        return;
    }
    int32_t range = GetDarkVisionRange(*character);
    const engine::RectInt rect = character->RectInt();
    if (range == 0) {
        range = rect.width;
    }
    if (darkvisionLight != nullptr) {
        darkvisionLight->Show(*character, range);
    }
    visibleSquares.BrightenInRange(rect, range);
}

void LightingManager::RevealAround(const Character& character) {
    visibleSquares.RevealInRange(character.RectInt(), 1);
}

void LightingManager::RaytraceCharacterVision(Character& character) {
    if (!character.InVisibleMap()) {
        return;
    }
    RevealAround(character);
    if (character.Has({Condition::blinded})) {
        return;
    }
    const engine::RectInt rect = character.RectInt();
    const engine::Vector2 centre = character.Center();
    const std::vector<std::uint32_t>* seen = raySight.Find(rect, centre);
    if (seen == nullptr) {
        seen = &CastRays(rect, centre);
    }
    // The rays only note the squares they reach, each once; revealing them afterwards keeps the
    // table's own bookkeeping out of the walk.
    visibleSquares.RevealEach(*seen);
}

const std::vector<std::uint32_t>& LightingManager::CastRays(const engine::RectInt& rect,
                                                            engine::Vector2 centre) {
    const auto xMin = static_cast<float>(rect.xMin());
    const auto yMin = static_cast<float>(rect.yMin());
    const auto xMax = static_cast<float>(rect.xMax());
    const auto yMax = static_cast<float>(rect.yMax());
    const engine::Vector2 origins[5] = {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}, centre};
    const engine::RectInt& bounds = visibleSquares.Bounds();
    RayStart starts[5];
    for (std::size_t k = 0; k < 5; ++k) {
        const engine::Vector2 point{origins[k].x + 0.1f * (centre.x - origins[k].x),
                                    origins[k].y + 0.1f * (centre.y - origins[k].y)};
        const engine::Vector2Int square = Floor(point);
        const int64_t x = int64_t{square.x} - bounds.x;
        const int64_t y = int64_t{square.y} - bounds.y;
        const bool inside = x >= 0 && y >= 0 && x < bounds.width && y < bounds.height;
        starts[k] = {point, square, inside ? (y + 1) * (int64_t{bounds.width} + 2) + x + 1 : -1};
    }
    const std::vector<float>& slopes = RaySlopes();
    RaySight::Record record = raySight.Begin(rect, centre, 2 * slopes.size());
    // Slope i starts at point i % 5, both ways. The rays are walked start by start and way by
    // way, the slopes in turn: neighbouring rays then take much the same steps, which the
    // processor's guesses at the walk's turns follow.
    for (std::size_t k = 0; k < 5; ++k) {
        for (const bool back : {false, true}) {
            for (std::size_t i = k; i < slopes.size(); i += 5) {
                WalkRay(record, bounds, starts[k], slopes[i], back);
            }
        }
    }
    return raySight.End(record);
}

const std::vector<float>& LightingManager::RaySlopes() {
    const int32_t rays = std::max(numRays, 1);
    if (rays != raySlopesFor || raySlopes.empty()) {
        raySlopesFor = rays;
        raySlopes.clear();
        // The angle is accumulated step by step in single precision, as the fan has always been
        // walked, so every device casts the same rays.
        const float step = std::numbers::pi_v<float> / static_cast<float>(rays);
        const float last = std::numbers::pi_v<float> / 2;
        for (float angle = -std::numbers::pi_v<float> / 2; angle <= last; angle += step) {
            raySlopes.push_back(std::tan(angle));
        }
    }
    return raySlopes;
}

bool LightingManager::Visible(engine::Vector2Int square) const {
    const SquareVisiblity* entry = visibleSquares.Find(square);
    return entry != nullptr && entry->Visible();
}

bool LightingManager::Visible(const GenericEntity& thing) const {
    return VisibleIn(thing.RectInt());
}

bool LightingManager::VisibleIn(const engine::RectInt& footprint) const {
    return visibleSquares.AnyInRange(footprint, 0,
                                     [](const SquareVisiblity& entry) { return entry.Visible(); });
}

void LightingManager::AddBlindSenseCharacterVision(Character* character) {
    if (character == nullptr || !character->HasAbility(RogueAbilities::blindSense) ||
        character->Has({Condition::deafened}) || ModelManager::instance == nullptr) {
        return;
    }
    for (Entity* near : ModelManager::instance->EntitiesInRange(*character, 2)) {
        if (auto* other = dynamic_cast<Character*>(near)) {
            other->visible = true;
            other->RefreshVisibility();
        }
    }
}

void LightingManager::AddBlindSightCharacterVision(Character* character) {
    if (character == nullptr || ModelManager::instance == nullptr) {
        return;
    }
    const int32_t range = character->BlindSightRange();
    if (range <= 0) {
        return;
    }
    for (Entity* near : ModelManager::instance->EntitiesInRange(*character, range)) {
        if (auto* other = dynamic_cast<Character*>(near)) {
            other->visible = true;
            other->RefreshVisibility();
        }
    }
}

bool LightingManager::IsLit(const Entity& entity) const {
    const engine::RectInt rect = entity.RectInt();
    bool lit = false;
    bool outside = false;
    for (int64_t y = rect.y; y < int64_t{rect.y} + rect.height; ++y) {
        for (int64_t x = rect.x; x < int64_t{rect.x} + rect.width; ++x) {
            const SquareVisiblity* entry =
                visibleSquares.Find({static_cast<int32_t>(x), static_cast<int32_t>(y)});
            if (entry == nullptr) {
                outside = true;
            } else if (entry->lightLevel > LightLevel::darkness) {
                lit = true;
            }
        }
    }
    if (outside) {
        // Told to the in-app error log only, not to the crash reporter.
        ErrorLogger::Log(entity.Name() + " seems to be outside of map", false);
    }
    return lit;
}

bool LightingManager::CanSee(const Character& character, const Entity& entity) {
    if (&entity == &character) {
        return true;
    }
    if (entity.MapId() != character.MapId()) {
        return false;
    }
    const int32_t distance = character.Distance(entity);
    const int32_t blindSight = character.BlindSightRange();
    if (blindSight > 0 && distance <= blindSight) {
        return true;
    }
    if (character.Has({Condition::blinded})) {
        return false;
    }
    if (const auto* target = dynamic_cast<const Character*>(&entity)) {
        if (distance <= 2 && !character.Has({Condition::deafened}) &&
            character.HasAbility(RogueAbilities::blindSense)) {
            return true;
        }
        if (target->Has({Condition::invisible})) {
            return false;
        }
    }
    // Until a refresh has built the table (a board without vision, such as the server's) sight is
    // decided by the senses alone.
    const LightingManager* lighting = instance;
    if (lighting == nullptr || lighting->visibleSquares.Size() == 0) {
        return true;
    }
    if (!lighting->IsLit(entity)) {
        const int32_t darkvision = lighting->GetDarkVisionRange(character);
        if (darkvision == 0 || darkvision < distance) {
            return false;
        }
    }
    return lighting->HasLineOfSightTo(character, entity);
}

bool LightingManager::HasLineOfSightTo(const Character& character, const Entity& entity) const {
    if (&character == ActiveCharacter()) {
        return entity.visible;
    }
    const engine::RectInt rect = character.RectInt();
    const auto xMin = static_cast<float>(rect.xMin());
    const auto yMin = static_cast<float>(rect.yMin());
    const auto xMax = static_cast<float>(rect.xMax());
    const auto yMax = static_cast<float>(rect.yMax());
    const engine::Vector2 starts[5] = {
        character.Center(), {xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}};
    return std::ranges::any_of(starts,
                               [&](engine::Vector2 start) { return HasLineOfSightTo(start, entity); });
}

bool LightingManager::HasLineOfSightTo(engine::Vector2 start, const Entity& entity) const {
    const engine::Vector2 target = entity.Center();
    const engine::Vector2Int targetSquare = Floor(target);
    engine::Vector2Int s = Floor(start);
    const float dx = target.x - start.x;
    if (dx == 0) {
        // Straight above or below: no x crossings, so walk along y (the division below would be by 0).
        const int32_t yStep = target.y > start.y ? 1 : -1;
        if (s == targetSquare || target.y == start.y) {
            return true;
        }
        while (true) {
            s.y += yStep;
            if (s == targetSquare) {
                return true;
            }
            const SquareVisiblity* entry = visibleSquares.Find(s);
            if (entry == nullptr || entry->obscuresVision) {
                return false;
            }
        }
    }
    const float slope = (target.y - start.y) / dx;
    const bool left = start.x > target.x;
    const int32_t xDir = left ? -1 : 1;
    const int32_t yDir = left != (slope > 0) ? 1 : -1;
    const float c = start.y - start.x * slope;
    while (true) {
        s = NextSquare(s, xDir, yDir, c, slope);
        if (s == targetSquare) {
            return true;
        }
        const SquareVisiblity* entry = visibleSquares.Find(s);
        if (entry == nullptr || entry->obscuresVision) {
            return false;
        }
    }
}

void LightingManager::ApplyToggle(bool on) {
    if (VisionFixed()) {
        GetScene().GetLog().Log("could not set dmdarkvision: fixed");
    } else {
        visionToggled = on;
    }
}

void LightingManager::SetVisionToggle(bool on) {
    ApplyToggle(on);
    DoRefreshVisibility();
    RefreshToggleButton();
}

void LightingManager::FixVision(bool on) {
    visionFixed.push_back(visionToggled);
    visionToggled = on;
    DoRefreshVisibility();
    RefreshToggleButton();
}

void LightingManager::UnfixVision() {
    if (visionFixed.empty()) {
        GetScene().GetLog().Log("vision released more often than fixed");
        visionToggled = false;
    } else {
        const bool popped = visionFixed.back();
        visionFixed.pop_back();
        visionToggled = popped && GmMode();
    }
    DoRefreshVisibility();
    RefreshToggleButton();
}

void LightingManager::OnMapSwitched() {
    Reload();
    Character* acting = ActiveCharacter();
    if (GmMode() && (acting == nullptr || !acting->InVisibleMap())) {
        SetVisionToggle(true);
    }
}

void LightingManager::Clear() {
    visionToggled = false;
    currentLighting = LightingSettings{};
    reportedForSettings = false;
    DoRefreshVisibility();
    RefreshToggleButton();
    visibleSquares.Clear();
    ForgetRays();
}

} // namespace talemoot
