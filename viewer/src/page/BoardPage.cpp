#include "page/BoardPage.h"

#include <map>

#include "page/PageTexts.h"

// tinygltf's base64 coder, built into the library but declared only in its
// implementation part.
namespace tinygltf {
std::string base64_encode(unsigned char const* bytes, unsigned int length);
}

namespace {

// The template with each "{{name}}" replaced by its value; the inserted texts
// are not searched again, so the scripts may hold "{{" themselves.
std::string filled(const std::string& text, const std::map<std::string, std::string>& values) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (true) {
    const size_t open = text.find("{{", at);
    const size_t close = open == std::string::npos ? open : text.find("}}", open + 2);
    if (close == std::string::npos) break;
    const auto value = values.find(text.substr(open + 2, close - open - 2));
    if (value == values.end()) {
      out.append(text, at, close + 2 - at);
    } else {
      out.append(text, at, open - at);
      out += value->second;
    }
    at = close + 2;
  }
  out.append(text, at, std::string::npos);
  return out;
}

// Base64 in lines of 76 characters, as mail programs keep them.
std::string base64Lines(const std::string& bytes) {
  const std::string text =
      tinygltf::base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  std::string out;
  out.reserve(text.size() + text.size() / 76 + 2);
  for (size_t at = 0; at < text.size(); at += 76) {
    out += '\n';
    out.append(text, at, 76);
  }
  out += '\n';
  return out;
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string boardPageHtml(const std::string& glb, const std::string& title, const std::string& fileStem) {
  return filled(kBoardPageTemplate, {{"title", htmlEscaped(title)},
                                     {"file", htmlEscaped(fileStem)},
                                     {"glb", base64Lines(glb)},
                                     {"three", kThreeJs},
                                     {"controls", kThreeOrbitControls},
                                     {"loader", kThreeGltfLoader}});
}
