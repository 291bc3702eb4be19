#pragma once

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

// The layout tests' own index arithmetic: packed (NC4HW4) tensors written and read without the
// engine's converter, and references of cutting, joining and reordering over row-major arrays.

inline std::int64_t elementsOf(const std::vector<int>& shape)
{
    return std::accumulate(shape.begin(), shape.end(), std::int64_t { 1 }, std::multiplies<>());
}

inline std::vector<std::int64_t> rowMajorStrides(const std::vector<int>& shape)
{
    std::vector<std::int64_t> strides(shape.size(), 1);
    for (std::size_t k = shape.size(); k-- > 1;)
        strides[k - 1] = strides[k] * shape[k];
    return strides;
}

// 1, 2, 3, ...: every element tells where it came from.
template <typename T = float> std::vector<T> countingValues(std::int64_t count)
{
    std::vector<T> values(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<T>(i + 1);
    return values;
}

// Where the packed element of logical (n, c, rest) lies, rest flattened over dimensions 2 onwards.
inline std::int64_t packedOffset(const std::vector<int>& shape, std::int64_t n, std::int64_t c, std::int64_t rest)
{
    const std::int64_t plane = shape.size() > 2 ? elementsOf(std::vector<int>(shape.begin() + 2, shape.end())) : 1;
    const std::int64_t blocks = (shape[1] + 3) / 4;
    return ((n * blocks + c / 4) * plane + rest) * 4 + c % 4;
}

// A tensor whose buffer holds exactly its bytes, each 0xEE, so that any position an operator leaves
// unwritten shows, and any write past the end meets AddressSanitizer's guard.
inline CMnRefPtr<CMnTensor> outputTensor(const std::vector<int>& shape, CMnElementType type, CMnDimensionFormat format)
{
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create(shape, type, nullptr, format));
    std::memset(tensor->host(), 0xEE, static_cast<std::size_t>(tensor->size()));
    return tensor;
}

// A dense tensor holding the values in its stored order.
template <typename T>
CMnRefPtr<CMnTensor> storedTensor(const std::vector<int>& shape, const std::vector<T>& values, CMnElementType type,
    CMnDimensionFormat format = CMnDimensionFormat::NCHW)
{
    CMnRefPtr<CMnTensor> tensor = outputTensor(shape, type, format);
    std::memcpy(tensor->host(), values.data(), values.size() * sizeof(T));
    return tensor;
}

// A packed tensor of the logical NCHW values; its padding lanes 0.
template <typename T>
CMnRefPtr<CMnTensor> packedTensor(const std::vector<int>& shape, const std::vector<T>& values, CMnElementType type)
{
    CMnRefPtr<CMnTensor> tensor = outputTensor(shape, type, CMnDimensionFormat::NC4HW4);
    std::memset(tensor->host(), 0, static_cast<std::size_t>(tensor->size()));
    const std::int64_t plane = elementsOf(shape) / (static_cast<std::int64_t>(shape[0]) * shape[1]);
    std::int64_t i = 0;
    for (std::int64_t n = 0; n < shape[0]; ++n)
        for (std::int64_t c = 0; c < shape[1]; ++c)
            for (std::int64_t p = 0; p < plane; ++p)
                tensor->host<T>()[packedOffset(shape, n, c, p)] = values[static_cast<std::size_t>(i++)];
    return tensor;
}

template <typename T> std::vector<T> storedValues(const CMnTensor& tensor)
{
    return std::vector<T>(tensor.host<T>(), tensor.host<T>() + tensor.elementCount());
}

// The logical NCHW values of a packed tensor.
template <typename T> std::vector<T> unpackedValues(const CMnTensor& tensor)
{
    const std::vector<int> shape = tensor.shape();
    const std::int64_t plane = elementsOf(shape) / (static_cast<std::int64_t>(shape[0]) * shape[1]);
    std::vector<T> values;
    for (std::int64_t n = 0; n < shape[0]; ++n)
        for (std::int64_t c = 0; c < shape[1]; ++c)
            for (std::int64_t p = 0; p < plane; ++p)
                values.push_back(tensor.host<T>()[packedOffset(shape, n, c, p)]);
    return values;
}

// True when every lane past the channel count of the last block holds 0.
template <typename T> bool paddingLanesAreZero(const CMnTensor& tensor)
{
    const std::vector<int> shape = tensor.shape();
    const std::int64_t plane = elementsOf(shape) / (static_cast<std::int64_t>(shape[0]) * shape[1]);
    const std::int64_t padded = (shape[1] + 3) / 4 * 4;
    for (std::int64_t n = 0; n < shape[0]; ++n)
        for (std::int64_t c = shape[1]; c < padded; ++c)
            for (std::int64_t p = 0; p < plane; ++p) {
                if (tensor.host<T>()[packedOffset(shape, n, c, p)] != T {})
                    return false;
            }
    return true;
}

// The positions offset .. offset + length - 1 along the axis of a row-major array.
template <typename T>
std::vector<T> axisBlock(const std::vector<T>& values, const std::vector<int>& shape, int axis, int offset, int length)
{
    const std::vector<std::int64_t> strides = rowMajorStrides(shape);
    const std::int64_t outer = elementsOf(shape) / (strides[static_cast<std::size_t>(axis)] * shape[static_cast<std::size_t>(axis)]);
    const std::int64_t inner = strides[static_cast<std::size_t>(axis)];
    std::vector<T> block;
    for (std::int64_t o = 0; o < outer; ++o) {
        const auto first = values.begin() + (o * shape[static_cast<std::size_t>(axis)] + offset) * inner;
        block.insert(block.end(), first, first + length * inner);
    }
    return block;
}

// Output dimension k takes input dimension perm[k].
template <typename T>
std::vector<T> permutedValues(const std::vector<T>& values, const std::vector<int>& shape, const std::vector<int>& perm)
{
    const std::vector<std::int64_t> strides = rowMajorStrides(shape);
    std::vector<int> outShape;
    for (int p : perm)
        outShape.push_back(shape[static_cast<std::size_t>(p)]);
    std::vector<T> result;
    std::vector<int> coordinate(perm.size(), 0);
    for (std::int64_t i = 0; i < elementsOf(outShape); ++i) {
        std::int64_t from = 0;
        for (std::size_t k = 0; k < perm.size(); ++k)
            from += coordinate[k] * strides[static_cast<std::size_t>(perm[k])];
        result.push_back(values[static_cast<std::size_t>(from)]);
        for (std::size_t k = perm.size(); k-- > 0;) {
            if (++coordinate[k] < outShape[k])
                break;
            coordinate[k] = 0;
        }
    }
    return result;
}

inline std::vector<int> permutedShape(const std::vector<int>& shape, const std::vector<int>& perm)
{
    std::vector<int> result;
    for (int p : perm)
        result.push_back(shape[static_cast<std::size_t>(p)]);
    return result;
}

// The input coordinate an output coordinate copies, or -1 for the fill.
inline int paddedSource(int o, int before, int extent, MnNet::PadValueMode mode)
{
    const int i = o - before;
    if (i >= 0 && i < extent)
        return i;
    if (mode == MnNet::PadValueMode::CONSTANT)
        return -1;
    const int edge = mode == MnNet::PadValueMode::REFLECT ? 1 : 0;
    return i < 0 ? -i - 1 + edge : 2 * extent - 1 - edge - i;
}

inline std::vector<int> paddedShape(const std::vector<int>& shape, const std::vector<int>& pads)
{
    std::vector<int> out = shape;
    for (std::size_t k = 0; k < shape.size(); ++k)
        out[k] += pads[2 * k] + pads[2 * k + 1];
    return out;
}

template <typename T>
std::vector<T> paddedReference(const std::vector<T>& values, const std::vector<int>& shape, const std::vector<int>& pads,
    MnNet::PadValueMode mode, T fill)
{
    const std::vector<int> outShape = paddedShape(shape, pads);
    const std::vector<std::int64_t> strides = rowMajorStrides(shape);
    std::vector<int> coordinate(shape.size(), 0);
    std::vector<T> result;
    for (std::int64_t i = 0; i < elementsOf(outShape); ++i) {
        std::int64_t from = 0;
        bool inside = true;
        for (std::size_t k = 0; k < shape.size(); ++k) {
            const int source = paddedSource(coordinate[k], pads[2 * k], shape[k], mode);
            inside = inside && source >= 0;
            from += source * strides[k];
        }
        result.push_back(inside ? values[static_cast<std::size_t>(from)] : fill);
        for (std::size_t k = shape.size(); k-- > 0;) {
            if (++coordinate[k] < outShape[k])
                break;
            coordinate[k] = 0;
        }
    }
    return result;
}

// Block height and width of SpaceToBatchND and BatchToSpaceND, and the edges they pad or crop.
struct SSpaceBatchBlocks {
    int height;
    int width;
    // top, bottom, left, right
    int edges[4];
};

// The SpaceBatch table of the blocks.
inline flatbuffers::Offset<void> spaceBatchTable(flatbuffers::FlatBufferBuilder& b, const SSpaceBatchBlocks& blocks)
{
    const auto blockDims = b.CreateVector(std::vector<int> { 2 });
    const auto blockValues = b.CreateVector(std::vector<int> { blocks.height, blocks.width });
    const auto edgeValues = b.CreateVector(std::vector<int>(blocks.edges, blocks.edges + 4));
    MnNet::BlobBuilder blockBlob(b);
    blockBlob.add_dims(blockDims);
    blockBlob.add_int32s(blockValues);
    const auto blockShape = blockBlob.Finish();
    MnNet::BlobBuilder edgeBlob(b);
    edgeBlob.add_int32s(edgeValues);
    const auto padding = edgeBlob.Finish();
    return MnNet::CreateSpaceBatch(b, blockShape, padding).Union();
}

// Batch (r * block width + c) * N + n at (j, x) holds image n at (j * bh + r - top, x * bw + c - left).
inline std::vector<float> stackedReference(const std::vector<float>& image, const std::vector<int>& shape, const SSpaceBatchBlocks& s)
{
    const int n = shape[0], channels = shape[1], h = shape[2], w = shape[3];
    const int oh = (h + s.edges[0] + s.edges[1]) / s.height;
    const int ow = (w + s.edges[2] + s.edges[3]) / s.width;
    std::vector<float> stacked;
    for (int b = 0; b < n * s.height * s.width; ++b) {
        const int image0 = b % n, r = b / n / s.width, c = b / n % s.width;
        for (int ch = 0; ch < channels; ++ch)
            for (int j = 0; j < oh; ++j)
                for (int x = 0; x < ow; ++x) {
                    const int y = j * s.height + r - s.edges[0];
                    const int xx = x * s.width + c - s.edges[2];
                    const bool inside = y >= 0 && y < h && xx >= 0 && xx < w;
                    stacked.push_back(inside ? image[static_cast<std::size_t>(((image0 * channels + ch) * h + y) * w + xx)] : 0.0f);
                }
    }
    return stacked;
}
