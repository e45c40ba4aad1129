#pragma once
// Reads the values of the command line's options from their text. Each
// reader returns an empty string and fills its result when the text is
// valid, else a short message saying what is wrong (the result is then left
// unchanged).

#include <string>

#include "cli/CommandLineOptions.h"

// "X,Y,Z": three finite decimal numbers.
std::string readTriple(const std::string& text, Triple& result);
// "transparent", "opaque" or "#RRGGBB".
std::string readBackground(const std::string& text, Background& result);
// One side name; "iso" only when allowIso is set.
std::string readViewSide(const std::string& text, bool allowIso, ViewSide& result);
// Comma-separated view names (sides and "iso"), each at most once.
std::string readViewList(const std::string& text, std::vector<ViewSide>& result);
// Comma-separated part names: models, labels, smd, tht; each clears its
// show flag in result.
std::string readHideList(const std::string& text, RenderSettings& result);
// A drawing style name: vertices, wireframe, color-wireframe, flat, gouraud.
std::string readRenderMode(const std::string& text, int& result);
// The name of drawing style mode ("gouraud"), as readRenderMode reads it.
std::string renderModeName(int mode);
// "X,Y,Z" as readTriple reads it, each number in its shortest form.
std::string tripleText(double x, double y, double z);
// A number in its shortest form ("1", "0.5").
std::string numberText(double value);
// "transparent", "opaque" or "#RRGGBB", as readBackground reads it.
std::string backgroundText(const Background& background);
// A finite number above 0.
std::string readPositiveNumber(const std::string& text, double& result);
