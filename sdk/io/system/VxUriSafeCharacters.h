#pragma once

#include <bitset>

// The punctuation that the SDK's URI encoder leaves unescaped beside ASCII letters and digits.

// Fills the process-wide set once; later and concurrent calls wait for that one filling.
void initUriSafeCharacters();

// The set, indexed by byte value, filled first when needed; any thread may call it.
const std::bitset<256>& VxUriSafeCharacters();
