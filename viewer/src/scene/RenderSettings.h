#pragma once
// The process-wide display settings: how the board scene is drawn and lit.
// The viewer window sets the defaults and its dialogs change the fields; the
// frame reads the light fields and the scene drawing reads the rest. It lives
// with the scene so that the scene never depends on the viewer's window.

struct RenderSettings {
  // Drawing style: 0 vertices, 1 wireframe, 2 color wireframe, 3 flat shaded,
  // 4 gouraud shaded. Cached geometry is rebuilt when built under another mode.
  int renderMode = 4;
  float boardAlpha = 1.0f;                       // alpha of the board body's colour
  bool lights = true;                            // lighting enabled for the scene
  double lightPosition[3] = {0.5, 0.5, 1.0};     // main light shines along (x, y, z) - 0.5
  bool track = true;                             // main light fixed to the viewer (on) or the board

  // Parts of the scene that may be left out (the headless render's --hide).
  bool showModels = true;     // every component model (and its labels)
  bool showLabels = true;     // texts written on the models
  bool showSmdModels = true;  // models of elements with SMD lands and no pads
  bool showThtModels = true;  // models of elements with through-hole pads
  bool showDnpModels = true;  // models of parts marked "do not populate"
  bool showMask = true;       // the solder mask of a board drawn as its maker holds it
  bool showSilkscreen = true; // its silkscreen
  bool showTexts = true;      // its texts, on silkscreen and copper

  // Flags derived from renderMode (see applyRenderMode).
  bool useColors = true;      // false: every scene colour becomes black, alpha kept
  bool drawEdges = false;     // triangles become their three edges
  bool drawVertices = false;  // triangles become their three corner points
  bool flatShading = false;   // model vertex normals ignored, face normals used

  // Restores every field to its default (mode 4 and its flags).
  void setDefaults();

  // Sets renderMode and the four derived flags from the mode table. A mode
  // outside 0-4 changes nothing and gives false.
  bool applyRenderMode(int mode);
};

// Number of render modes and their captions, in mode order.
constexpr int kRenderModeCount = 5;
extern const char* const kRenderModeCaptions[kRenderModeCount];

// The one record the whole program reads.
extern RenderSettings renderSettings;
