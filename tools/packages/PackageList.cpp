/*
 * Reads the package list line by line into PackageSpec entries, each holding a name, a kind and a
 * map of raw string values. The typed accessors parse a value only when asked for it, and return
 * the fallback when the key is absent. load stops at the first bad line and leaves its message in
 * error_.
 */
#include "PackageList.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

double PackageSpec::number(const std::string& key, double fallback) const {
  auto found = values.find(key);
  // atof yields 0 for text that is not a number, so a present but malformed value reads as 0
  // rather than as the fallback.
  return found == values.end() ? fallback : std::atof(found->second.c_str());
}

int PackageSpec::integer(const std::string& key, int fallback) const {
  auto found = values.find(key);
  return found == values.end() ? fallback : std::atoi(found->second.c_str());
}

std::string PackageSpec::text(const std::string& key, const std::string& fallback) const {
  auto found = values.find(key);
  return found == values.end() ? fallback : found->second;
}

std::string PackageSpec::modelName() const {
  std::string out = name;
  for (char& c : out)
    if (c == '/') c = '_';
  return out;
}

bool PackageList::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    error_ = "cannot open " + path;
    return false;
  }
  // The list is cleared only once the file has opened. A later error keeps the entries read before
  // the bad line.
  packages_.clear();
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    std::istringstream words(line);
    PackageSpec spec;
    // Blank lines and lines whose first word starts with ';' are skipped.
    if (!(words >> spec.name) || spec.name[0] == ';') continue;
    if (!(words >> spec.kind)) {
      error_ = "line " + std::to_string(lineNumber) + ": package without a kind";
      return false;
    }
    std::string word;
    while (words >> word) {
      const size_t eq = word.find('=');
      // A word such as "=5" (empty key) is rejected, while "key=" is stored with an empty value. A
      // repeated key on one line overwrites the earlier value.
      if (eq == std::string::npos || eq == 0) {
        error_ = "line " + std::to_string(lineNumber) + ": expected key=value, got " + word;
        return false;
      }
      spec.values[word.substr(0, eq)] = word.substr(eq + 1);
    }
    // Package names must be unique across the file.
    if (find(spec.name)) {
      error_ = "line " + std::to_string(lineNumber) + ": package " + spec.name + " listed twice";
      return false;
    }
    packages_.push_back(spec);
  }
  return true;
}

// A linear search. The pointer refers into packages_ and is invalidated by the next load.
const PackageSpec* PackageList::find(const std::string& name) const {
  for (const PackageSpec& p : packages_)
    if (p.name == name) return &p;
  return nullptr;
}
