#include "MnAxisJoinSplit_p.h"

#include "VxcLog.h"

#include <cstring>

namespace {

// The extents in memory order, element bytes last.
std::vector<std::int64_t> storedExtents(const CMnTensor& tensor)
{
    std::vector<std::int64_t> extents;
    for (int i = 0; i < tensor.dimensions(); ++i)
        extents.push_back(tensor.extent(i));
    if (isPackedLayout(tensor)) {
        extents[1] = (extents[1] + 3) / 4;
        extents.push_back(4);
    }
    extents.push_back(tensor.elementType().bytes());
    return extents;
}

} // namespace

SAxisSpan axisSpan(const CMnTensor& tensor, int axis)
{
    const std::vector<std::int64_t> extents = storedExtents(tensor);
    SAxisSpan span;
    for (std::size_t i = 0; i < extents.size(); ++i) {
        if (static_cast<int>(i) < axis)
            span.outer *= extents[i];
        else if (static_cast<int>(i) == axis)
            span.axis = extents[i];
        else
            span.inner *= extents[i];
    }
    return span;
}

void joinAxisPiece(const SAxisSpan& whole, std::uint8_t* wholeData, const SAxisSpan& piece,
    const std::uint8_t* pieceData, std::int64_t offset)
{
    const auto block = static_cast<std::size_t>(piece.axis * piece.inner);
    for (std::int64_t j = 0; j < piece.outer; ++j)
        std::memcpy(wholeData + whole.inner * (offset + j * whole.axis), pieceData + j * block, block);
}

void splitAxisPiece(const SAxisSpan& whole, const std::uint8_t* wholeData, const SAxisSpan& piece,
    std::uint8_t* pieceData, std::int64_t offset)
{
    const auto block = static_cast<std::size_t>(piece.axis * piece.inner);
    for (std::int64_t j = 0; j < piece.outer; ++j)
        std::memcpy(pieceData + j * block, wholeData + whole.inner * (offset + j * whole.axis), block);
}

bool piecesFitAxis(const char* opName, const CMnTensor& whole, const std::vector<CMnTensor*>& pieces, int axis)
{
    if (axis < 0 || axis >= whole.dimensions()) {
        VxcLogf("Op %s: axis %d is outside %d dimensions!", opName, axis, whole.dimensions());
        return false;
    }
    std::int64_t along = 0;
    for (const CMnTensor* piece : pieces) {
        if (piece->dimensions() == 0)
            continue;
        bool same = piece->dimensions() == whole.dimensions() && piece->format() == whole.format()
            && piece->elementType().bytes() == whole.elementType().bytes();
        for (int i = 0; same && i < whole.dimensions(); ++i)
            same = i == axis || piece->extent(i) == whole.extent(i);
        if (!same) {
            VxcLogf("Op %s: a piece's shape, format or element size differs from the whole's!", opName);
            return false;
        }
        along += piece->extent(axis);
    }
    if (along > whole.extent(axis)) {
        VxcLogf("Op %s: pieces of %lld positions along axis %d exceed the whole's %d!", opName,
            static_cast<long long>(along), axis, whole.extent(axis));
        return false;
    }
    return true;
}
