#include "kicad/KicadSettings.h"

#include <dirent.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <vector>

namespace kicad {

namespace {

std::string value(const Environment& environment, const char* name) {
  const char* text = environment ? environment(name) : nullptr;
  return text ? std::string(text) : std::string();
}

// "9.0" as {9, 0}; empty for a name that is not digits separated by dots.
std::vector<long> versionNumbers(const std::string& name) {
  std::vector<long> numbers;
  size_t i = 0;
  while (i < name.size()) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return {};
    long number = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
      if (number < 100000) number = number * 10 + (name[i] - '0');
      ++i;
    }
    numbers.push_back(number);
    if (i < name.size() && name[i++] != '.') return {};
    if (i == name.size() && name.back() == '.') return {};
  }
  return numbers;
}

bool isFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole file, or empty when it cannot be read or exceeds limit bytes.
std::string readSmallFile(const std::string& path, size_t limit) {
  std::string bytes;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return bytes;
  char buffer[16384];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    bytes.append(buffer, n);
    if (bytes.size() > limit) {
      bytes.clear();
      break;
    }
  }
  std::fclose(in);
  return bytes;
}

}  // namespace

std::string kicadConfigFolder(const Environment& environment) {
  std::string folder = value(environment, "KICAD_CONFIG_HOME");
  if (!folder.empty()) return folder;
  folder = value(environment, "XDG_CONFIG_HOME");
  if (!folder.empty()) return folder + "/kicad";
  folder = value(environment, "HOME");
  if (!folder.empty()) return folder + "/.config/kicad";
  return std::string();
}

std::string newestKicadVersionFolder(const std::string& folder) {
  std::string best;
  std::vector<long> bestNumbers;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return best;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::vector<long> numbers = versionNumbers(name);
    if (numbers.empty() || !(bestNumbers.empty() || bestNumbers < numbers)) continue;
    if (!isFile(folder + "/" + name + "/kicad_common.json")) continue;
    best = name;
    bestNumbers = numbers;
  }
  closedir(dir);
  return best;
}

std::map<std::string, std::string> pathVariablesFromSettings(const std::string& json) {
  std::map<std::string, std::string> variables;
  const nlohmann::json settings = nlohmann::json::parse(json, nullptr, false);
  if (!settings.is_object()) return variables;
  const auto environment = settings.find("environment");
  if (environment == settings.end() || !environment->is_object()) return variables;
  const auto vars = environment->find("vars");
  if (vars == environment->end() || !vars->is_object()) return variables;
  for (auto item = vars->begin(); item != vars->end(); ++item)
    if (item->is_string() && !item.key().empty()) variables[item.key()] = item->get<std::string>();
  return variables;
}

std::map<std::string, std::string> userPathVariables(const Environment& environment) {
  const std::string folder = kicadConfigFolder(environment);
  if (folder.empty()) return {};
  const std::string version = newestKicadVersionFolder(folder);
  if (version.empty()) return {};
  // Settings files are a few kilobytes; anything huge is not one.
  return pathVariablesFromSettings(readSmallFile(folder + "/" + version + "/kicad_common.json", 16u << 20));
}

}  // namespace kicad
