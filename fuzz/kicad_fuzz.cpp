// Fuzz target: a KiCad board file read by the viewer's loader (the KiCad
// reader, then the import into the viewer's board), then the board scene
// built from it into a mesh (render modes: FuzzModes.h).

#include <cstddef>
#include <cstdint>

#include "BoardFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::loadAndDrawBoard("board.kicad_pcb", data, size);
  return 0;
}
