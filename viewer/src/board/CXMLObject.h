// CXMLObject: base of every object of a board's object tree.
#pragma once

class CXMLWorld;

class CXMLObject {
 public:
  // Parent is the object that was current when this one was created; the
  // world is copied from it. Only the world itself is made without a parent.
  explicit CXMLObject(CXMLObject* parent)
      : Parent(parent), World(parent ? parent->World : nullptr) {}
  virtual ~CXMLObject() = default;
  CXMLObject(const CXMLObject&) = delete;
  CXMLObject& operator=(const CXMLObject&) = delete;

  CXMLObject* Parent;
  CXMLWorld* World;
};
