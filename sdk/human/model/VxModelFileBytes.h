#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

// The whole contents of a model file; logs "Failed to open file: <path> due to: <reason>" when it
// does not open.
bool VxReadModelFileBytes(const CVxString& path, CVxByteArray& bytes);
