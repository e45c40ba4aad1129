#pragma once
// Reads a KiCad board file (KiCad 5 to 9 and later versions that only add
// tokens) into plain board data. Unknown lists are skipped whole.

#include <string>
#include <string_view>

#include "pcb/Board.h"

namespace kicad {

struct ReadResult {
  bool Ok = false;
  pcb::Board Data;
  size_t Line = 0;      // where the error is, 1-based; 0 when none
  std::string Message;  // "line N: why" when !Ok
};

// Reads the bytes of a whole .kicad_pcb file.
ReadResult readBoard(std::string_view bytes);

}  // namespace kicad
