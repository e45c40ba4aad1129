#pragma once
// Where scene geometry goes. Every drawing primitive of the board and model
// scene writes its colours, normals, vertices and placements to the sink of
// the context it is given (see SceneContext.h): the OpenGL sink draws them, a
// mesh sink keeps them as triangles, lines and points. Groups say what the
// geometry belongs to.

#include <string>

#include "scene/ScenePrimitives.h"

// What a group of geometry belongs to.
enum class SceneGroupKind {
  Other,    // geometry drawn outside any group
  Body,     // the board body
  Copper,   // the copper of one layer (wires and vias)
  Element,  // one placed element: its model, pads and lands
  Label,    // a text written on an element's model
  Mask,       // the solder mask of one side (layer 1 top, 16 bottom)
  Silkscreen, // the silkscreen of one side
  Holes,      // the walls of the drilled holes
};

struct SceneGroup {
  SceneGroupKind kind = SceneGroupKind::Other;
  int layer = 0;      // Copper: the layer number
  int index = -1;     // Element and Label: the element's index in the board
  std::string name;   // Element and Label: the element's name
  std::string value;  // Element: the element's value; Label: the text shown
};

// How the vertices between begin and end join up.
enum class ScenePrimitive { Points, Lines, Triangles, TriangleFan, TriangleStrip };

class GeometrySink {
 public:
  GeometrySink() = default;
  virtual ~GeometrySink() = default;
  GeometrySink(const GeometrySink&) = delete;
  GeometrySink& operator=(const GeometrySink&) = delete;

  // True when the geometry reaches OpenGL: only then may drawing keep or
  // replay display lists, set selection names or switch lights.
  virtual bool drawsToGl() const = 0;

  virtual void color(double r, double g, double b, double a) = 0;
  virtual void begin(ScenePrimitive primitive) = 0;
  virtual void normal(const SceneVertex& n) = 0;
  virtual void vertex(const SceneVertex& v) = 0;
  virtual void end() = 0;

  // The placement matrix, as OpenGL's model-view stack (angles in degrees).
  virtual void pushMatrix() = 0;
  virtual void popMatrix() = 0;
  virtual void translate(double x, double y, double z) = 0;
  virtual void rotate(double degrees, double x, double y, double z) = 0;
  virtual void scale(double x, double y, double z) = 0;

  // Groups nest: geometry belongs to the innermost open group.
  virtual void beginGroup(const SceneGroup& group) = 0;
  virtual void endGroup() = 0;

  // Geometry between these calls is one drawing of a shared model (key names
  // it, the same for every part drawn with it) under the placement in force.
  // A sink may keep the model once and only the placement of each drawing;
  // the others ignore the marks. Drawings of a model do not nest.
  virtual void beginInstance(const void* key) { (void)key; }
  virtual void endInstance() {}

  // Selection name around the following geometry, for picking.
  virtual void pushName(unsigned int name) = 0;
  virtual void popName() = 0;
  // The highlight light that marks the selected element.
  virtual void highlight(bool on) = 0;
};

// Marks one drawing of a shared model on a sink for the lifetime of the
// object.
class InstanceScope {
 public:
  InstanceScope(GeometrySink& sink, const void* key) : sink_(sink) { sink_.beginInstance(key); }
  ~InstanceScope() { sink_.endInstance(); }
  InstanceScope(const InstanceScope&) = delete;
  InstanceScope& operator=(const InstanceScope&) = delete;

 private:
  GeometrySink& sink_;
};

// Opens a group on a sink for the lifetime of the object.
class GroupScope {
 public:
  GroupScope(GeometrySink& sink, const SceneGroup& group) : sink_(sink) { sink_.beginGroup(group); }
  ~GroupScope() { sink_.endGroup(); }
  GroupScope(const GroupScope&) = delete;
  GroupScope& operator=(const GroupScope&) = delete;

 private:
  GeometrySink& sink_;
};
