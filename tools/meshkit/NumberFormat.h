#pragma once
// Text forms of numbers for the generated files: short, fixed and identical on
// every run, so that regenerated files compare byte for byte.
#include <string>

#include "Vec3.h"

// value with at most `decimals` decimals, trailing zeros dropped, no "-0".
std::string formatNumber(double value, int decimals = 4);
// "x,y,z" with formatNumber for each part.
std::string formatTriple(const Vec3& v, int decimals = 4);
