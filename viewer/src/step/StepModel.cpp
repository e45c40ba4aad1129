#include "step/StepModel.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TDocStd_Document.hxx>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <sstream>

#include "step/DocumentMeshes.h"
#include "step/OcctSession.h"
#include "vrml/Gzip.h"
#include "vrml/ParseError.h"

namespace step {

namespace {

// A .stpz may unpack to at most this much.
constexpr size_t MaxUnpackedBytes = size_t(1) << 30;

std::string lowerExtension(std::string_view fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string();
  std::string extension(fileName.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Runs a reader's steps, turning OpenCASCADE's exceptions into a reason.
template <typename Steps>
Result<vrml::Model> guarded(Steps steps) {
  std::string why;
  try {
    vrml::Model model;
    if (steps(model, why)) return model;
  } catch (const Standard_Failure& failure) {
    const char* text = failure.GetMessageString();
    why = std::string("OpenCASCADE failed: ") + failure.DynamicType()->Name() +
          (text && *text ? std::string(": ") + text : std::string());
  } catch (const std::exception& failure) {
    why = std::string("OpenCASCADE failed: ") + failure.what();
  } catch (...) {
    why = "OpenCASCADE failed";
  }
  return Status::failure(why.empty() ? "the model could not be read" : why);
}

// The readers live, parse and transfer under the translators' lock, from
// construction to destruction.
bool transferStep(std::istream& stream, Handle(TDocStd_Document)& document, std::string& why) {
  std::lock_guard<std::mutex> lock(translatorLock());
  STEPCAFControl_Reader reader;
  reader.SetColorMode(true);
  reader.SetNameMode(false);
  reader.SetLayerMode(false);
  reader.SetPropsMode(false);
  reader.SetGDTMode(false);
  reader.SetMatMode(false);
  reader.SetViewMode(false);
  if (reader.ChangeReader().ReadStream("model.step", stream) != IFSelect_RetDone) {
    why = "the STEP data could not be parsed";
    return false;
  }
  if (!reader.Transfer(document)) {
    why = "the STEP file holds no shape that could be transferred";
    return false;
  }
  return true;
}

bool transferIges(const std::string& fileName, Handle(TDocStd_Document)& document, std::string& why) {
  std::lock_guard<std::mutex> lock(translatorLock());
  IGESCAFControl_Reader reader;
  reader.SetColorMode(true);
  reader.SetNameMode(false);
  reader.SetLayerMode(false);
  if (reader.ReadFile(fileName.c_str()) != IFSelect_RetDone) {
    why = "the IGES data could not be parsed";
    return false;
  }
  if (!reader.Transfer(document)) {
    why = "the IGES file holds no shape that could be transferred";
    return false;
  }
  return true;
}

}  // namespace

double Triangulation::deflectionFor(double diagonal) const {
  const double wanted = std::isfinite(diagonal) ? diagonal * RelativeDeflection : MaxDeflection;
  return std::clamp(wanted, MinDeflection, MaxDeflection);
}

std::string Triangulation::describe() const {
  char text[160];
  std::snprintf(text, sizeof text, "rel=%.17g min=%.17g max=%.17g ang=%.17g vmax=%zu", RelativeDeflection,
                MinDeflection, MaxDeflection, AngularDeflection, MaxVertices);
  return text;
}

Format formatOfName(std::string_view fileName) {
  const std::string extension = lowerExtension(fileName);
  if (extension == "step" || extension == "stp" || extension == "stpz") return Format::Step;
  if (extension == "iges" || extension == "igs") return Format::Iges;
  return Format::Unknown;
}

bool looksLikeStep(std::string_view bytes) {
  size_t start = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start]))) ++start;
  return bytes.substr(start, 12) == "ISO-10303-21";
}

Result<vrml::Model> readStep(std::string_view bytes, const Triangulation& settings) {
  std::string unpacked;
  if (vrml::isGzip(bytes)) {
    try {
      unpacked = vrml::inflateGzip(bytes, MaxUnpackedBytes);
    } catch (const vrml::ParseError& error) {
      return Status::failure(std::string("cannot unpack: ") + error.what());
    }
    bytes = unpacked;
  }
  if (!looksLikeStep(bytes)) return Status::failure("not a STEP file (no ISO-10303-21 header)");
  return guarded([&](vrml::Model& model, std::string& why) {
    XdeDocument document;
    std::istringstream stream{std::string(bytes)};
    if (!transferStep(stream, document.get(), why)) return false;
    return meshDocument(document.get(), settings, model, why);
  });
}

Result<vrml::Model> readIges(const std::string& fileName, const Triangulation& settings) {
  return guarded([&](vrml::Model& model, std::string& why) {
    XdeDocument document;
    if (!transferIges(fileName, document.get(), why)) return false;
    return meshDocument(document.get(), settings, model, why);
  });
}

}  // namespace step
