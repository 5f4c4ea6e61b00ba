#pragma once

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Vector.h"
#include "rules/GenericEntity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// One tile of the shown map's grid: a placed thing, but no entity, so that rules that collect
// entities never meet the floor. Its tile text is the model, the angle in quarter turns and the
// materials text joined by ":"; the smart tiles add their shape code.
class MapPiece : public GenericEntity {
public:
    using GenericEntity::GenericEntity;

    virtual std::string MatsString() const;
    // Its tile text.
    virtual std::string TileText() const;
    // Applies a tile text split at ":"; true when the text set everything the tile text shows, so
    // that every tile of the model given the same text shows the same tile text.
    virtual bool Load(const std::vector<std::string>& parts);
    // Chooses the shape from the neighbours; only on editing.
    virtual void AutoAlign() {}
    // Shows or hides the parts that depend on the neighbours; on every edit, load and undo.
    virtual void RefreshDisplay();

    // The tile on the square beside this one, or null.
    MapPiece* Neighbour(engine::Vector2Int direction) const;

    void SetRawAngle(int32_t value) override;
    void ResetLocationPlus() override;
    void WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) override;

    int32_t sortOrder = 0;
    bool overrideColor = false;
    // The text a tile standing in for a model this app does not know was given; it saves that
    // text, so that a newer app's tiles survive an edit here.
    std::optional<std::string> standInText;

    // Whether the tile text may differ from the one the grid last took: marked by whatever may
    // change it, so that the grid makes the text again only for the tiles that changed. The
    // marks are counted over all tiles, so that the grid can tell that none changed at all.
    bool TextChanged() const { return textChanged; }
    void MarkTextChanged() {
        textChanged = true;
        ++textChanges;
    }
    void TextTaken() { textChanged = false; }
    static std::uint64_t TextChanges() { return textChanges; }

private:
    bool textChanged = true;
    static inline std::uint64_t textChanges = 0;
};

// A tile whose mesh is one of a few named shapes, chosen from its neighbours.
class SmartMapPiece : public MapPiece {
public:
    using MapPiece::MapPiece;

    // A shape code and the mesh the template names for it.
    struct Shape {
        std::string_view code;
        std::string_view mesh;
    };

    const std::vector<engine::Materials>& AllMaterials();
    void SetMaterials(const std::vector<engine::Materials>& list) override;
    void SetMaterial(std::size_t rendererIndex, std::size_t index, engine::MaterialRef material) override;
    void ResetMaterials() { SetMaterials(AllMaterials()); }
    std::string MatsString() const override;
    std::string TileText() const override;
    bool Load(const std::vector<std::string>& parts) override;

    virtual std::string MeshToString() const;
    virtual engine::MeshRef StringToMesh(std::string_view code) const;
    // Without a mesh filter nothing happens.
    void SetMesh(const engine::MeshRef& mesh, int32_t angle);
    // The template's mesh of that name, or null.
    engine::MeshRef NamedMesh(std::string_view meshName) const;

    // The template's meshes, each under its own name.
    std::vector<engine::MeshRef> meshes;

protected:
    // The first is the default.
    virtual const std::vector<Shape>& Shapes() const = 0;
    void SetShape(std::string_view meshName, int32_t angle) { SetMesh(NamedMesh(meshName), angle); }

private:
    std::optional<std::vector<engine::Materials>> allMaterials;
};

class Doorway : public SmartMapPiece {
public:
    using SmartMapPiece::SmartMapPiece;
    void AutoAlign() override;

protected:
    const std::vector<Shape>& Shapes() const override;
};

class SidedPiece : public SmartMapPiece {
public:
    using SmartMapPiece::SmartMapPiece;
    void AutoAlign() override;

protected:
    const std::vector<Shape>& Shapes() const override;
};

class SmartWall : public SmartMapPiece {
public:
    using SmartMapPiece::SmartMapPiece;
    void AutoAlign() override;

protected:
    const std::vector<Shape>& Shapes() const override;
};

class Field : public SmartMapPiece {
public:
    using SmartMapPiece::SmartMapPiece;
    void AutoAlign() override;

protected:
    const std::vector<Shape>& Shapes() const override;
};

// A field whose crop, a child object named "crop", grows where the tile above is a field too,
// a little moved, scaled and turned at random each time the shape is chosen.
class FieldWithCrop : public Field {
public:
    using Field::Field;
    std::string TileText() const override;
    bool Load(const std::vector<std::string>& parts) override;
    void AutoAlign() override;

    engine::SceneObject* Crop() const;

    float scaleAmount = 0.15f;
    float jitterAmount = 0.2f;

private:
    // Where the crop rests relative to the tile, taken once.
    void TakeRestOffset();

    std::optional<engine::Vector3> restOffset;
};

// A tile of four side faces and a floor; a face shows where its side has no tile.
class SmartWall2 : public MapPiece {
public:
    using MapPiece::MapPiece;
    // The floor's materials, then those of face l.
    std::vector<engine::Materials> Materials() const override;
    // Group 1 to the floor, group 2 to every face; none is refused.
    void WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) override;
    void SetMaterials(const std::vector<engine::Materials>& list) override { WriteMaterials(list); }
    void RefreshDisplay() override;
};

// A pit: eight side faces, an upper and a lower one on each side, and maybe a floor. An upper
// face shows where its side has no tile, a lower one unless the side's tile is a pit too.
class PitTile : public MapPiece {
public:
    using MapPiece::MapPiece;
    // The floor's materials when there is a floor, then those of the face lT.
    std::vector<engine::Materials> Materials() const override;
    // With a floor, group 1 to it and group 2 to every face; without, group 1 to every face.
    void WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) override;
    void SetMaterials(const std::vector<engine::Materials>& list) override { WriteMaterials(list); }
    void RefreshDisplay() override;
};

// Marks the tiles of world maps.
class WorldMapPiece : public MapPiece {
public:
    using MapPiece::MapPiece;
};

} // namespace talemoot
