#pragma once
// The component models of one loaded board: found by package name, loaded
// from their XGL files on first use, remembered when missing (the "unknown"
// model stands in for them), plus the "font" model whose objects are the
// glyphs that model labels are written with.

#include "xml/ResizeableArray.h"

class DrawingCache;
class XGLModel;

// Display lists of the glyphs, shared by every library: slot k draws object k
// of the latest font model, the glyph of character code (k + 28) mod 256.
// 0 while a slot is unset (calling list 0 draws nothing).
constexpr int kGlyphSlots = 256;
extern unsigned int glyphLists[kGlyphSlots];

// Glyph slot of a character.
inline int glyphSlot(char c) { return static_cast<unsigned char>(c - 28); }

class ModelLibrary {
 public:
  // Loads "font.xgl" from the current directory and compiles one glyph list
  // per font object (the first 256), under the render flags in force. Each
  // slot it fills releases the list a previous font left there.
  ModelLibrary();
  // Releases the scene cache, the models, their display lists and the
  // remembered names. The glyph lists stay for the labels drawn next.
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  // Draws the model of packageName ("/" read as "_") with the element's name
  // and value for its labels, loading it on first use. A name whose file is
  // missing draws the "unknown" model, from the first time on.
  void draw(const char* packageName, const char* elementName, const char* elementValue);

  // The loaded model called name, or none.
  XGLModel* find(const char* name) const;
  // True when name's model file was missing.
  bool failed(const char* name) const;

  ResizeableArray<XGLModel*> Models;  // loaded models, in loading order (owned)
  ResizeableArray<char*> Failed;      // names whose file did not open (owned copies)
  XGLModel* Font = nullptr;           // the "font" model, or none
  // Display lists the board scene keeps for this board (owned), or none.
  DrawingCache* SceneCache = nullptr;
};

// The name a package's model is looked up and read under: every "/" becomes
// "_". out holds at least 256 bytes; longer names are cut to 255.
void modelLookupName(const char* packageName, char* out);
