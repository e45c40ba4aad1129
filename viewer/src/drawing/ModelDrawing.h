#pragma once
// Drawing of component models through the context's sink: each model's
// geometry (kept in a display list of the context's cache), its labels glyph
// by glyph from the font, and the model of a package taken from a library.

struct DrawContext;
class ModelLibrary;
class XGLModel;

// Draws the model's geometry and its labels, with "NAME" and "VALUE" texts
// replaced by the element's name and value; the glyphs are objects of font
// (no labels without one).
void drawModel(const DrawContext& context, const XGLModel& model, const char* elementName, const char* elementValue,
               const XGLModel* font);

// Draws the meshes that object index of the model's Objects places, face by
// face.
void drawModelObject(const DrawContext& context, const XGLModel& model, int index);

// Draws the model of packageName from library, read on first use; a missing
// model draws the stand-in, without the element's name and value.
void drawLibraryModel(const DrawContext& context, ModelLibrary& library, const char* packageName,
                      const char* elementName, const char* elementValue);

// The same two drawn on OpenGL with the window's settings (see
// WindowContext.h), without display lists.
void drawModelObject(const XGLModel& model, int index);
void drawLibraryModel(ModelLibrary& library, const char* packageName, const char* elementName,
                      const char* elementValue);
