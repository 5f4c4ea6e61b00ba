/*
 * Converts colours between RGB and hue, saturation and value, writes and reads them as text, and
 * draws random ones. A random colour takes both bounds through ToHsv, draws each of the three
 * values between them and returns through FromHsv. Errors in a text are reported, and the caller
 * still gets a colour.
 */
#include "util/ColorExtension.h"

#include "util/ErrorReport.h"
#include "util/NumberText.h"
#include "util/RandomSource.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace talemoot {
namespace {

// Uniform between two values in whichever order they come.
float Between(float a, float b) {
    return RandomSource::Current().Range(std::min(a, b), std::max(a, b));
}

} // namespace

ColorExtension::Hsv ColorExtension::ToHsv(engine::Color color) {
    const float max = std::max({color.r, color.g, color.b});
    const float delta = max - std::min({color.r, color.g, color.b});
    // Black has a max of 0, so its saturation is set to 0 instead of dividing by it.
    Hsv hsv{0, max > 0 ? delta / max : 0, max};
    if (delta <= 0) {
        return hsv;
    }
    // Hue in sixths of the circle: red sits at 0, green at 2 and blue at 4, and the other two
    // components move it by at most 1 either way.
    float sector = 0;
    if (max == color.r) {
        sector = (color.g - color.b) / delta;
    } else if (max == color.g) {
        sector = 2 + (color.b - color.r) / delta;
    } else {
        sector = 4 + (color.r - color.g) / delta;
    }
    hsv.h = sector / 6;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
    // 11/12.
    if (hsv.h < 0) {
        hsv.h += 1;
    }
    return hsv;
}

engine::Color ColorExtension::FromHsv(Hsv hsv) {
    const float sector = (hsv.h - std::floor(hsv.h)) * 6;
    const float whole = std::floor(sector);
    const float fraction = sector - whole;
    // Within a sector p is the lowest component, q falls and t rises. Hue 0.25 at full saturation
    // and value is sector 1.5, so p is 0, q is 0.5 and the colour is (0.5, 1, 0).
    const float p = hsv.v * (1 - hsv.s);
    const float q = hsv.v * (1 - hsv.s * fraction);
    const float t = hsv.v * (1 - hsv.s * (1 - fraction));
    switch (static_cast<int>(whole)) {
    case 0:
        return {hsv.v, t, p, 1};
    case 1:
        return {q, hsv.v, p, 1};
    case 2:
        return {p, hsv.v, t, 1};
    case 3:
        return {p, q, hsv.v, 1};
    case 4:
        return {t, p, hsv.v, 1};
    default:
        return {hsv.v, p, q, 1};
    }
}

std::string ColorExtension::Serialize(engine::Color color) {
    return NumberText::Format(color.r) + "," + NumberText::Format(color.g) + "," +
           NumberText::Format(color.b) + "," + NumberText::Format(color.a);
}

engine::Color ColorExtension::Deserialize(std::string_view text) {
    const std::string report = "Color Deserialize Error: " + std::string(text);
    const auto parts = SplitAt(text, ',');
    if (parts.size() != 4) {
        ReportError(report, true);
        return engine::Color::White();
    }
    std::array<float, 4> components{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto component = NumberText::ParseFloat(parts[i]);
        if (!component) {
            // The loop goes on, so the readable parts are kept and each unreadable one makes its
            // own report.
            ReportError(report, true);
        }
        components[i] = component.value_or(0.0f);
    }
    return {components[0], components[1], components[2], components[3]};
}

engine::Color ColorExtension::Random(engine::Color min, engine::Color max) {
    const Hsv low = ToHsv(min);
    const Hsv high = ToHsv(max);
    // Drawn one after another, hue first, so the draws come in a fixed order.
    Hsv drawn;
    // Drawn along the number line, not across the wrap at red: hues 0.9 and 0.1 give one between
    // 0.1 and 0.9.
    drawn.h = Between(low.h, high.h);
    drawn.s = Between(low.s, high.s);
    drawn.v = Between(low.v, high.v);
    return FromHsv(drawn);
}

} // namespace talemoot
