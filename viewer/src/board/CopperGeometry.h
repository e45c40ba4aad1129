#pragma once
// Copper shapes: wire strips with half-octagon caps, discs for vias and pads,
// rectangular SMD lands. Every shape is a thin two-sided sheet: drawn at its
// upper z, then reversed (so its normal points down) at its lower z.

class CXMLBoard;
class CXMLPackage;
class CXMLSmd;
class CXMLWire;

// Disc outlines of vias and pads.
enum class DiscShape { Square, Octagon, Round, Long, Offset };

// A fan of triangles around (x, y) (file units) with diameter d at the layer
// height z, drawn at z + 0.000001 and reversed at z - 0.000001. elongation
// stretches Long shapes by elongation * d / 2 to both sides, Offset shapes to
// the right only.
void copperDisc(DiscShape shape, double x, double y, double d, double z, double elongation = 0);

// Direction of the wire from (x1, y1) to (x2, y2) in radians, 0 to 2 pi.
double wireDirection(int x1, int y1, int x2, int y2);

// The geometry of one wire (strip and both caps) in its layer colour; nothing
// for wires above layer 16.
void drawWireGeometry(const CXMLWire& wire);

// One SMD land on layer 16 when its element is mirrored, else on layer 1.
void drawSmdLand(const CXMLSmd& smd, const CXMLBoard* board, bool mirrored);

// The pads, then the SMD lands of a package placed by an element with the
// given mirror flag.
void drawPackageCopper(const CXMLPackage& package, bool mirrored);
