#pragma once
// The package list: one package per line,
//   NAME KIND key=value key=value ...
// with dimensions in millimetres. KIND selects how the footprint and the model
// are made from the values (see Footprint.h and PackageModels.h). Lines
// starting with ';' are comments.
#include <map>
#include <string>
#include <vector>

class PackageSpec {
 public:
  std::string name;
  std::string kind;
  std::map<std::string, std::string> values;

  double number(const std::string& key, double fallback) const;
  int integer(const std::string& key, int fallback) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  bool has(const std::string& key) const { return values.count(key) != 0; }
  // The file name of the package's model: "/" replaced by "_".
  std::string modelName() const;
};

class PackageList {
 public:
  bool load(const std::string& path);
  const std::string& error() const { return error_; }
  const std::vector<PackageSpec>& packages() const { return packages_; }
  const PackageSpec* find(const std::string& name) const;

 private:
  std::vector<PackageSpec> packages_;
  std::string error_;
};
