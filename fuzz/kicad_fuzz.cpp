// Fuzz target: a KiCad board file read into plain board data.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kicad/KicadBoardReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kicad::readBoard(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
