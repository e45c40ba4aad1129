// Precondition checks of the XML input layer. They guard against programming
// errors only (no input reaches them) and stay active in every build type: a
// broken precondition ends the program with the condition's text and the
// source file that states it.
#pragma once

namespace tarvik {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line,
                                  const char* function);

}  // namespace tarvik

#define TARVIK_ASSERT(condition)                                                        \
  ((condition) ? static_cast<void>(0)                                                   \
               : ::tarvik::assertionFailed(#condition, __FILE__, __LINE__, __func__))
