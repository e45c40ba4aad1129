#pragma once
// Writes a whole file so that a failure leaves nothing half written: the
// bytes go to a fresh file beside the target, which is then renamed over it.

#include <string>

// Writes bytes as fileName. A device or other non-regular target (such as
// /dev/null) is written directly. On failure returns false with why set to a
// readable reason; no new file is left and an existing one keeps its content.
bool replaceFileContents(const std::string& fileName, const std::string& bytes, std::string& why);
