/*
 * Helpers with which the shape rules check model-supplied numbers before using them and write the
 * finished shape. Each reports failure through its return value after a log line that names the
 * op, so a rule can simply return false. Results come back through reference parameters, which a
 * caller should read only after success.
 */
#include "MnShapeContents_p.h"

#include "VxcLog.h"

#include <algorithm>
#include <limits>
#include <string>

const std::int32_t* int32Content(const MnNet::Op* op, const CMnTensor& tensor, int input, std::int64_t count)
{
    const CMnElementType type = tensor.elementType();
    const bool isInt32 = type.code == CMnElementType::SignedInt && type.bits == 32;
    // The `count < 0` test matters because a negative count would pass the comparison with
    // elementCount(). The returned pointer refers to the tensor's own host memory and lasts no
    // longer than that.
    if (!isInt32 || !tensor.host() || count < 0 || tensor.elementCount() < count) {
        VxcLogf("Op %s: input %d does not hold the %lld int32 values its shape needs!", shapeOpName(op), input,
            static_cast<long long>(count));
        return nullptr;
    }
    return tensor.host<std::int32_t>();
}

bool extentProduct(const MnNet::Op* op, const std::vector<int>& extents, std::int64_t& product)
{
    // Starting at 1 makes an empty list, a scalar's shape, count as one element.
    product = 1;
    for (int extent : extents) {
        // The builtin stores the wrapped product even when it reports overflow, so `product` is
        // meaningless after false. Three extents of 2^31 - 1 are enough to get there, and a 0
        // later in the list does not rescue them.
        if (__builtin_mul_overflow(product, extent, &product)) {
            std::string listed;
            for (int each : extents)
                listed += (listed.empty() ? "" : ", ") + std::to_string(each);
            VxcLogf("Op %s: the product of the extents %s overflows!", shapeOpName(op), listed.c_str());
            return false;
        }
    }
    return true;
}

bool extentInRange(const MnNet::Op* op, std::int64_t value, const char* what, int& extent)
{
    if (value < 0 || value > std::numeric_limits<int>::max()) {
        VxcLogf("Op %s: the %s %lld is out of range!", shapeOpName(op), what, static_cast<long long>(value));
        return false;
    }
    extent = static_cast<int>(value);
    return true;
}

bool setOutput(const MnNet::Op* op, CMnTensor& output, const std::vector<int>& extents, CMnElementType type,
    CMnDimensionFormat format)
{
    // Both checks run before the first setter, so a refused shape leaves the output's type, format
    // and extents as they were. An extent of 0 is accepted.
    if (extents.size() > CMnTensor::kMaxDimensions) {
        VxcLogf("Op %s: %d dimensions are more than %d!", shapeOpName(op), static_cast<int>(extents.size()),
            CMnTensor::kMaxDimensions);
        return false;
    }
    for (int extent : extents) {
        if (extent < 0) {
            VxcLogf("Op %s: negative extent %d!", shapeOpName(op), extent);
            return false;
        }
    }
    output.setElementType(type);
    output.setFormat(format);
    output.setDimensions(static_cast<int>(extents.size()));
    for (std::size_t i = 0; i < extents.size(); ++i)
        output.setExtent(static_cast<int>(i), extents[i]);
    return true;
}

bool readPositions(
    const MnNet::Op* op, const flatbuffers::Vector<std::int32_t>* list, int limit, std::vector<bool>& listed)
{
    // The list ends up with one flag per position below `limit`; a negative limit counts as 0 so
    // that the size cannot wrap.
    listed.assign(static_cast<std::size_t>(std::max(limit, 0)), false);
    if (!list)
        return true;
    for (std::int32_t position : *list) {
        // The range tests come first because the last one indexes `listed` with the position.
        if (position < 0 || position >= limit || listed[static_cast<std::size_t>(position)]) {
            VxcLogf(
                "Op %s: position %d is outside the %d dimensions or listed twice!", shapeOpName(op), position, limit);
            return false;
        }
        listed[static_cast<std::size_t>(position)] = true;
    }
    return true;
}

bool normalizedAxis(const MnNet::Op* op, int axis, int rank, int& normalized)
{
    // For rank 4, axis -1 becomes 3, while -5 becomes -1 and is refused. The log line shows the
    // axis after the rank was added.
    const int counted = axis < 0 ? axis + rank : axis;
    if (counted < 0 || counted >= rank) {
        VxcLogf("Op %s: axis %d is outside the %d dimensions!", shapeOpName(op), counted, rank);
        return false;
    }
    normalized = counted;
    return true;
}
