#pragma once

#include "CVxByteArray.h"

#include <string>

// The checks of an FBX file (binary, or ASCII otherwise) before Assimp reads it. The reader parses
// scopes recursively, and builds nodes by recursion through the connections from the root object
// (id 0), so scopes and connections must stay shallow and no connection may lead back to an object
// above it. The fault found, or an empty text; a file malformed otherwise is left to the reader,
// which stops where these checks stopped.
std::string Vx3DFbxFault(const CVxByteArray& file);
