/*
 * Measures contrast as relative luminance from sRGB channels, picks black or white text for a
 * fill, and shifts a colour's lightness until it stands out enough.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour of the sRGB screen.
double luminance(const QColor &c)
{
    // Undoes the sRGB gamma per channel: 0.5 becomes about 0.214, and dark channels are scaled
    // linearly.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The added 0.05 keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor &fill)
{
    // On a tie, black wins.
    return contrastRatio(fill, Qt::black) >= contrastRatio(fill, Qt::white) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

QColor nearestStandingOut(const QColor &colour, const QColor &against, double ratio)
{
    const QColor hsl = colour.toHsl();
    // Widens the search one lightness step at a time, trying the darker colour before the lighter,
    // so the first match is the nearest.
    for (int step = 0; step <= 255; ++step) {
        for (const int lightness : {hsl.lightness() - step, hsl.lightness() + step}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor candidate =
                QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha());
            if (contrastRatio(candidate, against) >= ratio)
                return candidate.toRgb();
        }
    }
    // No lightness of this hue and saturation reaches the ratio: black or white against the
    // background is used instead.
    return readableTextOn(against);
}
