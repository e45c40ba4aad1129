#pragma once
// What every OpenCASCADE reader shares in this process, set up once: the
// messenger silenced (the readers would print their traces on stdout) and the
// STEP and IGES translators registered before any reader thread starts
// (their registration writes global tables without a lock). Documents are
// made and closed through the one XDE application under a lock; each reader
// works in a document of its own.

#include <Standard_Handle.hxx>

#include <mutex>

class TDocStd_Document;

namespace step {

// Safe to call from any thread, any number of times.
void prepareOcct();

// Held while a STEP or IGES file is parsed and transferred into its document.
// OpenCASCADE 7.6's translators share mutable state between readers (their
// libraries' recognition cache, flags of the read actor), which loses memory
// or crashes when two run at once; triangulating documents needs no lock.
std::mutex& translatorLock();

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
