#pragma once
// Element names to the ids a reader keeps in its element path: a table of
// (name, id) pairs looked up by exact, case-sensitive name. Names are grouped
// by their first byte, so a lookup compares the name only with the few
// entries that can match.

#include <cstddef>
#include <cstdint>
#include <vector>

// One entry of a tag table.
struct TagName {
  const char* Name;
  int32_t Id;
};

class TagLookup {
 public:
  // entries ends with an entry whose name is null. Where a name stands twice
  // the first entry wins; an empty name matches nothing.
  TagLookup(const TagName* entries, int32_t unknown);

  // The id of name, or the unknown id.
  int32_t find(const char* name) const;

 private:
  std::vector<const TagName*> Entries;
  size_t Start[257];
  int32_t Unknown;
};
