#pragma once

#include "screens/common/ErrorBadges.h"
#include "screens/common/ScreenView.h"
#include "sync/ErrorLogger.h"
#include "util/CallbackList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace talemoot {

namespace ui {
class ScrollView;
}

// The in-app error log: every error the reporter lists, with its local time. Hidden at start;
// showing it scrolls to the newest row and marks every error read. It follows the reporter from
// the moment it is made; made after the reporter, it goes before it when the scene ends.
//
// Widgets: "ErrorLogView/Errors", a scroll view with one label per row under its content ("Error0",
// "Error1", ..., oldest first), and "ErrorLogView/Close" under it.
class ErrorLogView : public ScreenView {
public:
    explicit ErrorLogView(ErrorLogger& reporter);
    ~ErrorLogView() override;

    // The reporter's whole error log, times included: what the contact form sends.
    const std::string& FullText() const { return reporter.FullText(); }
    const std::vector<std::string>& Rows() const;
    // Every text logged, whole and without its time, oldest first.
    const std::vector<std::string>& Entries() const { return entries; }

    // Without a row template only the full text grows.
    bool hasRowTemplate = true;
    ErrorBadges badges;

protected:
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    // A row with the time, ": " and the text cut to the general limit; made when the rows are
    // asked for or shown, so that a burst of reports while nobody looks costs only the texts.
    void Log(const ErrorLogger::Entry& entry);
    void MakeRows() const;
    void AddRow(const std::string& row);
    // The rows made since the list last showed, added to it.
    void ShowNewRows();

    // Entries that have no row yet: those from `first` on, `count` of them, logged at `time`.
    struct Waiting {
        std::string time;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    ErrorLogger& reporter;
    CallbackList<const ErrorLogger::Entry&>::Token reportedToken = 0;
    mutable std::vector<std::string> rows;
    mutable std::vector<Waiting> waiting;
    std::vector<std::string> entries;
    ui::ScrollView* errors = nullptr;
};

} // namespace talemoot
