#pragma once

#include "engine/Color.h"
#include "engine/Texture.h"
#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <string>

namespace talemoot::ui {

// A sprite by name or an image of given pixels (a texture, stretched over the image), tinted by a
// colour; with neither a plain block of the colour. A visible
// image takes the taps that land on it, so they do not reach what lies under it; a clickable one
// also tells of them (a dialog's background, say).
class Image : public Widget {
public:
    std::string sprite;
    // Shown in place of the sprite; a new texture is a new picture (textures never change).
    engine::TextureRef texture;
    engine::Color color = engine::Color::White();
    bool clickable = false;
    CallbackList<> onClick;

protected:
    void NoticeFieldChanges() override {
        Widget::NoticeFieldChanges();
        if (Changed(seenSprite, sprite) | Changed(seenTexture, texture) | Changed(seenColor, color) |
            Changed(seenClickable, clickable)) {
            MarkDrawChanged();
        }
    }

private:
    std::string seenSprite;
    engine::TextureRef seenTexture;
    engine::Color seenColor;
    bool seenClickable = false;
};

} // namespace talemoot::ui
