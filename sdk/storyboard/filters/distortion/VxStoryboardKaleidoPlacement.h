#pragma once

#include "CVxStoryboardFilterValues.h"

// What both kaleidoscopes share: the wrap code of "wrapMode" into menu 800, then the centre (to the
// two ids given) and the inside shift (to 600 and 700), scene lengths all read before any is set.
void VxSetKaleidoPlacement(const CVxStoryboardFilterValues& values, std::int32_t centerXId, std::int32_t centerYId);
