#include "xml/Assertion.h"

#include <cstdio>
#include <cstdlib>

namespace tarvik {

void assertionFailed(const char* condition, const char* file, int line, const char* function) {
  // Same report as the C run time's assert, but independent of NDEBUG.
  std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tarvik
