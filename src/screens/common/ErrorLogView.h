#pragma once

#include "screens/common/ScreenView.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class ScrollView;
}

// The in-app error log: every reported error with its local time. Hidden at start; showing it
// scrolls to the newest row and marks every error read.
//
// Widgets: "ErrorLogView/Errors", a scroll view with one label per row under its content ("Error0",
// "Error1", ..., oldest first).
class ErrorLogView : public ScreenView {
public:
    ErrorLogView();

    // Appends the local time, ": ", the text and a line break to fullText, and a row with the time,
    // ": " and the text cut to the general limit.
    void Log(std::string_view error);

    const std::vector<std::string>& Rows() const { return rows; }
    // Every text logged, whole and without its time, oldest first.
    const std::vector<std::string>& Entries() const { return entries; }

    std::string fullText;
    // Without a row template only fullText grows.
    bool hasRowTemplate = true;

protected:
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    void AddRow(const std::string& row);

    std::vector<std::string> rows;
    std::vector<std::string> entries;
    ui::ScrollView* errors = nullptr;
};

} // namespace talemoot
