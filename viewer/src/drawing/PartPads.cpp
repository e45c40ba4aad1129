/*
 * Builds, once per board, triangulated copper sheets for every part's pads on the front and back
 * outer copper, and draws one part's sheets. padSheets merges each part's pad copper per side and
 * triangulates it. boardPadSheets keeps the result in the board's extras behind an atomic shared
 * pointer, so callers racing on first use all end up with the same copy. drawPartPads reads that
 * cache only for boards drawn from their look.
 */
#include "drawing/PartPads.h"

#include <atomic>
#include <memory>

#include "board/BoardExtras.h"
#include "board/CXMLBoard.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "drawing/LookDrawing.h"
#include "drawing/LookTriangles.h"
#include "drawing/Sheets.h"
#include "look/Areas.h"
#include "look/Outlines.h"

// Each part's pads, triangulated, on the front and the back copper.
struct PartPadSheets {
  std::vector<SheetTriangles> Front, Back;
};

namespace {

PartPadSheets padSheets(const pcb::Board& board) {
  PartPadSheets sheets;
  sheets.Front.resize(board.Parts.size());
  sheets.Back.resize(board.Parts.size());
  for (size_t i = 0; i < board.Parts.size(); ++i) {
    const pcb::Part& part = board.Parts[i];
    look::AreaBuilder front, back;
    for (const pcb::Pad& pad : part.Pads) {
      const look::Frame frame = look::padFrame(pad, part);
      if (pad.Layers & pcb::layerBit(pcb::FrontCopper)) look::addPadCopper(front, pad, frame);
      if (pad.Layers & pcb::layerBit(pcb::BackCopper)) look::addPadCopper(back, pad, frame);
    }
    // A side with no pads keeps an empty sheet, which drawing skips.
    if (!front.empty()) sheets.Front[i] = triangulatePolygons(look::toPolygons(front.build()));
    if (!back.empty()) sheets.Back[i] = triangulatePolygons(look::toPolygons(back.build()));
  }
  return sheets;
}

// The sheets of the board, made on first use and kept with its extras.
const PartPadSheets& boardPadSheets(const BoardExtras& extras, const pcb::Board& board) {
  std::shared_ptr<const PartPadSheets> kept = std::atomic_load(&extras.PadSheets);
  if (!kept) {
    std::shared_ptr<const PartPadSheets> mine = std::make_shared<PartPadSheets>(padSheets(board));
    std::shared_ptr<const PartPadSheets> none;
    // On failure the exchange writes the pointer already stored into none, so a losing caller
    // drops its own build and uses the winner's.
    kept = std::atomic_compare_exchange_strong(&extras.PadSheets, &none, mine) ? mine : none;
  }
  return *kept;
}

}  // namespace

void drawPartPads(const DrawContext& context, const CXMLBoard& board, unsigned int index) {
  if (!drawnFromLook(board)) return;
  const PartPadSheets& sheets = boardPadSheets(*board.Extras, *board.Model);
  // An index past the board's parts draws nothing.
  if (index >= sheets.Front.size()) return;
  // On the silkscreen's height, the topmost sheet of each side.
  const double lift = 1.2 * kCopperThickness;
  if (!sheets.Front[index].empty()) drawSheet(context, sheets.Front[index], context.depths.layerZ(1) + lift, false);
  if (!sheets.Back[index].empty()) drawSheet(context, sheets.Back[index], context.depths.layerZ(16) - lift, true);
}
