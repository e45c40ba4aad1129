#pragma once
// What a piece of scene drawing writes to and under which settings: the sink
// that takes the geometry, the render settings that shape it and the display
// lists it may replay. Every drawing call is handed one, so two drawings (a
// frame and a mesh for an export, two boards on two threads) never share a
// "current" sink or cache.

class GeometrySink;
class RenderCache;
struct RenderSettings;

struct SceneContext {
  SceneContext(GeometrySink& sink, const RenderSettings& settings, RenderCache* cache = nullptr)
      : sink(sink), settings(settings), cache(cache) {}

  GeometrySink& sink;
  const RenderSettings& settings;
  RenderCache* cache;  // none: everything is drawn directly
};
