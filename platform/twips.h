#pragma once
// Window and control geometry is designed in twips: 15 twips to a pixel at 96 dots per inch.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pelmora {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int t) {
    return (t >= 0 ? t + kTwipsPerPixel / 2 : t - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline QPoint twipsPoint(int x, int y) {
    return {twips(x), twips(y)};
}
inline QSize twipsSize(int width, int height) {
    return {twips(width), twips(height)};
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsPoint(left, top), twipsSize(width, height)};
}

} // namespace pelmora
