#pragma once

#include "engine/SceneObject.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The in-app error log: every reported error with its local time.
class ErrorLogView : public engine::SceneObject {
public:
    ErrorLogView();

    // Appends the local time, the text and a line break to fullText, and a row
    // with the time, ": " and the text cut to the general limit.
    void Log(std::string_view error);
    // The view came on screen: scroll to the newest row and mark everything read.
    void OnShown();

    const std::vector<std::string>& Rows() const { return rows; }
    // Every text logged, whole and without its time, oldest first.
    const std::vector<std::string>& Entries() const { return entries; }
    // The row the list is scrolled to (the newest when shown).
    std::size_t ScrolledRow() const { return scrolledRow; }

    std::string fullText;
    // Without a row template only fullText grows.
    bool hasRowTemplate = true;

private:
    std::vector<std::string> rows;
    std::vector<std::string> entries;
    std::size_t scrolledRow = 0;
};

} // namespace talemoot
