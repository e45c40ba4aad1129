#pragma once
// What a model holds that is not drawn, each kind once with the line it was
// first found on.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace vrml {

class Warnings {
 public:
  void add(size_t line, const std::string& what) {
    if (Seen.insert(what).second) List.push_back("line " + std::to_string(line) + ": " + what);
  }
  std::vector<std::string> take() { return std::move(List); }

 private:
  std::set<std::string> Seen;
  std::vector<std::string> List;
};

}  // namespace vrml
