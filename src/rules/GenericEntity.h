#pragma once

#include "engine/Bounds.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RectInt.h"
#include "engine/Vector.h"
#include "rules/Obstruction.h"
#include "rules/ObstructionType.h"
#include "rules/PointerInteractable.h"
#include "util/ISearchable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

namespace engine {
class MeshFilter;
class Renderer;
} // namespace engine

class Character;
class Entity;

// How much a thing hides what lies behind it.
enum class VisiblityObscured { doesntObscure = 0, lightlyObscures = 1, heavilyObscures = 2 };

template <> struct EnumNames<VisiblityObscured> {
    static constexpr std::array entries{
        EnumEntry<VisiblityObscured>{VisiblityObscured::doesntObscure, "doesntObscure"},
        EnumEntry<VisiblityObscured>{VisiblityObscured::lightlyObscures, "lightlyObscures"},
        EnumEntry<VisiblityObscured>{VisiblityObscured::heavilyObscures, "heavilyObscures"},
    };
};

// What every thing standing on the board's square grid has: its template's name and search
// words, a footprint in squares, a turn in whole degrees and how it obstructs.
class GenericEntity : public PointerInteractable, public ISearchable {
public:
    using PointerInteractable::PointerInteractable;

    std::string Title() const override { return Name(); }
    std::string SearchString() const override;
    bool MatchesCategory(std::string_view matchPath) const;

    // In metres.
    engine::Vector3 Position() const { return WorldPosition(); }
    // The lower-left square of the footprint; set, it centres the footprint there at height 0.
    engine::Vector2Int PositionInt() const;
    void SetPositionInt(engine::Vector2Int value);
    engine::Vector2 Center() const;

    virtual engine::Vector2Int OriginalSize() const { return sizeVector; }
    // Width and depth swap at a quarter or three quarters of a turn.
    virtual engine::Vector2Int ActualSize() const;
    bool Sideways() const;
    int32_t MaxDimension() const;
    virtual engine::RectInt RectInt() const;
    bool ContainsPoint(engine::Vector2Int space) const;
    virtual bool Overlaps(const GenericEntity& other) const;
    bool Overlaps(const engine::RectInt& rect) const;
    bool CompletelyContains(const GenericEntity& other) const;

    // Whole degrees about the vertical axis, the fraction dropped.
    virtual int32_t Angle() const;
    virtual void SetAngle(int32_t value) { SetRawAngle(value); }
    // Above 360 taken modulo 360, below 0 refused with a warning; the footprint keeps its
    // lower-left square.
    virtual void SetRawAngle(int32_t value);
    // The next quarter turn.
    void Rotate();

    virtual void RecordLocation();
    virtual void ResetLocation();
    virtual void ResetLocationPlus();
    bool PositionChanged() const;
    bool AngleChanged() const;

    virtual Obstruction DoesObstruct(const Entity& entity) const;
    virtual bool ObscuresVision() const;

    // The union of its colliders' scene bounds, its children's included; empty at the origin,
    // with a warning, when it has none.
    virtual engine::Bounds ColliderBounds() const;
    float Height() const { return ColliderBounds().size.y; }
    float EyeLevel() const { return 0.9f * Height(); }
    engine::Vector3 VerticalCenter() const;
    float MaxDimensionFloat() const;

    // Switches every renderer of the template off or on.
    void Hide();
    void Show();
    // The mesh filter of the object or its children, looked up once.
    engine::MeshFilter* MF();
    // One mesh per renderer; none for a renderer without one.
    std::vector<engine::MeshRef> GetMeshs();

    // One material array per renderer, in the renderers' order.
    virtual std::vector<engine::Materials> Materials() const;
    // Entry i to renderer i; renderers past the end of the list keep theirs.
    virtual void WriteMaterials(const std::optional<std::vector<engine::Materials>>& list);
    // The materials the renderers had when first asked; absent once the object is gone.
    const std::optional<std::vector<engine::Materials>>& OriginalMaterials();
    void RecordMaterials() { oldMaterials = Materials(); }
    virtual void RestoreMaterials();
    void RestoreOriginalMaterials();
    // One material on every slot of every renderer, for a preview.
    void TempMaterial(const engine::MaterialRef& material);
    virtual void SetMaterial(std::size_t rendererIndex, std::size_t matIndex, engine::MaterialRef material);
    // A possibly partial list merged with the template's materials; an empty one restores them.
    virtual void SetMaterials(const std::vector<engine::Materials>& materials);

    // Once, when a user first places it.
    virtual void OnPlace();

    std::string model;
    std::string category;
    std::string keywords;
    engine::Vector2Int sizeVector{1, 1};
    ObstructionType obstructionType = ObstructionType::never;
    VisiblityObscured visibilityObscuring = VisiblityObscured::doesntObscure;
    engine::Vector3 oldPosition{0, 0, 0};
    float oldRotation = 0;
    // Every renderer of the object and its children, as the template made them.
    std::vector<engine::Renderer*> renderers;
    std::optional<std::vector<engine::Materials>> oldMaterials;

private:
    engine::Materials MergedSlots(std::size_t index, const engine::Mesh& mesh,
                                  const engine::Materials& wanted);

    engine::MeshFilter* mf = nullptr;
    std::optional<std::vector<engine::Materials>> originalMaterials;
};

} // namespace talemoot
