#pragma once

#include "CMnTensor.h"

#include <cstdint>
#include <vector>

// What concatenation and slicing share: a tensor cut into pieces along one axis, each piece a run of
// whole blocks in every outer position.

// A tensor around one axis: outer positions, positions along the axis, and bytes per position.
// An NC4HW4 tensor of two or more dimensions is seen in its stored order (batch, channel blocks, the
// other extents, 4 lanes), so that along the channel axis it counts blocks of 4 channels.
struct SAxisSpan {
    std::int64_t outer = 1;
    std::int64_t axis = 1;
    std::int64_t inner = 1;
};

inline bool isPackedLayout(const CMnTensor& tensor)
{
    return tensor.format() == CMnDimensionFormat::NC4HW4 && tensor.dimensions() > 1;
}

// Positions of one channel plane: the product of the extents after the channels.
inline std::int64_t packedPlane(const CMnTensor& tensor)
{
    std::int64_t plane = 1;
    for (int i = 2; i < tensor.dimensions(); ++i)
        plane *= tensor.extent(i);
    return plane;
}

SAxisSpan axisSpan(const CMnTensor& tensor, int axis);

// Copies a piece into the whole, or out of it, `offset` positions along the axis; the spans are
// those of pieces that piecesFitAxis accepted.
void joinAxisPiece(const SAxisSpan& whole, std::uint8_t* wholeData, const SAxisSpan& piece,
    const std::uint8_t* pieceData, std::int64_t offset);
void splitAxisPiece(const SAxisSpan& whole, const std::uint8_t* wholeData, const SAxisSpan& piece,
    std::uint8_t* pieceData, std::int64_t offset);

// True when every piece with dimensions has the whole's rank, format, element size and extents except
// along the axis, and the pieces' extents along the axis add up to at most the whole's; else false
// after "Op %s: ..." naming what does not fit. Pieces without dimensions are left out.
bool piecesFitAxis(const char* opName, const CMnTensor& whole, const std::vector<CMnTensor*>& pieces, int axis);
