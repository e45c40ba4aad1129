#pragma once
// Copper shapes: wire strips with half-octagon caps, discs for vias and pads,
// rectangular SMD lands. Every shape is a thin two-sided sheet: drawn at its
// upper z, then reversed (so its normal points down) at its lower z. The
// records' drawing here converts each record to the board model and draws it
// through ModelCopper.h, as the board's drawing does.

class ColourRun;
struct DrawContext;
struct SceneContext;
struct SceneVertex;
class CXMLBoard;
class CXMLPackage;
class CXMLPad;
class CXMLSignal;
class CXMLSmd;
class CXMLVia;
class CXMLWire;

// Disc outlines of vias and pads.
enum class DiscShape { Square, Octagon, Round, Long, Offset };

// A turn about z followed by a shift, applied to scene x and y of vertices
// before they are drawn: the placement of a pad or land worked out here
// instead of on the matrix stack. The identity leaves vertices alone.
struct PlaneTransform {
  double x = 0, y = 0;    // shift in scene units
  double c = 1, s = 0;    // cosine and sine of the turn

  // glTranslated(X / 1e6, Y / 1e6, 0) then glRotated(angle, 0, 0, 1).
  static PlaneTransform placement(double X, double Y, double angleDegrees);
};

// The transform applied to n vertices in place.
void placeVertices(SceneVertex* v, int n, const PlaneTransform& t);

// Draws n vertices as a triangle (n == 3) or a quadrilateral (n == 4) at
// upperZ, then reversed at lowerZ.
void drawTwoSided(const SceneContext& context, SceneVertex* v, int n, double upperZ, double lowerZ);

// A fan of triangles around (x, y) (file units) with diameter d at the layer
// height z, drawn at z + 0.000001 and reversed at z - 0.000001. elongation
// stretches Long shapes by elongation * d / 2 to both sides, Offset shapes to
// the right only.
void copperDisc(const SceneContext& context, DiscShape shape, double x, double y, double d, double z, double elongation = 0,
                const PlaneTransform& place = PlaneTransform());

// Direction of the wire from (x1, y1) to (x2, y2) (file units) in radians, 0
// to 2 pi.
double wireDirection(double x1, double y1, double x2, double y2);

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
