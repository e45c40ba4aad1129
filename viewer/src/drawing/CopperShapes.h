#pragma once
// The shapes copper is drawn with: discs for vias and pads, two-sided thin
// sheets, placements worked out on the vertices. Every shape is a thin
// two-sided sheet: drawn at its upper z, then reversed (so its normal points
// down) at its lower z.

struct SceneContext;
struct SceneVertex;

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
