// Placeholder until the generated tables are in place.
#include "chartabledata.h"

const CharTableEntry kCharTableEntries[] = {{0, nullptr, 0}};
const size_t kCharTableEntryCount = 0;
