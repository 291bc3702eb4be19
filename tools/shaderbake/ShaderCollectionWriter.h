#pragma once

#include "ShaderCollection.h"

#include <string>

// The payload of a collection: little-endian, counts as 16-bit, byte strings with a 32-bit length.
std::string EncodeShaderCollection(const SShaderCollection& collection);
// The file around a payload: its length as 32-bit big-endian, then a zlib stream of it.
std::string CompressShaderPayload(const std::string& payload);
