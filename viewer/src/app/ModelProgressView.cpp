#include "app/ModelProgressView.h"

#include <algorithm>

#include "drawing/BoardDocument.h"
#include "zintulib.h"

std::string modelProgressCaption(size_t done, size_t total) {
  if (total == 0) return "Loading models";
  return "Loading models " + std::to_string(done) + "/" + std::to_string(total);
}

// The bar is a child of the toolkit's screen, which deletes it with itself.
ModelProgressView::~ModelProgressView() = default;

void ModelProgressView::update(const BoardDocument& document, int width, int height) {
  if (!document.loadingModels()) {
    delete Bar;
    Bar = nullptr;
    return;
  }
  if (!Bar) {
    if (!screen) return;
    Bar = new ProgressBar(screen, 0, 0, 1, 1);
  }
  // Centred at the foot of the window, 60 % of its width (at most 480 pixels).
  const int barWidth = std::min(480, width * 3 / 5);
  const int left = (width - barWidth) / 2;
  Bar->place(left, height - 44, left + barWidth - 1, height - 25);
  const size_t done = document.modelsRead(), total = document.modelsToRead();
  Bar->setProgress(static_cast<long>(done), static_cast<long>(total));
  Bar->setCaption(modelProgressCaption(done, total).c_str());
}
