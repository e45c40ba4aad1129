#pragma once
// The board model of an XML board, filled from its records: wires, vias,
// elements with their pads and lands, the outline and the layer colours.

#include "pcb/Board.h"

class CXMLBoard;
class CXMLPad;
class CXMLSmd;
class CXMLVia;
class CXMLWire;

// The model in millimetres with y downwards, as every board model is: file
// units divided by 10,000 and y turned over. Copper layers 1 and 16 are the
// front and back, 2..15 inner layers In1..In14, the board's own wires on
// layer 20 the outline (Edge.Cuts, in their order); wires that name no
// layer (0) or one below 1 are tracks on no layer of the model (NoLayer)
// that keep their number (FileLayer); other wires off the copper keep no
// role (UserOther). An element's
// pads and lands are in its own frame (the records place them on the
// board); its model entry names the library model of its package. Each
// signal is a net, in the order of the signals, its wires and vias on it.
pcb::Board xmlBoardModel(const CXMLBoard& board);

// The model's layer of an XML board's layer number.
int xmlBoardLayer(int layer);

// One record as the model has it, on the board (not in a part's frame).
// A wire on a layer that is not copper keeps its role's layer (see
// xmlBoardLayer), one below 1 is on NoLayer with its number kept; a pad whose shape code names no shape is a custom pad
// without primitives, which has no copper; a land lies on the back copper
// when its element is mirrored. xmlVia is false for a via whose shape code
// names no shape: such a via has no copper and the model leaves it out.
pcb::Track xmlTrack(const CXMLWire& wire);
bool xmlVia(const CXMLVia& source, pcb::Via& via);
pcb::Pad xmlPad(const CXMLPad& source);
pcb::Pad xmlLand(const CXMLSmd& source, bool mirrored);
