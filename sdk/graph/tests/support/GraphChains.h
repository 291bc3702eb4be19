#pragma once

#include <string>

// A graph description of "in" through `count` box blurs, each reading the one before; the last is
// the output. With `fan`, every blur also reads each of the blurs before it, so that the pins have
// many ways to them.
std::string GraphBlurChain(int count, bool fan = false);
