#include "board/CXMLWorld.h"

CXMLWorld::~CXMLWorld() {
  delete Board;
  for (CXMLObject* object : Replaced) delete object;
  Replaced.release();
  delete Library;
}

void CXMLWorld::retire(CXMLObject* replaced) {
  if (replaced) Replaced.append(replaced);
}
