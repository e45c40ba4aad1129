#pragma once
// Reading a whole board file into memory.

#include <string>

// Reads the regular file fileName whole into bytes. The open never blocks
// (a FIFO without a writer included); anything that is not a regular file is
// refused. False with why ("cannot open the file", "cannot read the file",
// "not a regular file").
bool readFileBytes(const char* fileName, std::string& bytes, std::string& why);
