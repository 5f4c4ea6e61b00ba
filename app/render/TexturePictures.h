#pragma once

#include "engine/Color.h"
#include "engine/Texture.h"

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace talemoot::app {

// The widget images of given pixels, as the skin's Image items load them: "image://textures/" and
// a key for each texture and tint. The tint is baked in, so the skin draws the picture as it is.
class TexturePictures : public QQuickImageProvider {
public:
    static constexpr const char* providerId = "textures";

    TexturePictures();

    // The source of the texture tinted by the colour; the same texture and tint give the same one.
    // Pictures of textures that are gone are forgotten.
    static QString Source(const engine::TextureRef& texture, const engine::Color& tint);
    // The picture itself, as the view gets it.
    static QImage Picture(const QString& key);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace talemoot::app
