#pragma once
// The six stock icons, -1 to -6: 16 x 16 pixels, blue, green, red bytes.

#include "EmbeddedImage.h"

constexpr int kStockIconCount = 6;
constexpr int kStockIconSize = 16;

// The icon of index -1 to -6; any other index gives an image without pixels.
EmbeddedImage stockIcon(int index);
