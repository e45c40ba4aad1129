#pragma once

// Parses the file with the readers' expat loop and handlers that do nothing:
// the reference every reader's throughput is compared with.
bool parseWithEmptyHandlers(const char* fileName);
