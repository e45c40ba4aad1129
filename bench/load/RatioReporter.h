#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Console reporter that also keeps, for every benchmark, the least CPU time
// of one iteration over all its repetitions: the figure least disturbed by
// other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text without colour codes, so that scripts can read the output.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Least CPU time per iteration of the named benchmark; 0 when it never ran.
  double bestTime(const std::string& name) const;

  // Reader throughput over the reference's: reference time / reader time;
  // 0 when either did not run.
  double ratio(const std::string& reader, const std::string& reference) const;

 private:
  std::map<std::string, double> Best;
};
