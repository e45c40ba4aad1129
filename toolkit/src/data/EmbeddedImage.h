#pragma once
// A picture compiled into the library: a small header and its pixel bytes.

struct EmbeddedImage {
  int width;
  int height;
  int bytesPerPixel;
  const unsigned char* pixels;  // rows top to bottom; null when there is no such picture
};
