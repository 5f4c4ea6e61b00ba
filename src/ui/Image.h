#pragma once

#include "engine/Color.h"
#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <string>

namespace talemoot::ui {

// A sprite by name, tinted by a colour; without a sprite a plain block of the colour. A visible
// image takes the taps that land on it, so they do not reach what lies under it; a clickable one
// also tells of them (a dialog's background, say).
class Image : public Widget {
public:
    std::string sprite;
    engine::Color color = engine::Color::White();
    bool clickable = false;
    CallbackList<> onClick;

protected:
    void NoticeFieldChanges() override {
        Widget::NoticeFieldChanges();
        if (Changed(seenSprite, sprite) | Changed(seenColor, color) | Changed(seenClickable, clickable)) {
            MarkDrawChanged();
        }
    }

private:
    std::string seenSprite;
    engine::Color seenColor;
    bool seenClickable = false;
};

} // namespace talemoot::ui
