#pragma once

#include "board/generators/MapGenerator.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/common/VisionHold.h"
#include "util/CallbackList.h"

#include <memory>
#include <string>
#include <vector>

namespace talemoot {

namespace ui {
class Dropdown;
class Label;
} // namespace ui

// One option of the chosen generator: its key and a drop-down of its values, the first chosen.
class MapGeneratorOptionView {
public:
    explicit MapGeneratorOptionView(ui::Widget& row);

    void Initialize(const MapGenerator::Option& shown);
    const std::string& Key() const { return option.key; }
    // The chosen value text; the empty text for an option without values.
    std::string Value() const;

    ui::Label& keyText;
    ui::Dropdown& dropdown;
    MapGenerator::Option option;
};

// The GM's form for having a whole map made: a generator, a value for each of its options, and
// Generate, which opens the preview.
// Paths under its root "MapGeneratorView": "Panel/Body/Viewport/Content/" then "Type" and
// "Options/" with one row per option ("Key", "Dropdown"); "Panel/Buttons/" then "Generate",
// "Close".
class MapGeneratorView : public ScreenView, public engine::Singleton<MapGeneratorView> {
public:
    MapGeneratorView();
    ~MapGeneratorView() override;

    // Opens the view over the chat tab with nothing selected.
    static void Show();

    void TypeChanged();
    // The generator chosen in the drop-down, or none.
    MapGenerator* Generator() const;
    MapGenerator::Choices GetOptions() const;
    void Generate();

    ui::Dropdown* typeDropdown = nullptr;
    ui::Widget* optionList = nullptr;
    std::vector<std::unique_ptr<MapGeneratorOptionView>> options;
    // In drop-down order: by display name.
    std::vector<MapGenerator*> generators;

protected:
    void Awake() override;
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void FillGenerators();

    CallbackList<>::Token disconnectToken = 0;
};

// While a generated map is shown on this device only: Save it as a new map of the game, asking
// its name, or Cancel back to the generator.
// Paths under its root "MapGeneratorPreviewView": "Bar/" then "Save", "Cancel".
class MapGeneratorPreviewView : public ScreenView, public engine::Singleton<MapGeneratorPreviewView> {
public:
    MapGeneratorPreviewView();
    ~MapGeneratorPreviewView() override;

    static void Show(MapGenerator& shown);
    void DoShow(MapGenerator& shown);
    void Save();
    void Cancel();
    void CheckName(const std::string& mapName);

    MapGenerator* generator = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;
    void ActiveChanged() override;

private:
    void AskName(const std::string& message);
    void Left();

    CallbackList<>::Token disconnectToken = 0;
    VisionHold vision;
};

} // namespace talemoot
