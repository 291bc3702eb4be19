#pragma once

#include "CVxString.h"

// Whether Assimp may read the model file: a regular file of at most kVx3DMaxModelFileBytes in one
// of the formats read here (by its extension), whose nesting passes the checks of its format. A
// refusal is logged as an error that names the file and the fault.
bool Vx3DModelFileIsReadable(const CVxString& path);
