#pragma once
// Draws the parts of a board: their 3D models, or a derived body standing in
// for a model that cannot be shown. Each model file is drawn from one display
// list of the context's cache, under its part's placement; with a frame view
// in the context a model outside the view is left out, and a small one is
// drawn simplified while the camera moves (detail/PartSight.h).

class CXMLBoard;
class GeometrySink;
struct DrawContext;

// Moves the sink's placement and follows it on a matrix of its own
// (column-major), so that a part's bounds can be seen through the frame's
// camera without asking the sink where it stands.
class SinkPlacement {
 public:
  // Starts at start (16 values), or at the identity.
  explicit SinkPlacement(GeometrySink& sink, const double* start = nullptr);
  void translate(double x, double y, double z);
  void rotate(double degrees, double x, double y, double z);
  void scale(double x, double y, double z);
  // The sink's placement times the starting matrix.
  const double* matrix() const { return matrix_; }

 private:
  void multiply(const double* m);

  GeometrySink& sink_;
  double matrix_[16];
};

// Draws the derived body of the board's element `index` in the current
// placement (a part of holes only draws nothing); false when the board has
// none for it. For a missing model it reads as a stand-in, not as a part:
// translucent, its edges drawn as a frame, so it is drawn after everything
// opaque (see standsIn); when no models were looked for it is a plain solid.
bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index);

// True when the board's element `index` is drawn as a derived stand-in: it
// names models, none of which could be shown, a body was derived for it and
// the board's models were looked for.
bool standsIn(const CXMLBoard* board, unsigned int index);

// Draws the 3D models of the board's element `index` in the current
// placement, each with its own offset, turn and scale; false when it has none.
// placement is the element's placement from the scene origin of the
// context's view (SinkPlacement::matrix); without it every model is drawn in
// full.
bool drawPartModels(const DrawContext& context, const CXMLBoard* board, unsigned int index,
                    const double* placement = nullptr);
