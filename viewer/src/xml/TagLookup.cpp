#include "xml/TagLookup.h"

TagLookup::TagLookup(const TagName* entries, int32_t unknown) : Unknown(unknown) {
  size_t count = 0;
  while (entries[count].Name) ++count;
  Entries.reserve(count);
  for (int byte = 0; byte < 256; ++byte) {
    Start[byte] = Entries.size();
    if (byte == 0) continue;  // empty names
    for (size_t i = 0; i < count; ++i)
      if (static_cast<unsigned char>(entries[i].Name[0]) == byte) Entries.push_back(&entries[i]);
  }
  Start[256] = Entries.size();
}

int32_t TagLookup::find(const char* name) const {
  const unsigned char first = static_cast<unsigned char>(name[0]);
  for (size_t i = Start[first]; i < Start[first + 1]; ++i) {
    // The first bytes are equal (and not the end); compare the rest in place.
    const char* a = Entries[i]->Name + 1;
    const char* b = name + 1;
    while (*a && *a == *b) {
      ++a;
      ++b;
    }
    if (*a == *b) return Entries[i]->Id;
  }
  return Unknown;
}
