#pragma once

#include "CVxByteArray.h"

#include <string>

// The checks of a glTF document before Assimp reads it. The reader parses JSON recursively and
// builds its nodes by recursion through "children", so both nestings must stay shallow, and
// children must not lead back to a node they came from. Each function gives the fault it found,
// or an empty text.

// The glTF 1 or 2 JSON text (nodes as an object of ids or as an array).
std::string Vx3DGltfFault(const CVxByteArray& json);
// A binary glTF: the header and the JSON it carries (version 1's content, version 2's first chunk).
std::string Vx3DGlbFault(const CVxByteArray& file);
