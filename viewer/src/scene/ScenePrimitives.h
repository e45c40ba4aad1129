#pragma once
// The drawing primitives every board and model shape goes through, writing to
// the sink of the context given (see SceneContext.h). They are where the
// render flags of the context's settings take effect: a triangle becomes
// three points, three edges or a lit face, and colours may turn black.

struct SceneContext;

struct SceneVertex {
  double x = 0, y = 0, z = 0;
};

// The sink's colour set to the given colour, or black with the same alpha when
// the settings' useColors is off.
void sceneColor(const SceneContext& context, double r, double g, double b, double a);

// Unit normal of the triangle a, b, c: (b - a) x (c - b) over its length. The
// length is rounded to single precision; a zero length counts as 1, so a
// degenerate triangle gets the zero normal.
SceneVertex faceNormal(const SceneVertex& a, const SceneVertex& b, const SceneVertex& c);

// Draws the triangle v[0], v[1], v[2]. normals, when given, holds one normal
// per corner; they are used (scaled to unit length) unless flatShading is set.
void drawTriangle(const SceneContext& context, const SceneVertex* v, const SceneVertex* normals = nullptr);

// Draws the quadrilateral v[0..3] as the triangles (A, B, C) and (A, C, D),
// always with face normals.
void drawQuad(const SceneContext& context, const SceneVertex* v);

// The same three drawn on OpenGL under renderSettings, the window's settings.
void sceneColor(double r, double g, double b, double a);
void drawTriangle(const SceneVertex* v, const SceneVertex* normals = nullptr);
void drawQuad(const SceneVertex* v);

// Reverses the order of n consecutive vertices in place.
void reverseVertices(SceneVertex* v, int n);
