/*
 * Runs readPartModels on a worker thread started in the constructor. Progress is published through
 * atomics, and the result is published under Lock. The destructor cancels and joins the thread,
 * while take hands the result over at most once after the thread has finished.
 */
#include "loading/ModelLoader.h"

#include <chrono>
#include <exception>
#include <utility>

ModelLoader::ModelLoader(std::shared_ptr<const pcb::Board> board, std::shared_ptr<const kicad::ModelSearch> search)
    : Board(std::move(board)), Search(std::move(search)) {
  Worker = std::thread([this] { run(); });
}

ModelLoader::~ModelLoader() {
  cancel();
  if (Worker.joinable()) Worker.join();
}

void ModelLoader::cancel() { Cancel.store(true); }

void ModelLoader::run() {
  PartModels read;
  if (Board && Search) {
    kicad::ReadWatch watch;
    watch.Cancel = &Cancel;
    watch.Progress = [this](size_t done, size_t total) {
      Total.store(total);
      Done.store(done);
    };
    try {
      read = readPartModels(*Board, *Search, watch);
    } catch (const std::exception&) {  // out of memory: the board stays without models
      read = PartModels();
    }
  }
  std::lock_guard<std::mutex> lock(Lock);
  // A cancelled read's models are discarded here, and take refuses them too.
  if (!Cancel.load()) Result = std::move(read);
  // Finished is set under the lock before notifying, so wait's predicate cannot miss the change.
  Finished.store(true);
  Ended.notify_all();
}

bool ModelLoader::wait(int ms) {
  std::unique_lock<std::mutex> lock(Lock);
  return Ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Finished.load(); });
}

PartModels ModelLoader::take() {
  std::lock_guard<std::mutex> lock(Lock);
  if (!Finished.load() || Cancel.load()) return PartModels();
  PartModels out = std::move(Result);
  // The moved-from result is reset so that later calls return an empty PartModels.
  Result = PartModels();
  return out;
}
