#pragma once

#include "CVxByteArray.h"

namespace VxJson {

// The indented UTF-8 text of the document whose root base is `root`.
CVxByteArray writeIndented(const char* root);

} // namespace VxJson
