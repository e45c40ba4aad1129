#pragma once
// The bar the window shows at its foot while the shown board's models are
// read in the background: "Loading models 37/120", filled to the part read.

#include <cstddef>
#include <string>

class BoardDocument;
class ProgressBar;

// "Loading models 37/120"; "Loading models" before the files are counted.
std::string modelProgressCaption(size_t done, size_t total);

class ModelProgressView {
 public:
  ModelProgressView() = default;
  ~ModelProgressView();
  ModelProgressView(const ModelProgressView&) = delete;
  ModelProgressView& operator=(const ModelProgressView&) = delete;

  // Shows the bar while document reads models, placed for a window of
  // width by height pixels, and removes it when the read has ended.
  void update(const BoardDocument& document, int width, int height);
  ProgressBar* bar() const { return Bar; }

 private:
  ProgressBar* Bar = nullptr;  // on the toolkit's screen while shown
};
