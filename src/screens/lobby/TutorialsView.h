#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "sync/TutorialsResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

namespace platform {
class UrlOpener;
}
namespace ui {
class Button;
class Label;
} // namespace ui

// One tutorial of the list: its title and description; a tap opens its page.
// Its widgets: "Tutorial" (see TutorialsSectionView) with "Title", "Description" and the tap
// target "Open".
class TutorialView {
public:
    TutorialView(ui::Widget& parent, platform::UrlOpener& urls);

    void Initialize(const TutorialsResponse::Tutorial& shown);
    void Click();

    ui::Label* titleText;
    ui::Label* descriptionText;
    TutorialsResponse::Tutorial tutorial;

private:
    platform::UrlOpener& urls;
};

// One section of the list: its title over its tutorials, in the document's order.
// Its widgets: "Section" with "Title" and "Tutorials/Tutorial", "Tutorials/Tutorial#2", ...
class TutorialsSectionView {
public:
    TutorialsSectionView(ui::Widget& parent, platform::UrlOpener& urls);

    void Initialize(const TutorialsResponse::Section& section);

    ui::Widget& root;
    ui::Label* titleText;
    ui::Widget* tutorials;
    std::vector<std::unique_ptr<TutorialView>> rows;

private:
    platform::UrlOpener& urls;
};

// The tutorials of the product's web site, fetched when the list first opens; after a failure the
// user can fetch again.
//
// Paths under its root "TutorialsView": "Panel/Body/Viewport/Content/" then "Heading", "Status",
// "Load", "Sections/Section", "Sections/Section#2", ...; "Panel/Buttons/Close".
class TutorialsView : public ScreenView, public engine::Singleton<TutorialsView> {
public:
    explicit TutorialsView(platform::UrlOpener& urls);
    ~TutorialsView() override;

    void Show();
    void Load();
    void Callback(std::optional<TutorialsResponse> tutorials, std::optional<std::string> error);

    ui::Widget* sections = nullptr;
    ui::Label* statusText = nullptr;
    ui::Button* loadButton = nullptr;
    std::vector<std::unique_ptr<TutorialsSectionView>> sectionViews;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void ClearSections();

    platform::UrlOpener& urls;
};

} // namespace talemoot
