#pragma once
// Pixel work of a headless render: filtering a supersampled image down,
// dropping alpha for opaque files, and the names of the files one render
// writes.

#include <string>
#include <vector>

// Averages each factor x factor block of an RGBA image (rows in any order)
// into one pixel. Colours are weighted by their alpha, so that transparent
// background pixels do not darken the board's edges.
std::vector<unsigned char> downsampleRgba(const std::vector<unsigned char>& pixels, int width, int height,
                                          int factor);

// The RGB part of an RGBA image.
std::vector<unsigned char> dropAlpha(const std::vector<unsigned char>& pixels);

// "OUT-NAME.png" for OUT.png (".png" in any letter case kept as given).
std::string suffixedFileName(const std::string& output, const std::string& name);

// The name of frame index of count in a turntable: OUT-000.png, ... with at
// least three digits, more when count needs them.
std::string frameFileName(const std::string& output, int index, int count);
