#pragma once
// Writes an RGB image as a PNG file through libpng.

#include <png.h>

#include <string>

// Receives libpng's error text while a write fails (for example to show it
// in a message window). May be null.
using PngMessageSink = void (*)(const char* message);

// pixels: width * height * 3 bytes, rows packed, the BOTTOM row first (the
// order glReadPixels gives). The file gets 8-bit RGB, no interlacing, the
// sRGB chunk (perceptual) with its gAMA and cHRM, and the rows from top to
// bottom. Returns 0 on success and -1 on
// failure; a failed write leaves no file behind, and an existing file of
// that name as it was (the image is written beside it and renamed).
int writePng(const char* fileName, const unsigned char* pixels, int width, int height,
             PngMessageSink sink = nullptr);

// The same with 4 bytes a pixel: an 8-bit RGBA file.
int writePngRgba(const char* fileName, const unsigned char* pixels, int width, int height,
                 PngMessageSink sink = nullptr);

// libpng's error callback: passes the message to the sink of the write in
// progress and leaves through the write's jump buffer; it never returns.
void pngError(png_structp png, png_const_charp message);

// The PNG file of an image (channels 3 for RGB, 4 for RGBA; rows as for
// writePng) into bytes, written exactly as writePng writes it. False with
// libpng's reason in why.
bool encodePng(const unsigned char* pixels, int width, int height, int channels, std::string& bytes,
               std::string& why);
