#pragma once
// Copper of the board model drawn as the XML boards draw it: tracks as strips
// with half-octagon caps, vias and through-hole pads as discs 1.1 times their
// hole on the front and back copper, SMD lands as rectangles on their side's
// copper. Positions and sizes go through the XML boards' grid of 0.1 µm (file
// units), so the copper of an XML board lands exactly where its records put
// it; the records' own drawing (CopperGeometry.h) converts each record to the
// model and comes here too.

class ColourRun;
class RenderCache;
struct DrawContext;

namespace pcb {
struct Board;
struct Part;
struct Pad;
struct Track;
struct Via;
}  // namespace pcb

// The scene's number of a model copper layer: F.Cu 1, In1..In14 2..15, B.Cu
// 16, In15..In30 115..130.
int sceneCopperLayer(int layer);

// Palette colour (r, g, b) of a layer of the model: that of the last entry of
// its layer table for the layer, or none.
const unsigned char* modelLayerColour(const pcb::Board& board, int layer);

// Colour of a track on the layer: its layer's, else the front copper's, else
// the palette's light grey.
const unsigned char* trackColour(const pcb::Board& board, int layer);

// One track, its strip and both caps in the colour given, at the height of
// the scene layer given and in a copper group of it; nothing on a layer past
// 16 unless the board being drawn gives its depth.
void drawTrackGeometry(const DrawContext& context, const pcb::Track& track, int layer, const unsigned char* colour);

// One track of the board as drawModelCopper draws it, without display lists:
// on its copper layer in that layer's colour (see trackColour); a track on no
// layer of the model (an XML board's wire below layer 1) at the scene layer
// of its file's number, just above the top (the lower the higher), in the
// colour of the layer table's entry of that number, else the front copper's,
// else the light grey. Nothing for tracks on other layers.
void drawBoardTrack(const DrawContext& context, const pcb::Board& board, const pcb::Track& track);

// A via's discs on the front and back copper, each in a copper group of its
// layer, in the colour in force.
void drawViaDiscs(const DrawContext& context, const pcb::Via& via);

// A pad of the part on the board: through-hole pads green with discs on the
// front and back copper (square, round, octagon, long and offset forms; others
// have none), SMD lands in landColour (none: the colour in force) on their
// side. drawPadCopper places it on the sink's matrix stack, emitPadCopper
// works the placement out on the vertices and leaves out repeated colours (for
// keeping in a display list); both give the same copper.
void drawPadCopper(const DrawContext& context, const pcb::Pad& pad, const pcb::Part& part,
                   const unsigned char* landColour);
void emitPadCopper(const DrawContext& context, const pcb::Pad& pad, const pcb::Part& part,
                   const unsigned char* landColour, ColourRun& colour);

// The board's tracks and vias (not its parts' pads): first the tracks on no
// layer of the model, then net by net, in the order of the board's nets: each
// net's tracks, then its vias, as their lists have them; those of no net or
// of a net the board does not list last. (An XML board's wires below layer 1,
// then signal by signal, its own wires last.) With viaCache, each net's tracks
// and vias are kept in one display list of viaCache's (keyed by the net's
// first track, else its first via); without, each track in a list of the
// context's cache when it has one.
void drawModelCopper(const DrawContext& context, const pcb::Board& board, RenderCache* viaCache = nullptr);

// The pads of a part, in their order, with the board's layer colours.
// drawPartCopper and emitPartCopper as drawPadCopper and emitPadCopper.
void drawPartCopper(const DrawContext& context, const pcb::Board& board, const pcb::Part& part);
void emitPartCopper(const DrawContext& context, const pcb::Board& board, const pcb::Part& part, ColourRun& colour);
