#pragma once

#include "CVxXmlStreamAttributes.h"

#include <cstdint>

// A base-10 signed 32-bit attribute; 0 when missing, empty, not a number or out of range.
std::int32_t GraphXmlInteger(const CVxXmlStreamAttributes& attributes, const char* name);
// True for an integer other than 0 and for "true" or "yes" in any letter case.
bool GraphXmlBoolean(const CVxXmlStreamAttributes& attributes, const char* name);
