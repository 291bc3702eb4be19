/*
 * Checks and small calculations shared by the rules for ops that work on height and width. Padding
 * and output extents are handled in 64 bits and compared with the int range before a rule narrows
 * them. For the batch and space ops, spaceBatchInput combines the table lookup, the tensor checks
 * and the reading of the block and edge lists, so a rule gets either a usable input or null.
 */
#include "MnSpatialShape_p.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

#include <limits>

// The log line names the group through `what`, not the single value that failed, and the first bad
// value ends the check.
bool positiveSpatialValues(const MnNet::Op* op, std::initializer_list<int> values, const char* what)
{
    for (int value : values) {
        if (value < 1) {
            VxcLogf("Op %s: %s must be 1 or more!", shapeOpName(op), what);
            return false;
        }
    }
    return true;
}

bool paddedExtents(const MnNet::Op* op, const flatbuffers::Vector<std::int32_t>* pads, int padX, int padY,
    std::int64_t height, std::int64_t width, std::int64_t& paddedHeight, std::int64_t& paddedWidth)
{
    // Only a list that is too short is refused; values after the fourth are ignored. A present
    // list replaces padX and padY entirely.
    if (pads && pads->size() < 4) {
        VxcLogf("Op %s: pads needs 4 values, not %u!", shapeOpName(op), pads->size());
        return false;
    }
    const std::int64_t top = pads ? pads->Get(0) : padY;
    const std::int64_t left = pads ? pads->Get(1) : padX;
    const std::int64_t bottom = pads ? pads->Get(2) : padY;
    const std::int64_t right = pads ? pads->Get(3) : padX;
    if (top < 0 || left < 0 || bottom < 0 || right < 0) {
        VxcLogf("Op %s: negative padding!", shapeOpName(op));
        return false;
    }
    // Height 10 and width 20 with pads {1, 2, 3, 4} give 14 and 26. The sums are 64-bit so that
    // int extents and paddings cannot wrap before the comparison. They are stored ahead of it, so
    // after false the two results must not be used.
    paddedHeight = height + top + bottom;
    paddedWidth = width + left + right;
    // Window positions are computed in int: the padded plane must stay within its range.
    if (paddedHeight > std::numeric_limits<std::int32_t>::max() || paddedWidth > std::numeric_limits<std::int32_t>::max()) {
        VxcLogf("Op %s: the padded plane is too large!", shapeOpName(op));
        return false;
    }
    return true;
}

bool spatialExtentFits(const MnNet::Op* op, std::int64_t extent)
{
    // The lower bound also catches a window larger than its plane, where the computed extent drops
    // to 0 or below.
    if (extent >= 1 && extent <= std::numeric_limits<std::int32_t>::max())
        return true;
    VxcLogf("Op %s: output extent %lld is out of range!", shapeOpName(op), static_cast<long long>(extent));
    return false;
}

bool truncatedExtent(const MnNet::Op* op, float value, std::int64_t& extent)
{
    // The condition is written as a negated range because every comparison with NaN is false,
    // which makes NaN fail too. The upper bound is 2^31 itself, since a float cannot hold 2^31 -
    // 1. The test precedes truncation: 2.9 gives 2, but 0.99 is refused.
    if (!(value >= 1.0f && value < 2147483648.0f)) {
        VxcLogf("Op %s: output extent %g is out of range!", shapeOpName(op), static_cast<double>(value));
        return false;
    }
    extent = static_cast<std::int64_t>(value);
    return true;
}

namespace {

bool readSpaceBatch(const MnNet::Op* op, const MnNet::SpaceBatch& table, SSpaceBatchValues& values)
{
    const MnNet::Blob* blocks = table.blockShape();
    const MnNet::Blob* edges = table.padding();
    // Each pointer is tested before it is followed, as a model may leave out any of these tables
    // or lists.
    if (!blocks || !blocks->dims() || blocks->dims()->size() < 1 || !blocks->int32s() || !edges
        || !edges->int32s()) {
        VxcLogf("Op %s: its block shape or padding is missing!", shapeOpName(op));
        return false;
    }
    // The number of blocks comes from the blob's first dimension, not from the length of its value
    // list, so the list has to be at least that long before `count` values are copied from it.
    const int count = blocks->dims()->Get(0);
    if (count < 2 || static_cast<std::int64_t>(blocks->int32s()->size()) < count || edges->int32s()->size() < 4) {
        VxcLogf("Op %s: %d blocks need as many values, and the padding 4!", shapeOpName(op), count);
        return false;
    }
    values.blocks.assign(blocks->int32s()->begin(), blocks->int32s()->begin() + count);
    for (int i = 0; i < 4; ++i)
        values.edges[i] = edges->int32s()->Get(static_cast<flatbuffers::uoffset_t>(i));
    // Passing the one bad block on to positiveSpatialValues produces the usual log line and its
    // false.
    for (std::int32_t block : values.blocks) {
        if (block < 1)
            return positiveSpatialValues(op, { block }, "block sizes");
    }
    return true;
}

} // namespace

const CMnTensor* spaceBatchInput(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& outputs, SSpaceBatchValues& values)
{
    const auto* table = shapeParameters<MnNet::SpaceBatch>(op);
    // The order matters: hasTensors must succeed before inputs[0] is read, and the table is parsed
    // only for a four-dimensional input. After null, `values` may be partly filled.
    if (!table || !hasTensors(inputs, 1, outputs, 1) || inputs[0]->dimensions() != 4
        || !readSpaceBatch(op, *table, values))
        return nullptr;
    return inputs[0];
}

SSpatialAxes spatialAxes(CMnDimensionFormat format)
{
    return isChannelLast(format) ? SSpatialAxes { 1, 2, 3 } : SSpatialAxes { 2, 3, 1 };
}
