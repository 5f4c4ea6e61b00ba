/*
 * Bakes tinted textures into images and serves them to QML under short keys. Source turns a
 * texture and tint into an image URL, baking on first use; the view then passes the key from that
 * URL to requestImage, which looks it up through Picture. Both sides share the maps below, which
 * belong to no provider object, and take the same lock.
 */
#include "render/TexturePictures.h"

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace talemoot::app {
namespace {

// Holds the texture weakly, so the cache does not keep it alive and can tell when it is gone.
struct Baked {
    std::weak_ptr<const engine::Texture> texture;
    QString key;
};

// Read by the view's image loading, written by the model on the main thread.
QMutex guard;
QHash<QString, QImage> pictures;
std::map<std::tuple<const engine::Texture*, float, float, float, float>, Baked> bakedFor;
std::uint64_t nextKey = 0;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
int Channel(float value) {
    return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

QImage Bake(const engine::Texture& texture, const engine::Color& tint) {
    QImage image(texture.width, texture.height, QImage::Format_RGBA8888);
    for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            const engine::Color pixel = texture.Pixel(x, y);
            image.setPixelColor(x, y,
                                QColor(Channel(pixel.r * tint.r), Channel(pixel.g * tint.g),
                                       Channel(pixel.b * tint.b), Channel(pixel.a * tint.a)));
        }
    }
    return image;
}

// The caller must hold guard already; it is not recursive, so locking here would deadlock.
void ForgetGone() {
    for (auto it = bakedFor.begin(); it != bakedFor.end();) {
        if (it->second.texture.expired()) {
            pictures.remove(it->second.key);
            it = bakedFor.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

TexturePictures::TexturePictures()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QString TexturePictures::Source(const engine::TextureRef& texture, const engine::Color& tint) {
    if (!texture || texture->width < 1 || texture->height < 1) {
        return {};
    }
    const QMutexLocker lock(&guard);
    const auto id = std::make_tuple(texture.get(), tint.r, tint.g, tint.b, tint.a);
    if (const auto found = bakedFor.find(id); found != bakedFor.end()) {
        // A new texture can land at the address of one that is gone; comparing the live pointer
        // tells them apart.
        if (found->second.texture.lock() == texture) {
            return QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), found->second.key);
        }
        pictures.remove(found->second.key);
        bakedFor.erase(found);
    }
    ForgetGone();
    // Keys count up and are not reused, so a new picture has a URL of its own.
    const QString key = QString::number(++nextKey);
    pictures.insert(key, Bake(*texture, tint));
    bakedFor.emplace(id, Baked{texture, key});
    return QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), key);
}

QImage TexturePictures::Picture(const QString& key) {
    const QMutexLocker lock(&guard);
    return pictures.value(key);
}

QImage TexturePictures::requestImage(const QString& id, QSize* size, const QSize&) {
    // An unknown key gives a null image, 0 by 0. The requested size is not applied.
    QImage image = Picture(id);
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

} // namespace talemoot::app
