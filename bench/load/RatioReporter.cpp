/*
 * Keeps the smallest adjusted CPU time per benchmark name as runs arrive, then forwards them to
 * console output.
 */
#include "RatioReporter.h"

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows, failed runs and runs without iterations are skipped, so only real
    // repetitions compete for the minimum.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    const double time = run.GetAdjustedCPUTime();
    const std::string& name = run.run_name.function_name;
    auto found = Best.find(name);
    if (found == Best.end() || time < found->second) Best[name] = time;
  }
  ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::bestTime(const std::string& name) const {
  auto found = Best.find(name);
  return found == Best.end() ? 0.0 : found->second;
}

double RatioReporter::ratio(const std::string& reader, const std::string& reference) const {
  const double readerTime = bestTime(reader);
  const double referenceTime = bestTime(reference);
  if (readerTime <= 0.0 || referenceTime <= 0.0) return 0.0;
  return referenceTime / readerTime;
}
