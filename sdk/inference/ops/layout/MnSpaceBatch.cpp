#include "MnSpaceBatch_p.h"

#include "MnOpParameters_p.h"
#include "VxcLog.h"

bool readSpaceBatchShape(const MnNet::Op* op, SSpaceBatchShape& shape)
{
    const auto* table = opParameters<MnNet::SpaceBatch>(op);
    if (!table)
        return false;
    const MnNet::Blob* blocks = table->blockShape();
    const MnNet::Blob* edges = table->padding();
    if (!hasValues(op, blocks ? blocks->int32s() : nullptr, 2, "blockShape")
        || !hasValues(op, edges ? edges->int32s() : nullptr, 4, "padding"))
        return false;
    shape.blockHeight = blocks->int32s()->Get(0);
    shape.blockWidth = blocks->int32s()->Get(1);
    shape.top = edges->int32s()->Get(0);
    shape.bottom = edges->int32s()->Get(1);
    shape.left = edges->int32s()->Get(2);
    shape.right = edges->int32s()->Get(3);
    return true;
}

SPlaneGeometry planeGeometry(const CMnTensor& tensor)
{
    if (isChannelLast(tensor.format()))
        return { tensor.extent(0), tensor.extent(3), tensor.extent(1), tensor.extent(2) };
    return { tensor.extent(0), tensor.extent(1), tensor.extent(2), tensor.extent(3) };
}

CMnErrorCode checkSpaceBatch(const char* opName, const SSpaceBatchShape& shape, const CMnTensor& full,
    const CMnTensor& stacked)
{
    for (const CMnTensor* tensor : { &full, &stacked }) {
        if (tensor->format() != CMnDimensionFormat::NC4HW4 || tensor->dimensions() != 4
            || tensor->elementType().bytes() != 4) {
            VxcLogf("%s moves packed 4-dimensional tensors of 4-byte elements only!", opName);
            return CMnErrorCode::NotSupported;
        }
    }
    if (shape.blockHeight < 1 || shape.blockWidth < 1 || shape.top < 0 || shape.bottom < 0 || shape.left < 0
        || shape.right < 0) {
        VxcLogf("%s needs positive blocks and edges of 0 or more, not %d x %d and %d, %d, %d, %d!", opName,
            shape.blockHeight, shape.blockWidth, shape.top, shape.bottom, shape.left, shape.right);
        return CMnErrorCode::SizeError;
    }
    const SPlaneGeometry f = planeGeometry(full);
    const SPlaneGeometry s = planeGeometry(stacked);
    const std::int64_t padded[2] = { static_cast<std::int64_t>(f.height) + shape.top + shape.bottom,
        static_cast<std::int64_t>(f.width) + shape.left + shape.right };
    const bool fits = f.channels == s.channels
        && static_cast<std::int64_t>(s.batch) == static_cast<std::int64_t>(f.batch) * shape.blockHeight * shape.blockWidth
        && static_cast<std::int64_t>(s.height) * shape.blockHeight == padded[0]
        && static_cast<std::int64_t>(s.width) * shape.blockWidth == padded[1];
    if (!fits) {
        VxcLogf("%s: a plane of %d x %d in %d batches does not stack into %d x %d in %d batches!", opName, f.height,
            f.width, f.batch, s.height, s.width, s.batch);
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}
