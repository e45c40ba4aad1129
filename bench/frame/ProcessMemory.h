#pragma once
// The benchmark process's own memory.

// The peak resident memory of this process so far, in MiB (0 when the
// system does not say).
double peakResidentMiB();
