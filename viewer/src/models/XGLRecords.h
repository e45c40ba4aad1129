// The records of one XGL model. Every record owns the entries of its lists.
#pragma once

#include "xml/ResizeableArray.h"

// Ids and references that a file does not give.
constexpr int XGLNoId = -1;

struct XGLVector {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  int Id = XGLNoId;
};

struct XGLFace {
  int PointRef[3] = {XGLNoId, XGLNoId, XGLNoId};
  int NormalRef[3] = {-1, -1, -1};
  int MaterialRef = XGLNoId;
};

struct XGLMaterial {
  int Id = XGLNoId;
  // Without AMB or DIFF a material has OpenGL's default material colours.
  double Ambient[3] = {0.2, 0.2, 0.2};
  double Diffuse[3] = {0.8, 0.8, 0.8};
  double Alpha = 1.0;
};

struct XGLMesh {
  XGLMesh() = default;
  ~XGLMesh();
  XGLMesh(const XGLMesh&) = delete;
  XGLMesh& operator=(const XGLMesh&) = delete;

  ResizeableArray<XGLVector*> Points;
  ResizeableArray<XGLVector*> Normals;
  ResizeableArray<XGLFace*> Faces;
  ResizeableArray<XGLMaterial*> Materials;
  int Id = XGLNoId;
};

struct XGLObject {
  int MeshRef = XGLNoId;
  double Position[3] = {0.0, 0.0, 0.0};
};

struct XGLText {
  char Text[256] = {0};
  double Location[3] = {0.0, 0.0, 0.0};
  double Rotation[3] = {0.0, 0.0, 0.0};
  // A label without SIZE is drawn at its natural size, without COLOR in white.
  double Size[3] = {1.0, 1.0, 1.0};
  double Color[3] = {1.0, 1.0, 1.0};
};

// Deletes every entry of list and frees its storage.
template <typename T>
void deleteAll(ResizeableArray<T*>& list) {
  for (T* entry : list) delete entry;
  list.release();
}
