#include "board/PartModelReading.h"

#include <map>
#include <utility>

#include "kicad/KicadModelEntries.h"

PartModels readPartModels(const pcb::Board& board, const kicad::ModelSearch& search, const kicad::ReadWatch& watch) {
  PartModels out;
  kicad::ModelFiles files(search.CacheFolder);
  // The first file of every entry first, read side by side; the placing
  // below finds them read (and reads on only where one fails).
  std::vector<std::string> wanted;
  for (const pcb::Part& footprint : board.Parts)
    for (const pcb::ModelEntry& entry : footprint.Models)
      if (!entry.Hidden && !entry.Path.empty()) {
        const std::vector<std::string> existing = kicad::existingModelFiles(entry.Path, search);
        if (!existing.empty()) wanted.push_back(existing.front());
      }
  files.readAll(wanted, watch);
  if (watch.cancelled()) return out;

  std::map<std::string, kicad::ModelProblem> missing;  // one an entry as written
  out.Models.assign(board.Parts.size(), {});
  for (size_t i = 0; i < board.Parts.size(); ++i) {
    if (watch.cancelled()) return PartModels();
    const pcb::Part& footprint = board.Parts[i];
    for (const pcb::ModelEntry& entry : footprint.Models) {
      if (entry.Hidden || entry.Path.empty()) continue;
      kicad::LoadedModel loaded =
          kicad::loadModelEntry(entry.Path, search, files, &footprint.EmbeddedFiles, &board.EmbeddedFiles);
      if (!loaded.Model) {
        missing.emplace(entry.Path, std::move(loaded.Problem));
        continue;
      }
      PartModel placed;
      placed.Mesh = loaded.Model;
      const pcb::Vector3d* from[3] = {&entry.Offset, &entry.Scale, &entry.Rotate};
      double* to[3] = {placed.Offset, placed.Scale, placed.Rotate};
      for (int k = 0; k < 3; ++k) to[k][0] = from[k]->X, to[k][1] = from[k]->Y, to[k][2] = from[k]->Z;
      out.Models[i].push_back(std::move(placed));
    }
  }
  for (auto& item : missing) out.Missing.push_back(std::move(item.second));
  out.Complete = true;
  return out;
}

void attachPartModels(PartModels&& models, BoardExtras& extras) {
  extras.Models = std::move(models.Models);
  extras.MissingModels = std::move(models.Missing);
  extras.ModelsPending = false;
}
