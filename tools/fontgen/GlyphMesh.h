#pragma once
// Turns the pixels of one glyph into raised 3D geometry in the 0.8 mm label
// cell. The label drawing turns every label by half a turn about z, so the
// glyph is stored turned by half a turn as well: a point designed upright at
// (u, v) (u to the right from the cell's left edge, v up from the baseline) is
// stored at (0.8 - u, -v). The two turns cancel and the label reads upright.
#include "GlyphSet.h"
#include "Mesh.h"

struct GlyphMetrics {
  double cell = 0.8;          // advance from one glyph to the next
  double pixelWidth = 0.12;   // 5 pixels: 0.6 mm of ink, 0.1 mm margin each side
  double pixelHeight = 0.14;  // 7 rows: capitals 0.98 mm tall
  double relief = 0.06;       // height of the raised strokes
};

// Adds the glyph's top faces and side walls to mesh (no material: the label's
// colour shows). Rows of pixels are merged into rectangles and walls into runs.
void addGlyph(Mesh& mesh, const GlyphSet::Pixels& pixels, const GlyphMetrics& metrics);
