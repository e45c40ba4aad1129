#pragma once
// Writes an RGB image as a PNG file through libpng.

#include <string>

#include "result/Result.h"

// pixels: width * height * 3 bytes, rows packed, the BOTTOM row first (the
// order glReadPixels gives). The file gets 8-bit RGB, no interlacing, the
// sRGB chunk (perceptual) with its gAMA and cHRM, and the rows from top to
// bottom. A failure comes back with why (libpng's text or the system's); a
// failed write leaves no file behind, and an existing file of that name as
// it was (the image is written beside it and renamed).
Status writePng(const char* fileName, const unsigned char* pixels, int width, int height);

// The same with 4 bytes a pixel: an 8-bit RGBA file.
Status writePngRgba(const char* fileName, const unsigned char* pixels, int width, int height);

// The PNG file of an image (channels 3 for RGB, 4 for RGBA; rows as for
// writePng) as bytes, written exactly as writePng writes it, or libpng's
// reason.
Result<std::string> encodePng(const unsigned char* pixels, int width, int height, int channels);
