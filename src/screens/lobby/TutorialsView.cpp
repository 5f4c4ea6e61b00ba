/*
 * Fetches the tutorials from the server and shows them as sections of rows that open a web page.
 * Start makes the first request, and the load button repeats it after an error. Load clears the
 * list and shows a status text; Callback then replaces that with either the error and the button
 * or the new sections. The view owns its section objects, which own their rows, while the widgets
 * hang in the view's own tree.
 */
#include "screens/lobby/TutorialsView.h"

#include "engine/Color.h"
#include "screens/common/Controls.h"
#include "screens/common/ExternalLink.h"
#include "sync/APIWrapper.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <utility>

namespace talemoot {

TutorialView::TutorialView(ui::Widget& parent, platform::UrlOpener& opener)
    : urls(opener) {
    auto& row = parent.AddChild<ui::Image>("Tutorial");
    row.color = engine::Color{1, 1, 1, 0.6f};
    auto& column = Controls::Column(row, 2);
    column.padding = {10, 8, 10, 8};
    column.childForceExpandWidth = true;
    // The whole row is the tap target, drawn under the texts.
    auto& open = Controls::AddButton(row, "Open", {}, [this] { Click(); });
    // Taken out of the column's layout, so the button does not get a slot of its own between the
    // texts.
    open.placement.ignoreLayout = true;
    // Outside text, shown as written.
    titleText = &Controls::AddText(row, "Title", Controls::fontSize);
    descriptionText = &Controls::AddText(row, "Description", 14);
    descriptionText->color = engine::Color{0.3f, 0.3f, 0.3f, 1};
}

void TutorialView::Initialize(const TutorialsResponse::Tutorial& shown) {
    // A copy is kept because Click needs the address long after the response has been dropped.
    tutorial = shown;
    titleText->SetText(tutorial.title);
    descriptionText->SetText(tutorial.description);
    // A hidden label takes no line in the row, where an empty one could leave a gap.
    descriptionText->SetActive(!tutorial.description.empty());
}

void TutorialView::Click() {
    OpenExternalUrl(urls, tutorial.url);
}

TutorialsSectionView::TutorialsSectionView(ui::Widget& parent, platform::UrlOpener& opener)
    : root(parent.AddChild("Section"))
    , urls(opener) {
    Controls::Column(root, 6).childForceExpandWidth = true;
    titleText = &Controls::AddText(root, "Title", 18);
    tutorials = &root.AddChild("Tutorials");
    Controls::Column(*tutorials, 6).childForceExpandWidth = true;
}

void TutorialsSectionView::Initialize(const TutorialsResponse::Section& section) {
    titleText->SetText(section.title);
    for (const TutorialsResponse::Tutorial& each : section.tutorials) {
        // Rows are appended and earlier ones stay, so this is meant to run once for a section
        // object.
        rows.push_back(std::make_unique<TutorialView>(*tutorials, urls));
        rows.back()->Initialize(each);
    }
}

TutorialsView::TutorialsView(platform::UrlOpener& opener)
    : ScreenView("TutorialsView")
    , urls(opener) {
    SetActive(false);
}

TutorialsView::~TutorialsView() = default;

void TutorialsView::Show() {
    SetActive(true);
}

void TutorialsView::Start() {
    Load();
}

void TutorialsView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    auto& heading = Controls::AddText(form.content, "Heading", 20);
    heading.richText = true;
    heading.SetText("<b>Tutorials</b>");
    statusText = &Controls::AddText(form.content, "Status");
    statusText->SetActive(false);
    loadButton = &Controls::AddButton(form.content, "Load", "Load again", [this] { Load(); });
    loadButton->SetActive(false);
    sections = &form.content.AddChild("Sections");
    Controls::Column(*sections, 16).childForceExpandWidth = true;
    Controls::AddButton(form.buttons, "Close", "Close", [this] { SetActive(false); });
}

void TutorialsView::ClearSections() {
    for (const auto& section : sectionViews) {
        // The widget is found through the section object, so it has to be removed before the
        // objects are cleared.
        sections->RemoveChild(section->root);
    }
    sectionViews.clear();
}

void TutorialsView::Load() {
    APIWrapper* api = APIWrapper::instance;
    // The status text and the button exist only once BuildView has run, and there is nobody to ask
    // without the server client.
    if (View() == nullptr || api == nullptr) {
        return;
    }
    ClearSections();
    loadButton->SetActive(false);
    statusText->SetActive(true);
    statusText->SetText("Loading...");
    api->GetTutorials([this](std::optional<TutorialsResponse> tutorials, std::optional<std::string> error) {
        Callback(std::move(tutorials), std::move(error));
    });
}

void TutorialsView::Callback(std::optional<TutorialsResponse> tutorials, std::optional<std::string> error) {
    if (View() == nullptr) {
        return;
    }
    if (error) {
        statusText->SetText("Error: " + *error);
        loadButton->SetActive(true);
        return;
    }
    statusText->SetActive(false);
    // Cleared again although Load did so: when two loads overlap, the second answer replaces the
    // first instead of adding its sections below.
    ClearSections();
    // With neither an error nor tutorials the list is simply empty. The loop binds to a member of
    // the temporary from value_or, which keeps the whole temporary alive until the loop ends.
    for (const TutorialsResponse::Section& section : tutorials.value_or(TutorialsResponse{}).sections) {
        sectionViews.push_back(std::make_unique<TutorialsSectionView>(*sections, urls));
        sectionViews.back()->Initialize(section);
    }
}

} // namespace talemoot
