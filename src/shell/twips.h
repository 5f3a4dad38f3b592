#pragma once

#include <QRect>

namespace kolbix {

// Layout tables give positions in twips: 15 twips to a device-independent pixel.
constexpr int tw(int twips)
{
    return (twips + 7) / 15;
}

constexpr QRect twRect(int left, int top, int width, int height)
{
    return {tw(left), tw(top), tw(width), tw(height)};
}

} // namespace kolbix
