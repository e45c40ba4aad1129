#pragma once
// Board and part texts as areas on their layers: which are drawn, with what
// words, and where.

#include <string>
#include <vector>

#include "look/Areas.h"
#include "look/Outlines.h"
#include "pcb/Board.h"
#include "text/TextGeometry.h"

namespace look {

// The variables a part's texts expand: the board's own, then the part's
// fields by name, REFERENCE and VALUE. nullptr gives the board's alone.
text::TextVariables textVariables(const pcb::Board& board, const pcb::Part* part);

// The text as the text layer takes it, placed on the board: a part's text
// moved by its part (its angle as the file writes it, already on the board;
// turned back to read upright when KiCad keeps it so).
text::TextItem textItem(const pcb::Text& t, const pcb::Part* part);

// Adds a shown text's area (strokes or outlines, knockouts and text boxes
// with their border). Hidden texts add nothing. A warning from the text
// layer goes to *warning.
void addText(AreaBuilder& out, const pcb::Text& t, const pcb::Part* part, const text::TextVariables& variables,
             std::string* warning = nullptr);

}  // namespace look
