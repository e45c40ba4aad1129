#pragma once
// A KiCad board's part models read on a thread of their own while the board
// is shown without them. The thread works on the board's plain data, shared
// read-only, and never on the shown board's objects: the owner takes the
// models once they are read and attaches them on its own thread. A loader
// belongs to one board; a board replaced cancels its loader, whose models
// then go nowhere.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "board/PartModelReading.h"
#include "kicad/KicadModelSearch.h"
#include "pcb/Board.h"

class ModelLoader {
 public:
  // Starts reading the models of board, looked for through search.
  ModelLoader(std::shared_ptr<const pcb::Board> board, std::shared_ptr<const kicad::ModelSearch> search);
  // Cancels the read and waits for the thread (at most the file it is in).
  ~ModelLoader();
  ModelLoader(const ModelLoader&) = delete;
  ModelLoader& operator=(const ModelLoader&) = delete;

  // No further file is started; the models read so far are dropped.
  void cancel();
  bool cancelled() const { return Cancel.load(); }
  // The thread has ended: every model read, or the read cancelled.
  bool finished() const { return Finished.load(); }
  // Waits at most ms milliseconds for the end; true when it has come.
  bool wait(int ms);
  // Files read so far, of those to read (0 of 0 until the count is known).
  size_t done() const { return Done.load(); }
  size_t total() const { return Total.load(); }

  // The board whose models are read.
  const pcb::Board* board() const { return Board.get(); }

  // The models, once finished and not cancelled, handed over once: every
  // later call (and any call before) gives an incomplete, empty result.
  PartModels take();

 private:
  void run();

  std::shared_ptr<const pcb::Board> Board;
  std::shared_ptr<const kicad::ModelSearch> Search;
  std::atomic<bool> Cancel{false};
  std::atomic<bool> Finished{false};
  std::atomic<size_t> Done{0};
  std::atomic<size_t> Total{0};
  std::mutex Lock;  // guards Result and the wait
  std::condition_variable Ended;
  PartModels Result;
  std::thread Worker;  // started last, once every member it uses exists
};
