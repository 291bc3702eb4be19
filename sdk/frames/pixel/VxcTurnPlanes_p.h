#pragma once

// How the mirror and the quarter turns cut a format into planes.
struct SVxcTurnPlane {
    int unitBytes;
    bool halvedWidth; // (width + 1) >> 1 units
    bool halvedHeight; // (height + 1) >> 1 rows
};

struct SVxcTurnFormat {
    int planeCount;
    SVxcTurnPlane planes[4];
};

// The planes of a format that the mirror handles (when forQuarterTurns, one that quarter turns
// handle), or null.
const SVxcTurnFormat* VxcTurnFormatOf(int format, bool forQuarterTurns);

inline int VxcTurnPlaneSide(int size, bool halved)
{
    return halved ? (size + 1) >> 1 : size;
}
