#include "models/XGLRecords.h"

XGLMesh::~XGLMesh() {
  deleteAll(Points);
  deleteAll(Normals);
  deleteAll(Faces);
  deleteAll(Materials);
}
