#include "screens/common/ErrorLogView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "util/StringExtensions.h"

#include <cstddef>

namespace talemoot {

ErrorLogView::ErrorLogView(ErrorLogger& errorReporter)
    : ScreenView("ErrorLogView")
    , badges(errorReporter)
    , reporter(errorReporter)
    , reportedToken(reporter.reported.Add([this](const ErrorLogger::Entry& entry) { Log(entry); })) {
    SetActive(false);
}

ErrorLogView::~ErrorLogView() {
    reporter.reported.Remove(reportedToken);
}

void ErrorLogView::Log(const ErrorLogger::Entry& entry) {
    entries.push_back(entry.text);
    if (hasRowTemplate) {
        rows.push_back(entry.time + ": " + StringExtensions::TruncateGeneral(entry.text));
        AddRow(rows.back());
    }
}

void ErrorLogView::BuildView(ui::Widget& root) {
    auto& background = root.AddChild<ui::Image>("Background");
    background.color = engine::Color{0.96f, 0.94f, 0.9f, 1};

    errors = &root.AddChild<ui::ScrollView>("Errors");
    errors->placement = {{0, 0}, {1, 1}, {12, 12}, {-12, -12}};
    auto& list = errors->Content().SetLayoutGroup<ui::VerticalLayoutGroup>();
    list.spacing = 8;
    list.childForceExpandWidth = true;
    for (const std::string& row : rows) {
        AddRow(row);
    }
}

void ErrorLogView::AddRow(const std::string& row) {
    if (errors == nullptr) {
        return;
    }
    // Numbered, so that adding a row never searches the list for a free name.
    const std::size_t index = errors->Content().Children().size();
    auto& label = errors->Content().AddChild<ui::Label>("Error" + std::to_string(index));
    label.fontSize = 14;
    label.SetText(row);
}

void ErrorLogView::OnShown() {
    if (errors != nullptr) {
        errors->ScrollToBottom();
    }
    reporter.ClearCounts();
}

} // namespace talemoot
