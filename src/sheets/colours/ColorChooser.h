#pragma once

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/ObjectHandle.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class Image;
class Slider;
class Widget;
} // namespace ui

class ColorChoice;
class GenericEntity;
class MaterialButton;
class PreviewScroller;
class Swatch;

// Recolours and retextures the materials of one model: a placed entity, a tile of the map
// editor's palette or the character builder's preview. The model itself shows every change at
// once, in the preview camera; OK hands the result on (a "modify" record, the editor's brush or
// the builder's character), Cancel puts the model back.
// Paths under "ColorChooser/Panel/": "Body/Viewport/Content/" then "Preview", "Materials" (one
// "Choice" per material), "Tabs/Swatches", "Tabs/Sliders", "Tabs/Textures", the sections
// "SwatchesSection" (rows "Row" of "Swatch"), "SlidersSection" ("Hue", "SatBackground", "Sat",
// "ValBackground", "Val") and "TexturesSection" (one "Texture" each); "Buttons/" then "Reset",
// "Randomize", "Cancel", "Ok".
class ColorChooser : public ScreenView, public engine::Singleton<ColorChooser> {
public:
    ColorChooser();
    ~ColorChooser() override;

    // The scene's chooser, hidden ones included, or none.
    static ColorChooser* Instance();

    // Opens the chooser on the model; a model without materials is refused with a notice.
    void ChooseColorsFor(GenericEntity* model);

    // The tabs.
    void Swatches();
    void Sliders();
    void Textures();
    void SlidersChanged();
    // Hands the materials on; a placed entity's refused send keeps the chooser open.
    void Ok();
    void Cancel();
    void ResetColors();
    void Randomize();

    // What the parts call.
    void ColorChoiceClicked(int32_t meshIndex, int32_t i);
    void ColorSelected(engine::Color color);
    void MaterialSelected(const engine::MaterialRef& material);
    bool IsSelected(const engine::Material& material) const;

    // None when the selection is outside the model's materials.
    engine::MaterialRef CurrentMaterial() const;
    engine::Color CurrentColor() const;
    ColorChoice* CurrentColorChoice() const;
    engine::Color SliderColor() const;
    GenericEntity* Model() const;
    bool Shown() const { return ActiveSelf(); }

    // The swatch grid's colours for that many hue rows and saturation and value steps, in order:
    // greys from black to white, then per hue from pale to pure to dark. In single precision.
    static std::vector<engine::Color> SwatchColors(int32_t hueSteps, int32_t satValSteps);

    // Scene values: the grid's divisions and the slider gradients' width in pixels.
    int32_t hueSteps = 12;
    int32_t satValSteps = 5;
    int32_t barWidth = 128;
    // How many swatches a row of the grid holds.
    int32_t swatchColumns = 9;

    std::unique_ptr<PreviewScroller> previewScroller;
    std::vector<std::vector<std::unique_ptr<ColorChoice>>> colorChoices;
    std::vector<std::unique_ptr<Swatch>> swatches;
    std::vector<std::unique_ptr<MaterialButton>> materialButtons;
    int32_t currentMesh = 0;
    int32_t currentIndex = 0;
    engine::TextureRef satTexture;
    engine::TextureRef valTexture;

    ui::Widget* previewArea = nullptr;
    ui::Widget* colorChoicesList = nullptr;
    ui::Widget* swatchesList = nullptr;
    ui::Widget* materialButtonsList = nullptr;
    ui::Button* swatchesButton = nullptr;
    ui::Button* slidersButton = nullptr;
    ui::Button* texturesButton = nullptr;
    ui::Widget* swatchesSection = nullptr;
    ui::Widget* slidersSection = nullptr;
    ui::Widget* texturesSection = nullptr;
    ui::Slider* hueSlider = nullptr;
    ui::Slider* satSlider = nullptr;
    ui::Slider* valSlider = nullptr;
    ui::Image* satBackground = nullptr;
    ui::Image* valBackground = nullptr;
    ui::Button* randomizeButton = nullptr;

protected:
    void BuildView(ui::Widget& root) override;
    void ActiveChanged() override;
    void Update() override;

private:
    void Listen();
    // Hides and puts back the materials recorded at opening.
    void Done();
    // The ways the game closes the chooser: the recorded materials go back too, so no preview
    // stays on the board; materials a record has set since were recorded by that record.
    void HideForGame();
    void EntityChanged(const std::string& id);
    void EntityDeleted(const std::string& id);
    void RebuildChoices(const std::vector<engine::Materials>& materials);
    void RebuildSwatches();
    void RebuildTextures();
    void ShowTab(ui::Widget* section);
    void SetSliders(engine::Color color);
    void SliderGradients();
    void ColorSet();
    void RefreshTextures();
    bool IsBackface(const engine::MaterialRef& material) const;
    // A placed entity of the game: its id, else empty.
    std::string PlacedId() const;

    engine::ObjectHandle<GenericEntity> entity;
    // The id the model had as a placed entity when the chooser opened, else empty.
    std::string entityId;
    bool listening = false;
    CallbackList<>::Token disconnectToken = 0;
    CallbackList<const std::string&>::Token changeToken = 0;
    CallbackList<const std::string&>::Token deleteToken = 0;
};

} // namespace talemoot
