/*
 * Keeps the list of logged errors and turns it into labels as late as it can. Log stores each text
 * at once and notes the entry in a run of waiting ones. MakeRows turns the runs into row strings,
 * and ShowNewRows adds a label for each row that has none yet. Rows, a shown list and OnShown all
 * go through MakeRows, so the rows come out the same whoever asks first.
 */
#include "screens/common/ErrorLogView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "screens/common/Controls.h"
#include "ui/Button.h"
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

// The callback given to the reporter holds this, so it has to be removed before the view's memory
// goes.
ErrorLogView::~ErrorLogView() {
    reporter.reported.Remove(reportedToken);
}

const std::vector<std::string>& ErrorLogView::Rows() const {
    MakeRows();
    return rows;
}

void ErrorLogView::Log(const ErrorLogger::Entry& entry) {
    entries.emplace_back(entry.text);
    // The text is already in entries here, but no run is noted for it, so it never becomes a row,
    // even if the flag is set later.
    if (!hasRowTemplate) {
        return;
    }
    const std::size_t index = entries.size() - 1;
    // A run grows only while the time is the same and the entries are adjacent. Three errors at
    // one time in entries 4, 5 and 6 become one run with first 4 and count 3. An entry logged
    // without a row template leaves a gap, and the next one starts a new run.
    if (!waiting.empty() && waiting.back().time == entry.time &&
        waiting.back().first + waiting.back().count == index) {
        ++waiting.back().count;
    } else {
        waiting.push_back({std::string(entry.time), index, 1});
    }
    // A shown list takes each row as it comes; a hidden one holds no rows to lay out, however many
    // errors a long load reports, and takes them when it shows.
    if (ActiveSelf()) {
        ShowNewRows();
    }
}

void ErrorLogView::ShowNewRows() {
    if (errors == nullptr) {
        return;
    }
    MakeRows();
    // The number of labels tells how many rows are already drawn: with 3 labels and 5 rows, rows 3
    // and 4 are added. This holds only while nothing but rows is put under the content.
    for (std::size_t i = errors->Content().Children().size(); i < rows.size(); ++i) {
        AddRow(rows[i]);
    }
}

void ErrorLogView::MakeRows() const {
    for (const Waiting& run : waiting) {
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            rows.push_back(run.time + ": " + StringExtensions::TruncateGeneral(entries[i]));
        }
    }
    // Emptied so that a second call adds nothing twice. It can be done in a const method because
    // rows and waiting are mutable.
    waiting.clear();
}

void ErrorLogView::BuildView(ui::Widget& root) {
    auto& background = root.AddChild<ui::Image>("Background");
    background.color = engine::Color{0.96f, 0.94f, 0.9f, 1};

    errors = &root.AddChild<ui::ScrollView>("Errors");
    // The bottom inset is the button's height plus 12 units below the button and 12 between it and
    // the list.
    errors->placement = {{0, 0}, {1, 1}, {12, 12}, {-12, -24 - Controls::height}};
    auto& list = errors->Content().SetLayoutGroup<ui::VerticalLayoutGroup>();
    list.spacing = 8;
    list.childForceExpandWidth = true;
    if (ActiveSelf()) {
        ShowNewRows();
    }
    // The list covers the screen: its own way back.
    auto& close = Controls::AddButton(root, "Close", "Close", [this] { SetActive(false); });
    close.placement = {{0, 1}, {1, 1}, {12, -12 - Controls::height}, {-12, -12}, Controls::dialogWidth};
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
    // The rows come before the scroll, so that the bottom is that of the newest row.
    ShowNewRows();
    if (errors != nullptr) {
        errors->ScrollToBottom();
    }
    reporter.ClearCounts();
}

} // namespace talemoot
