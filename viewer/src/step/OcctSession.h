#pragma once
// What every OpenCASCADE reader shares in this process, set up once: the
// messenger silenced (the readers would print their traces on stdout) and the
// STEP and IGES translators registered before any reader thread starts
// (their registration writes global tables without a lock). Documents are
// made and closed through the one XDE application under a lock; each reader
// works in a document of its own.

#include <Standard_Handle.hxx>

class TDocStd_Document;

namespace step {

// Safe to call from any thread, any number of times.
void prepareOcct();

// A new, empty XDE document, closed when this goes away.
class XdeDocument {
 public:
  XdeDocument();
  ~XdeDocument();
  XdeDocument(const XdeDocument&) = delete;
  XdeDocument& operator=(const XdeDocument&) = delete;
  Handle(TDocStd_Document)& get() { return Document; }

 private:
  Handle(TDocStd_Document) Document;
};

}  // namespace step
