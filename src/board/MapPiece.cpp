/*
 * Turns map tiles into colon-joined texts and back, and picks the mesh and angle of the smart
 * tiles from the tiles on their sides. Load applies a split text as materials, angle and, for
 * smart tiles, shape code; TileText reads the same state out again. The AutoAlign overrides boil
 * the neighbours down to a mesh name and an angle and hand them to SetShape, while RefreshDisplay
 * switches faces on and off. The setters here end in MarkTextChanged, so that a text taken earlier
 * is made again. Neighbours come from the MapManager singleton; without it the four sides count as
 * empty.
 */
#include "board/MapPiece.h"

#include "board/AutoAlign.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "sync/MaterialExtensions.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <array>

namespace talemoot {
namespace {

// Grid steps with y growing upwards; the bits in Sides and the angles in the shape tables rest on
// them.
constexpr engine::Vector2Int up{0, 1};
constexpr engine::Vector2Int right{1, 0};
constexpr engine::Vector2Int down{0, -1};
constexpr engine::Vector2Int left{-1, 0};

// Puts a split text back together for log messages: "a", "b", "c" give "a:b:c", and an empty list
// gives an empty text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i > 0 ? ":" : "") + parts[i];
    }
    return text;
}

// The sides that count, as bits: left 8, right 4, up 2, down 1.
template <typename Counts> int Sides(const MapPiece& piece, Counts counts) {
    // The predicate is also given null for a side without a tile, so each caller decides what
    // emptiness means: Doorway counts it as blocked, SidedPiece as nothing there.
    const auto side = [&](engine::Vector2Int direction, int bit) {
        return counts(piece.Neighbour(direction)) ? bit : 0;
    };
    // The bits do not overlap, so the result runs from 0 to 15; left and up counting give 8 | 2 =
    // 10.
    return side(left, 8) | side(right, 4) | side(up, 2) | side(down, 1);
}

// One line of a shape table: the exact set of sides, not a minimum, and the mesh and angle that
// fit it.
struct ShapeRow {
    int sides;
    std::string_view mesh;
    int32_t angle;
};

// These must equal the bits Sides gives to left, right, up and down, because the tables spell
// their masks with them.
constexpr int L = 8;
constexpr int R = 4;
constexpr int U = 2;
constexpr int D = 1;

// The found row is dereferenced directly, so a table must hold all 16 masks. The result refers
// into the table, which therefore has to outlive the call; the tables below are static.
template <std::size_t N> const ShapeRow& Row(const std::array<ShapeRow, N>& rows, int sides) {
    return *std::ranges::find(rows, sides, &ShapeRow::sides);
}

} // namespace

std::string MapPiece::MatsString() const {
    return MaterialExtensions::SaveGroups(Materials());
}

std::string MapPiece::TileText() const {
    if (standInText) {
        return *standInText;
    }
    // The colon parts the text, so one inside the model name would shift the angle and materials
    // by a place when the text is split again. The text is still made.
    if (model.find(':') != std::string::npos) {
        ErrorLogger::Log(Name() + "'s model name incorrectly contains a colon: " + model);
    }
    // The angle is saved in quarter turns: 270 degrees are written as 3.
    return model + ":" + NumberText::Format(Angle() / 90) + ":" + MatsString();
}

// Part 1 is the angle and part 2 the materials; part 0, the model, is not read here. Too few parts
// or an unreadable angle return before anything on the tile has changed.
bool MapPiece::Load(const std::vector<std::string>& parts) {
    if (parts.size() < 3) {
        ErrorLogger::Log("mappiece string did not contain a the right amount of parts " +
                         NumberText::Format(static_cast<int32_t>(parts.size())));
        return false;
    }
    // Six quarters become 6 % 4 = 2, so 180 degrees; four stay 360. A count of -3 is raised to -1,
    // so -90 is passed on and the result is false.
    const auto quarters = NumberText::ParseInt(parts[1]);
    if (!quarters) {
        ErrorLogger::Log("error parsing angle string: " + parts[1]);
        return false;
    }
    if (MaterialManager::instance) {
        SetMaterials(MaterialManager::instance->LoadMaterials(parts[2]));
    }
    // Beyond a whole turn only the quarters past it count, and any turn back is refused alike, so
    // that no count overflows the angle.
    SetAngle((*quarters > 4 ? *quarters % 4 : std::max(*quarters, -1)) * 90);
    // A turn refused or materials not read leave what the tile had before.
    return MaterialManager::instance != nullptr && *quarters >= 0;
}

void MapPiece::RefreshDisplay() {
    // The class is named with its namespace because inside MapPiece the bare name AutoAlign means
    // the method. Tiles without the component are left as they are.
    if (auto* align = GetComponent<talemoot::AutoAlign>()) {
        align->Align();
    }
}

void MapPiece::SetRawAngle(int32_t value) {
    // The yaw is compared around the base call, so a turn that leaves it as it was does not cause
    // a new text.
    const float before = transform.yaw;
    GenericEntity::SetRawAngle(value);
    if (transform.yaw != before) {
        MarkTextChanged();
    }
}

void MapPiece::ResetLocationPlus() {
    GenericEntity::ResetLocationPlus();
    MarkTextChanged();
}

// Marks without comparing, so writing the same materials again also has the text made anew.
void MapPiece::WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) {
    GenericEntity::WriteMaterials(list);
    MarkTextChanged();
}

// Null means either no tile on that square or no map manager; callers treat both alike.
MapPiece* MapPiece::Neighbour(engine::Vector2Int direction) const {
    if (!MapManager::instance) {
        return nullptr;
    }
    return MapManager::instance->Get(PositionInt() + direction);
}

const std::vector<engine::Materials>& SmartMapPiece::AllMaterials() {
    // The copy is taken on the first call and then kept, so that ResetMaterials can write the same
    // groups again after a change of mesh.
    if (!allMaterials) {
        allMaterials = Materials();
    }
    return *allMaterials;
}

void SmartMapPiece::SetMaterials(const std::vector<engine::Materials>& list) {
    // ResetMaterials passes the kept list itself, so this may assign the list to itself, which
    // leaves a vector unchanged.
    allMaterials = list;
    MapPiece::SetMaterials(list);
}

void SmartMapPiece::SetMaterial(std::size_t rendererIndex, std::size_t index, engine::MaterialRef material) {
    // The base gets its copy first, since the material is moved into the kept list at the end.
    MapPiece::SetMaterial(rendererIndex, index, material);
    // Called for its effect: it fills the kept list, which the next line dereferences. An index
    // outside that list leaves it unchanged.
    AllMaterials();
    if (rendererIndex < allMaterials->size() && index < (*allMaterials)[rendererIndex].size()) {
        (*allMaterials)[rendererIndex][index] = std::move(material);
    }
}

std::string SmartMapPiece::MatsString() const {
    // Saves the kept list when there is one, so the text shows the groups as they were set; a
    // const method cannot fill the list, hence the fallback.
    return MaterialExtensions::SaveGroups(allMaterials ? *allMaterials : Materials());
}

std::string SmartMapPiece::TileText() const {
    return MapPiece::TileText() + (standInText ? "" : ":" + MeshToString());
}

bool SmartMapPiece::Load(const std::vector<std::string>& parts) {
    // The result is held back rather than returned at once, so the shape is still applied when the
    // materials or the angle were refused.
    const bool loaded = MapPiece::Load(parts);
    if (parts.size() <= 3) {
        ErrorLogger::Log("smartwall expects 4+ string parts.  parts: " + Joined(parts));
        return false;
    }
    // The mesh goes straight into the filter instead of through SetMesh, which would also want an
    // angle; the base has just set that.
    if (auto* filter = MF()) {
        filter->sharedMesh = StringToMesh(parts[3]);
    }
    // The base wrote the materials while the former mesh was in place, so the kept list is written
    // once more for the new one.
    ResetMaterials();
    MarkTextChanged();
    return loaded;
}

// The reverse of StringToMesh: a doorway with the mesh "wide" gives "w". A missing filter, a
// missing mesh or an unlisted name is logged and gives the code of the first shape, so the text
// keeps its number of parts.
std::string SmartMapPiece::MeshToString() const {
    const auto& shapes = Shapes();
    const auto* filter = const_cast<SmartMapPiece*>(this)->MF();
    const std::string meshName = filter && filter->sharedMesh ? filter->sharedMesh->name : std::string();
    const auto found = std::ranges::find(shapes, std::string_view(meshName), &Shape::mesh);
    if (found != shapes.end()) {
        return std::string(found->code);
    }
    ErrorLogger::Log("unknown mesh: " + meshName);
    return std::string(shapes.front().code);
}

// An unknown code is logged and falls back to the first shape. The result is null when the
// template has no mesh of the listed name.
engine::MeshRef SmartMapPiece::StringToMesh(std::string_view code) const {
    const auto& shapes = Shapes();
    const auto found = std::ranges::find(shapes, code, &Shape::code);
    if (found == shapes.end()) {
        ErrorLogger::Log("unknown meshId: " + std::string(code));
        return NamedMesh(shapes.front().mesh);
    }
    return NamedMesh(found->mesh);
}

void SmartMapPiece::SetMesh(const engine::MeshRef& mesh, int32_t angle) {
    auto* filter = MF();
    if (!filter) {
        // Leaves before the turn too, so a tile without a filter keeps its angle.
        return;
    }
    filter->sharedMesh = mesh;
    SetAngle(angle);
    ResetMaterials();
    // SetRawAngle marks the text when the yaw moves, but a new mesh at the same angle changes the
    // shape code as well.
    MarkTextChanged();
}

// Each entry is dereferenced for its name, so the meshes list must hold no null.
engine::MeshRef SmartMapPiece::NamedMesh(std::string_view meshName) const {
    const auto found =
        std::ranges::find_if(meshes, [&](const engine::MeshRef& mesh) { return mesh->name == meshName; });
    return found == meshes.end() ? nullptr : *found;
}

const std::vector<SmartMapPiece::Shape>& Doorway::Shapes() const {
    // Saved texts carry the codes, so changing one changes how they load. The first row is also
    // what an unknown code or mesh falls back to.
    static const std::vector<Shape> shapes{{"t", "thin"}, {"w", "wide"}, {"m", "middle"}};
    return shapes;
}

void Doorway::AutoAlign() {
    // An empty side blocks just as an obstructing tile does, so a doorway at the edge of the map
    // lines up with that edge.
    const auto blocked = [](const MapPiece* piece) {
        return piece == nullptr || piece->obstructionType == ObstructionType::obstruct;
    };
    const int sides = Sides(*this, blocked);
    // Turned when left and right are both blocked, or when up or down is the one blocked side. L |
    // R = 12 and all four = 15 give 90; L | U | D = 11 gives 0.
    const int32_t rotation = (sides & (L | R)) == (L | R) || sides == D || sides == U ? 90 : 0;
    const auto isDoorway = [this](engine::Vector2Int direction) {
        return dynamic_cast<const Doorway*>(Neighbour(direction)) != nullptr;
    };
    // Adjoining doorways are looked for along one axis: down and up at 0 degrees, left and right
    // at 90.
    const bool first = rotation == 0 ? isDoorway(down) : isDoorway(left);
    const bool second = rotation == 0 ? isDoorway(up) : isDoorway(right);
    if (first && second) {
        SetShape("middle", rotation);
    } else if (first) {
        // The same mesh serves both ends of a run, half a turn apart: at 90 degrees, a doorway on
        // the left alone gives 270, one on the right alone 90.
        SetShape("wide", rotation + 180);
    } else if (second) {
        SetShape("wide", rotation);
    } else {
        SetShape("thin", rotation);
    }
}

const std::vector<SmartMapPiece::Shape>& SidedPiece::Shapes() const {
    static const std::vector<Shape> shapes{{"4", "sides4"},   {"0", "sides0"},   {"1", "sides1"},
                                           {"2I", "sides2I"}, {"2L", "sides2L"}, {"3", "sides3"}};
    return shapes;
}

// Here a tile of whatever kind counts as a neighbour. The digit in the mesh name is the number of
// sides left empty, so three neighbours give sides1 and none gives sides4.
void SidedPiece::AutoAlign() {
    static constexpr std::array<ShapeRow, 16> rows{{
        {L | R | U | D, "sides0", 0},
        {L | R | U, "sides1", 270},
        {L | R | D, "sides1", 90},
        {L | U | D, "sides1", 180},
        {R | U | D, "sides1", 0},
        {L | R, "sides2I", 0},
        {U | D, "sides2I", 90},
        {L | U, "sides2L", 270},
        {L | D, "sides2L", 180},
        {R | D, "sides2L", 90},
        {R | U, "sides2L", 0},
        {L, "sides3", 180},
        {R, "sides3", 0},
        {U, "sides3", 270},
        {D, "sides3", 90},
        {0, "sides4", 0},
    }};
    // With tiles to the left and above, the mask is 8 | 2 = 10, the row L | U, so sides2L turned
    // by 270.
    const ShapeRow& row = Row(rows, Sides(*this, [](const MapPiece* piece) { return piece != nullptr; }));
    SetShape(row.mesh, row.angle);
}

const std::vector<SmartMapPiece::Shape>& SmartWall::Shapes() const {
    static const std::vector<Shape> shapes{{"i", "iMesh"}, {"l", "lMesh"}, {"x", "xMesh"}, {"t", "tMesh"}};
    return shapes;
}

// A wall joined on one side gets the same straight mesh as one joined on two opposite sides: L, R
// and L | R all give iMesh at 90.
void SmartWall::AutoAlign() {
    static constexpr std::array<ShapeRow, 16> rows{{
        {L | R | U | D, "xMesh", 0},
        {L | R | U, "tMesh", 270},
        {L | R | D, "tMesh", 90},
        {L | U | D, "tMesh", 180},
        {R | U | D, "tMesh", 0},
        {L | R, "iMesh", 90},
        {U | D, "iMesh", 0},
        {L | U, "lMesh", 270},
        {L | D, "lMesh", 180},
        {R | D, "lMesh", 90},
        {R | U, "lMesh", 0},
        {L, "iMesh", 90},
        {R, "iMesh", 90},
        {U, "iMesh", 0},
        {D, "iMesh", 0},
        {0, "iMesh", 0},
    }};
    // Doorways count as wall, so a wall runs on up to them. A cast of null gives null, so an empty
    // side does not count.
    const auto counts = [](const MapPiece* piece) {
        return dynamic_cast<const SmartWall*>(piece) != nullptr ||
               dynamic_cast<const Doorway*>(piece) != nullptr;
    };
    const ShapeRow& row = Row(rows, Sides(*this, counts));
    SetShape(row.mesh, row.angle);
}

const std::vector<SmartMapPiece::Shape>& Field::Shapes() const {
    static const std::vector<Shape> shapes{{"0", "sides0"}, {"1", "sides1"}, {"2", "sides2"}};
    return shapes;
}

// Looks left and right alone; fields above and below do not affect the shape. One mesh covers both
// ends, turned by 180 when the neighbour is on the left.
void Field::AutoAlign() {
    const auto isField = [this](engine::Vector2Int direction) {
        return dynamic_cast<const Field*>(Neighbour(direction)) != nullptr;
    };
    const bool onLeft = isField(left);
    const bool onRight = isField(right);
    if (onLeft && onRight) {
        SetShape("sides0", 0);
    } else if (onLeft) {
        SetShape("sides1", 180);
    } else if (onRight) {
        SetShape("sides1", 0);
    } else {
        SetShape("sides2", 0);
    }
}

// The first child of that name, or null. It is searched for on each call, so no pointer has to be
// kept valid.
engine::SceneObject* FieldWithCrop::Crop() const {
    for (engine::SceneObject* child : engine::SceneObject::Children()) {
        if (child->Name() == "crop") {
            return child;
        }
    }
    return nullptr;
}

void FieldWithCrop::TakeRestOffset() {
    // Must run before the crop is first moved or the tile turned by a load, as a later measurement
    // would include that change. Without a crop the offset is zero, and it stays so.
    if (!restOffset) {
        const engine::SceneObject* crop = Crop();
        restOffset = crop ? crop->WorldPosition() - WorldPosition() : engine::Vector3{0, 0, 0};
    }
}

std::string FieldWithCrop::TileText() const {
    const engine::SceneObject* crop = Crop();
    // A missing crop is saved like a hidden one, as ":0", so the text keeps its fifth part.
    return Field::TileText() + (standInText ? "" : (crop && crop->ActiveSelf() ? ":1" : ":0"));
}

bool FieldWithCrop::Load(const std::vector<std::string>& parts) {
    // Taken ahead of the base load, which may turn the tile and so move the crop in the world.
    TakeRestOffset();
    const bool loaded = Field::Load(parts);
    if (parts.size() <= 4) {
        ErrorLogger::Log("fieldWithCrop expects 5+ string parts.  parts: " + Joined(parts));
        return false;
    }
    if (engine::SceneObject* crop = Crop()) {
        // Just "1" shows the crop; other text hides it.
        crop->SetActive(parts[4] == "1");
    }
    MarkTextChanged();
    return loaded;
}

void FieldWithCrop::AutoAlign() {
    Field::AutoAlign();
    engine::SceneObject* crop = Crop();
    if (!crop) {
        return;
    }
    // Marked here because the crop's state is part of the text, and SetMesh marks nothing on a
    // tile without a filter.
    MarkTextChanged();
    if (dynamic_cast<const talemoot::Field*>(Neighbour(up)) == nullptr) {
        crop->SetActive(false);
        return;
    }
    crop->SetActive(true);
    TakeRestOffset();
    // Separate statements fix the order of the random draws. With the default amounts, x and z lie
    // within 0.2 of the rest place and the scale between 0.85 and 1.15; none of this goes into the
    // tile text.
    const float x = Rand::R(-jitterAmount, jitterAmount);
    const float z = Rand::R(-jitterAmount, jitterAmount);
    const float scale = Rand::R(1 - scaleAmount, 1 + scaleAmount);
    const float yaw = Rand::R(0.0f, 360.0f);
    // The crop is a child of the tile: its place is the rest offset in the tile's own turn.
    crop->transform.localPosition = *restOffset + engine::Vector3{x, 0, z};
    crop->transform.scale = scale;
    crop->transform.yaw = yaw;
}

namespace {

// Finds a renderer by the name of the object that carries it; null when the tile has no such face,
// which the callers allow for.
engine::Renderer* Face(const MapPiece& piece, std::string_view faceName) {
    const auto found = std::ranges::find_if(piece.renderers, [&](const engine::Renderer* renderer) {
        return renderer->Object().Name() == faceName;
    });
    return found == piece.renderers.end() ? nullptr : *found;
}

// RefreshDisplay pairs these by index with its list of directions, so both lists must keep the
// same order.
constexpr std::array<std::string_view, 4> wallFaces{"l", "f", "r", "b"};

void PutGroup(engine::Renderer* renderer, const engine::Materials& group) {
    // A group the list lacks leaves the renderer with the materials it has.
    if (renderer && !group.empty()) {
        renderer->sharedMaterials = group;
    }
}

} // namespace

std::vector<engine::Materials> SmartWall2::Materials() const {
    std::vector<engine::Materials> groups;
    // Face l speaks for all four, since WriteMaterials gives them the same group. A missing face
    // adds an empty group, so the walls stay at index 1.
    for (const std::string_view faceName : {std::string_view("floor"), std::string_view("l")}) {
        const engine::Renderer* face = Face(*this, faceName);
        groups.push_back(face ? face->sharedMaterials.Get() : engine::Materials{});
    }
    return groups;
}

void SmartWall2::WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) {
    // This override does not call the base version, so it has to mark the text itself.
    MarkTextChanged();
    if (!list) {
        ErrorLogger::Log("can't set materials to null");
        return;
    }
    if (!list->empty()) {
        PutGroup(Face(*this, "floor"), (*list)[0]);
    }
    // A list of one group changes the floor alone, and groups past the second are not used.
    if (list->size() > 1) {
        for (const std::string_view faceName : wallFaces) {
            PutGroup(Face(*this, faceName), (*list)[1]);
        }
    }
}

void SmartWall2::RefreshDisplay() {
    MapPiece::RefreshDisplay();
    const std::array<engine::Vector2Int, 4> sides{right, down, left, up};
    for (std::size_t i = 0; i < wallFaces.size(); ++i) {
        if (engine::Renderer* face = Face(*this, wallFaces[i])) {
            // Whatever tile lies on that side hides the face.
            face->enabled = Neighbour(sides[i]) == nullptr;
        }
    }
}

namespace {

constexpr std::array<std::string_view, 8> pitFaces{"lT", "fT", "rT", "bT", "lB", "fB", "rB", "bB"};

} // namespace

std::vector<engine::Materials> PitTile::Materials() const {
    std::vector<engine::Materials> groups;
    if (const engine::Renderer* floor = Face(*this, "floor")) {
        groups.push_back(floor->sharedMaterials);
    }
    // The group of the sides comes first when there is no floor, second when there is;
    // WriteMaterials counts the same way.
    const engine::Renderer* side = Face(*this, "lT");
    groups.push_back(side ? side->sharedMaterials.Get() : engine::Materials{});
    return groups;
}

void PitTile::WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) {
    MarkTextChanged();
    if (!list) {
        ErrorLogger::Log("can't set materials to null");
        return;
    }
    // The index of the sides' group: 0 without a floor, 1 with one. A single group given to a pit
    // with a floor therefore leaves the side faces as they were.
    std::size_t sides = 0;
    if (engine::Renderer* floor = Face(*this, "floor")) {
        if (!list->empty()) {
            PutGroup(floor, (*list)[0]);
        }
        sides = 1;
    }
    if (list->size() > sides) {
        for (const std::string_view faceName : pitFaces) {
            PutGroup(Face(*this, faceName), (*list)[sides]);
        }
    }
}

void PitTile::RefreshDisplay() {
    MapPiece::RefreshDisplay();
    struct Side {
        std::string_view upper;
        std::string_view lower;
        engine::Vector2Int direction;
    };
    static constexpr std::array<Side, 4> pitSides{
        {{"lT", "lB", down}, {"fT", "fB", left}, {"rT", "rB", up}, {"bT", "bB", right}}};
    // An ordinary tile beside the pit hides the upper face but not the lower, another pit hides
    // both, and an empty square shows both.
    for (const Side& side : pitSides) {
        const MapPiece* neighbour = Neighbour(side.direction);
        if (engine::Renderer* upper = Face(*this, side.upper)) {
            upper->enabled = neighbour == nullptr;
        }
        if (engine::Renderer* lower = Face(*this, side.lower)) {
            lower->enabled = dynamic_cast<const PitTile*>(neighbour) == nullptr;
        }
    }
}

} // namespace talemoot
