#include "kicad/KicadModelEntries.h"

#include <cstdint>

#include "kicad/KicadEmbeddedFiles.h"
#include "step/StepModel.h"

namespace kicad {

using namespace pcb;

namespace {

LoadedModel problem(const std::string& entry, ModelProblem::Kind kind, std::string reason) {
  LoadedModel out;
  out.Problem.Type = kind;
  out.Problem.Entry = entry;
  out.Problem.Reason = std::move(reason);
  return out;
}

LoadedModel fromEntry(const std::string& entry, const ModelFiles::Entry& read) {
  if (read.Model) {
    LoadedModel out;
    out.Model = read.Model;
    return out;
  }
  return problem(entry, read.Refused ? ModelProblem::Refused : ModelProblem::Unreadable, read.Error);
}

LoadedModel embedded(const std::string& entry, ModelFiles& files, const std::vector<EmbeddedFile>* footprintFiles,
                     const std::vector<EmbeddedFile>* boardFiles) {
  const std::string name = entry.substr(std::string(EmbeddedPrefix).size());
  const EmbeddedFile* file = findEmbeddedFile(name, footprintFiles, boardFiles);
  if (!file) return problem(entry, ModelProblem::NotFound, "the board embeds no file named " + name);
  // Files of one name may differ between a footprint and the board: each is kept apart.
  const std::string key = std::string(EmbeddedPrefix) + name + "@" +
                          std::to_string(reinterpret_cast<uintptr_t>(file));
  if (const ModelFiles::Entry* read = files.cached(key)) return fromEntry(entry, *read);
  // The IGES reader takes only files on disk.
  if (step::formatOfName(name) == step::Format::Iges)
    return fromEntry(entry, files.failed(key, "embedded " + name + ": embedded IGES files are not read", true));
  const DecodedFile decoded = decodeEmbeddedFile(*file);
  if (!decoded.Ok) return fromEntry(entry, files.failed(key, "embedded " + name + ": " + decoded.Message, decoded.Refused));
  return fromEntry(entry, files.fromBytes(key, "embedded " + name, decoded.Bytes));
}

}  // namespace

const char* problemKindName(ModelProblem::Kind kind) {
  switch (kind) {
    case ModelProblem::NotFound: return "not found";
    case ModelProblem::Unreadable: return "unreadable";
    case ModelProblem::Refused: return "refused";
  }
  return "";
}

LoadedModel loadModelEntry(const std::string& entry, const ModelSearch& search, ModelFiles& files,
                           const std::vector<EmbeddedFile>* footprintFiles,
                           const std::vector<EmbeddedFile>* boardFiles) {
  if (entry.compare(0, std::string(EmbeddedPrefix).size(), EmbeddedPrefix) == 0)
    return embedded(entry, files, footprintFiles, boardFiles);
  const std::vector<std::string> existing = existingModelFiles(entry, search);
  if (existing.empty()) {
    const size_t places = modelFileCandidates(entry, search).size();
    if (places) return problem(entry, ModelProblem::NotFound, "no such file in " + std::to_string(places) + (places == 1 ? " place" : " places"));
    const size_t close = entry.find_first_of("})");
    return problem(entry, ModelProblem::NotFound,
                   entry[0] == '$' && close != std::string::npos ? "the path variable " + entry.substr(2, close - 2) + " is not set"
                                                                 : "nowhere to look for it");
  }
  LoadedModel first;
  for (size_t i = 0; i < existing.size(); ++i) {
    LoadedModel loaded = fromEntry(entry, files.get(existing[i]));
    if (loaded.Model) return loaded;
    if (i == 0) first = std::move(loaded);
  }
  return first;
}

}  // namespace kicad
