#pragma once
// Hands fuzz input to readers that take a file name: the bytes are written to
// one file in a private scratch folder of the process, which is removed at
// exit.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Writes the bytes to the scratch folder under fileName and returns the path.
std::string writeInput(const char* fileName, const uint8_t* data, size_t size);

// The scratch folder's path, with no trailing slash.
const std::string& scratchFolder();

}  // namespace fuzz_support
