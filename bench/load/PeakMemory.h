#pragma once

// Loads the board file once in this process and prints the process's peak
// resident memory before and after the load. Returns the process exit code.
int reportBoardPeakMemory(const char* boardFile);
