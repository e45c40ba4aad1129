#pragma once
// The component models of one loaded board: found by package name in the
// board's asset folders, read from their XGL files on first use, remembered
// when missing (the "unknown" model stands in for them), plus the "font"
// model whose objects are the glyphs that model labels are written with.
// Plain data: reading needs no GL context, drawing is the scene's.

#include "models/AssetFolders.h"
#include "xml/ResizeableArray.h"

class XGLModel;

// Number of glyphs a font provides: object k of the font model is the glyph
// of character code (k + 28) mod 256.
constexpr int kGlyphSlots = 256;

// Glyph slot of a character.
inline int glyphSlot(char c) { return static_cast<unsigned char>(c - 28); }

class ModelLibrary {
 public:
  // Reads "font.xgl" from the first of folders that holds it.
  explicit ModelLibrary(AssetFolders folders = AssetFolders());
  // Releases the models and the remembered names.
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  // The model of packageName ("/" read as "_"), read on first use. A name
  // whose file is missing gives the "unknown" model, from the first time on;
  // none when that is missing too.
  XGLModel* modelFor(const char* packageName);

  // The loaded model called name, or none.
  XGLModel* find(const char* name) const;
  // True when name's model file was missing.
  bool failed(const char* name) const;

  const AssetFolders& folders() const { return Folders; }

  ResizeableArray<XGLModel*> Models;  // loaded models, in loading order (owned)
  ResizeableArray<char*> Failed;      // names whose file did not open (owned copies)
  XGLModel* Font = nullptr;           // the "font" model, or none

 private:
  AssetFolders Folders;
};

// The name a package's model is looked up and read under: every "/" becomes
// "_". out holds at least 256 bytes; longer names are cut to 255.
void modelLookupName(const char* packageName, char* out);

// The name of the stand-in model.
extern const char kUnknownModelName[];
