/*
 * Draws XGL component models through a DrawContext's sink. drawModel draws the model's objects
 * inside an instance scope and a display list keyed by the model. It then draws each text label
 * glyph by glyph, each glyph an object of the font cached under its slot. drawModelObject draws
 * the meshes whose Id matches the object's MeshRef, face by face, sharing one ColourRun so a
 * colour repeated between faces is set once. The overloads without a context run the same code
 * through onWindow.
 */
#include "drawing/ModelDrawing.h"

#include <cstring>

#include "drawing/DrawContext.h"
#include "drawing/WindowContext.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"
#include "scene/ColourRun.h"
#include "scene/GeometrySink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

// Model coordinates (after the object's position is added) are divided by this to give scene
// units.
constexpr double kModelUnit = units::kMmPerSceneUnit;          // model units per scene unit
constexpr double kGlyphAdvance = 0.008;       // glyph spacing at size 1
constexpr double kRadiansToDegrees = 360.0 / (2 * 3.14159265358979323846);

// The entry at position ref of list when it exists and carries that id.
const XGLVector* resolve(const ResizeableArray<XGLVector*>& list, int ref) {
  // A ref that is negative or past the end gives nullptr. The entry must also carry ref as its Id:
  // with three entries, ref 5 fails, and an entry at 2 whose Id is 7 fails too.
  if (ref < 0 || static_cast<uint32_t>(ref) >= list.count()) return nullptr;
  const XGLVector* v = list.get(static_cast<uint32_t>(ref));
  return v->Id == ref ? v : nullptr;
}

void drawFace(const SceneContext& context, const XGLMesh& mesh, const XGLFace& face, const double* position, ColourRun& colour) {
  const XGLMaterial* material = nullptr;
  // The loop does not stop at a match, so the last material with the face's id wins. With none,
  // the colour in force stays.
  for (const XGLMaterial* m : mesh.Materials)
    if (m->Id == face.MaterialRef) material = m;
  if (material) colour.set(material->Diffuse[0], material->Diffuse[1], material->Diffuse[2], material->Alpha);

  // A corner that cannot be resolved leaves the face out.
  SceneVertex corners[3];
  for (int k = 0; k < 3; ++k) {
    const XGLVector* p = resolve(mesh.Points, face.PointRef[k]);
    if (!p) return;
    corners[k] = {(position[0] + p->X) / kModelUnit, (position[1] + p->Y) / kModelUnit,
                  (position[2] + p->Z) / kModelUnit};
  }
  // Vertex normals when all three resolve, else face normals.
  SceneVertex normals[3];
  bool haveNormals = true;
  for (int k = 0; k < 3 && haveNormals; ++k) {
    // A negative or unresolved normal ref ends the loop, and drawTriangle then gets no normals at
    // all, even if some did resolve.
    const XGLVector* n = face.NormalRef[k] >= 0 ? resolve(mesh.Normals, face.NormalRef[k]) : nullptr;
    if (n)
      normals[k] = {n->X, n->Y, n->Z};
    else
      haveNormals = false;
  }
  drawTriangle(context, corners, haveNormals ? normals : nullptr);
}

const char* labelString(const char* text, const char* elementName, const char* elementValue) {
  // Only exact "NAME" and "VALUE" are replaced; a null name or value gives an empty label, and any
  // other text is drawn as written.
  if (std::strcmp(text, "NAME") == 0) return elementName ? elementName : "";
  if (std::strcmp(text, "VALUE") == 0) return elementValue ? elementValue : "";
  return text;
}

}  // namespace

void drawModel(const DrawContext& context, const XGLModel& model, const char* elementName, const char* elementValue,
               const XGLModel* font) {
  GeometrySink& sink = context.sink;
  {
    InstanceScope instance(sink, &model);
    drawCached(context, &model, RenderPart::Model, 0, [&] {
      for (uint32_t i = 0; i < model.Objects.count(); ++i) drawModelObject(context, model, static_cast<int>(i));
    });
  }

  for (const XGLText* text : model.Texts) {
    // The setting is the same for every text, so when it is off no label is drawn at all.
    if (!context.settings.showLabels) break;
    const char* s = labelString(text->Text, elementName, elementValue);
    GroupScope group(sink, {SceneGroupKind::Label, 0, -1, elementName ? elementName : "", s});
    sink.pushMatrix();
    sink.translate(text->Location[0] / kModelUnit, text->Location[1] / kModelUnit, text->Location[2] / kModelUnit);
    sink.scale(text->Size[0], text->Size[1], text->Size[2]);
    sink.rotate(text->Rotation[0] * kRadiansToDegrees, 1, 0, 0);
    sink.rotate(text->Rotation[1] * kRadiansToDegrees, 0, 1, 0);
    sink.rotate(text->Rotation[2] * kRadiansToDegrees, 0, 0, 1);
    // The turns go about x, then y, then z, each from radians to degrees. The half-turn about z
    // then flips the label.
    sink.rotate(180, 0, 0, 1);
    sceneColor(context, text->Color[0], text->Color[1], text->Color[2], 1);
    for (; *s != '\0'; ++s) {
      // The advance comes before each glyph and is taken even without a font.
      sink.translate(-kGlyphAdvance, 0, 0);
      if (!font) continue;
      const int slot = glyphSlot(*s);
      drawCached(context, font, RenderPart::Glyph, slot, [&] { drawModelObject(context, *font, slot); }, true);
    }
    sink.popMatrix();
  }
}

void drawModelObject(const DrawContext& context, const XGLModel& model, int index) {
  // An index out of range draws nothing.
  if (index < 0 || static_cast<uint32_t>(index) >= model.Objects.count()) return;
  const XGLObject& object = *model.Objects.get(static_cast<uint32_t>(index));
  // One run serves every mesh of the object, so a colour is set again only when it changes between
  // faces.
  ColourRun colour(context);  // repeated material colours are left out
  for (const XGLMesh* mesh : model.Meshes) {
    // Every mesh whose Id matches is drawn, not only the first.
    if (mesh->Id != object.MeshRef) continue;
    for (const XGLFace* face : mesh->Faces) drawFace(context, *mesh, *face, object.Position, colour);
  }
}

void drawLibraryModel(const DrawContext& context, ModelLibrary& library, const char* packageName,
                      const char* elementName, const char* elementValue) {
  const XGLModel* model = library.modelFor(packageName);
  if (!model) return;
  char name[256];
  modelLookupName(packageName, name);
  // When the returned model's Name differs from the lookup name, the library gave another model.
  // Its NAME and VALUE labels then draw as empty strings.
  const bool standIn = std::strcmp(model->Name, name) != 0;
  drawModel(context, *model, standIn ? nullptr : elementName, standIn ? nullptr : elementValue, library.Font);
}

void drawModelObject(const XGLModel& model, int index) {
  // The same drawing, on the context that onWindow provides.
  onWindow(nullptr, [&](const DrawContext& context) { drawModelObject(context, model, index); });
}

void drawLibraryModel(ModelLibrary& library, const char* packageName, const char* elementName,
                      const char* elementValue) {
  onWindow(nullptr, [&](const DrawContext& context) {
    drawLibraryModel(context, library, packageName, elementName, elementValue);
  });
}
