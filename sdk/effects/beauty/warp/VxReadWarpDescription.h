#pragma once

#include "SVxWarpControlPoint.h"

#include <cstdint>

class CVxXmlStreamReader;

// A description holds at most this many control points; further ones are passed over.
inline constexpr std::size_t kVxMaxWarpControlPoints = 4096;

// Reads the "warp" element the reader stands on into out (emptied first): nothing when its "type"
// names another warp than warpType; else its layout and its "controlPoint" elements, each stamped
// with warpType. A point with a malformed triple is dropped with a logged error; a triple without
// its parentheses ends the reading. The reader is left at the end tag of "warp" or where it stopped.
void ReadWarpDescription(CVxXmlStreamReader& reader, std::int32_t warpType, SVxWarpDescription* out);

// Reads a whole document: its first top-level "warp" element as above; an empty description when
// it has none. Other top-level elements are skipped with their content.
void ReadWarpDescriptionDocument(CVxXmlStreamReader& reader, std::int32_t warpType, SVxWarpDescription* out);
