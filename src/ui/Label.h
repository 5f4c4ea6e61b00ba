#pragma once

#include "engine/Color.h"
#include "ui/Geometry.h"
#include "ui/RichText.h"
#include "ui/TextWrap.h"
#include "ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace talemoot::ui {

// A text label. With rich text on, <b>, <i> and colour spans style the text; otherwise, and for
// every other tag, the text is shown as written.
class Label : public Widget {
public:
    const std::string& Text() const { return text; }
    virtual void SetText(std::string_view newText);

    float fontSize = 14;
    // The text's colour; colour spans of rich text override it for their runs.
    engine::Color color{0.114f, 0.137f, 0.165f, 1};
    Alignment alignment = Alignment::upperLeft;
    bool wrap = true;
    bool richText = false;

    // The text as drawn, split into styled runs.
    std::vector<TextRun> Runs() const;
    // The lines the last layout pass broke the drawn text into.
    const std::vector<std::string>& Lines() const { return lines; }

protected:
    // What is drawn before styling; a text field shows other things than its text.
    virtual std::string DisplayText() const { return text; }
    float ContentWidth() const override;
    float ContentHeight(float width) const override;
    void OnLayout() override;
    void NoticeFieldChanges() override;

private:
    // Text is measured once for each text, styles, font size and width it is laid out in: layout
    // passes ask for the same sizes again and again, and measuring is what costs.
    struct Measured {
        std::string shown;
        // Rich runs are measured in their own faces: bold is wider than the regular text.
        std::vector<StyleSpan> styles;
        float fontSize = 0;
        bool wrap = false;
        const TextMetrics* metrics = nullptr;
        std::vector<std::string> unwrappedLines;
        std::optional<float> widest;
        std::optional<float> lineHeight;
        // The lines for the last few widths wrapped in, newest last.
        std::vector<std::pair<float, std::vector<std::string>>> wrapped;
    };

    // The measurements of what is drawn now; those of something else are forgotten.
    Measured& Measurements() const;
    const std::vector<std::string>& LinesFor(std::optional<float> width) const;
    float LineHeight() const;

    std::string text;
    std::vector<std::string> lines;
    mutable Measured measured;
    std::tuple<float, bool, bool> seenLayout{};
    std::pair<engine::Color, Alignment> seenLook{};
};

} // namespace talemoot::ui
