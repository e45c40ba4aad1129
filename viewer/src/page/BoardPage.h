#pragma once
// A board page: one HTML file that shows a board in any current browser with
// nothing fetched from the network. The board's binary glTF is embedded as
// base64, three.js and the viewer script inlined.

#include <string>

// The page of a board. title names the board in the page (HTML-escaped
// here); fileStem names the glTF the page's download link saves
// ("fileStem.glb").
std::string boardPageHtml(const std::string& glb, const std::string& title, const std::string& fileStem);

// text with &, <, >, " and ' written as character references.
std::string htmlEscaped(const std::string& text);
