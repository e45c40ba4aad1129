#pragma once
// The shared body of the board targets: the bytes as a board file of the
// given name, read by the viewer's loader, then the board scene built from it
// in the render modes of FuzzModes.h into a mesh (no GL context needed).

#include <cstddef>
#include <cstdint>

namespace fuzz_support {

void loadAndDrawBoard(const char* fileName, const uint8_t* data, size_t size);

}  // namespace fuzz_support
