#pragma once
// The copper of the XML records: wires, vias, pads and SMD lands. Each
// record is converted to the board model and drawn through ModelCopper.h, as
// the board's drawing does.

class ColourRun;
struct DrawContext;
class CXMLBoard;
class CXMLPackage;
class CXMLPad;
class CXMLSignal;
class CXMLSmd;
class CXMLVia;
class CXMLWire;

// The geometry of one wire (strip and both caps) in its layer colour; nothing
// for wires on layers that are not copper layers of the board being drawn
// (above 16 unless the board gives the layer's depth).
void drawWireGeometry(const DrawContext& context, const CXMLWire& wire);

// One wire: its geometry, kept in a display list of the context's cache.
void drawWire(const DrawContext& context, const CXMLWire& wire);

// One via: a disc on the top and one on the bottom layer, in the via colour.
void drawVia(const DrawContext& context, const CXMLVia& via);

// One through-hole pad in its placement: discs on the top and bottom layers.
void drawPad(const DrawContext& context, const CXMLPad& pad);

// One SMD land drawn on its own: mirrored when the element whose package
// lists it is.
void drawSmd(const DrawContext& context, const CXMLSmd& land);

// A package's pads and lands drawn on its own, mirrored as its element is.
void drawPackage(const DrawContext& context, const CXMLPackage& package);

// The same five drawn on OpenGL with the window's settings (see
// WindowContext.h), at the depths of the object's board.
void drawWire(const CXMLWire& wire);
void drawVia(const CXMLVia& via);
void drawPad(const CXMLPad& pad);
void drawSmd(const CXMLSmd& land);
void drawPackage(const CXMLPackage& package);

// One SMD land on layer 16 when its element is mirrored, else on layer 1.
void drawSmdLand(const DrawContext& context, const CXMLSmd& smd, const CXMLBoard* board, bool mirrored);

// The pads, then the SMD lands of a package placed by an element with the
// given mirror flag, each on its own matrix.
void drawPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored);

// The same pads and lands with their placements worked out on the vertices
// and repeated colours left out: what drawPackageCopper draws, in few blocks
// of vertices, for keeping in a display list.
void emitPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored, ColourRun& colour);

// The vias of a signal with repeated colours left out.
void emitSignalVias(const DrawContext& context, const CXMLSignal& signal, ColourRun& colour);
