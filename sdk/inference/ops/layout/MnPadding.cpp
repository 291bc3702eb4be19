#include "MnPadding_p.h"

#include "MnElementSize_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr int kPaddingMaxRank = CMnTensor::kMaxDimensions;

// Most blocks are one element of 4 bytes: a copy of that constant size is a single move.
void copyPaddedBlock(std::uint8_t* dst, const std::uint8_t* src, std::int64_t bytes)
{
    if (bytes == 4)
        std::memcpy(dst, src, 4);
    else
        std::memcpy(dst, src, static_cast<std::size_t>(bytes));
}

template <typename T> void fillElements(CMnTensor& output, const std::uint8_t* fill)
{
    T value;
    std::memcpy(&value, fill, sizeof(T));
    std::fill(output.host<T>(), output.host<T>() + output.elementCount(), value);
}

} // namespace

bool readPaddings(
    const std::vector<CMnTensor*>& inputs, const CMnTensor& output, MnNet::PadValueMode mode, std::vector<int>& pads)
{
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    if (inputs.size() < 2 || inputs[1]->elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 }
        || inputs[1]->elementCount() < 2 * rank || output.dimensions() != rank || rank < 1 || rank > kPaddingMaxRank) {
        VxcLogf("Padding needs %d int32 paddings for an output of its input's %d dimensions!", 2 * rank, rank);
        return false;
    }
    pads.assign(inputs[1]->host<std::int32_t>(), inputs[1]->host<std::int32_t>() + 2 * rank);
    const int edge = mode == MnNet::PadValueMode::REFLECT ? 1 : 0;
    for (int k = 0; k < rank; ++k) {
        const std::int64_t before = pads[static_cast<std::size_t>(2 * k)];
        const std::int64_t after = pads[static_cast<std::size_t>(2 * k + 1)];
        const std::int64_t extent = input.extent(k);
        const bool mirrorFits
            = mode == MnNet::PadValueMode::CONSTANT || (before <= extent - edge && after <= extent - edge);
        if (before < 0 || after < 0 || output.extent(k) != extent + before + after || !mirrorFits) {
            VxcLogf("Padding of %lld and %lld around extent %lld does not fit dimension %d!",
                static_cast<long long>(before), static_cast<long long>(after), static_cast<long long>(extent), k);
            return false;
        }
    }
    return true;
}

CMnErrorCode checkPadFill(const std::vector<CMnTensor*>& inputs, const CMnTensor& output)
{
    if (inputs.size() != 3)
        return CMnErrorCode::NoError;
    const CMnElementType type = output.elementType();
    if (type.code != CMnElementType::Float && type.code != CMnElementType::SignedInt) {
        VxcLogf("TODO, support other data type: %d", type.code);
        return CMnErrorCode::NotSupported;
    }
    if (inputs[2]->elementType().bytes() != type.bytes() || inputs[2]->elementCount() < 1) {
        VxcLogf("Padding fill must be one element of the output's %d bytes!", type.bytes());
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

void fillPadded(const std::vector<CMnTensor*>& inputs, CMnTensor& output)
{
    const int bytes = output.elementType().bytes();
    const std::uint8_t zero[4] = {};
    const std::uint8_t* fill = inputs.size() == 3 ? inputs[2]->host() : zero;
    if (std::all_of(fill, fill + bytes, [](std::uint8_t byte) { return byte == 0; })) {
        std::memset(output.host(), 0, static_cast<std::size_t>(output.size()));
        return;
    }
    withElementOfSize(
        bytes, [&](auto* element) { fillElements<std::remove_pointer_t<decltype(element)>>(output, fill); });
}

SPadPlan padPlan(const CMnTensor& input, const std::vector<int>& pads, MnNet::PadValueMode mode)
{
    const int edge = mode == MnNet::PadValueMode::REFLECT ? 1 : 0;
    SPadPlan plan { pads, std::vector<std::vector<std::int32_t>>(static_cast<std::size_t>(input.dimensions())) };
    for (int k = 0; k < input.dimensions(); ++k) {
        const int before = pads[static_cast<std::size_t>(2 * k)];
        const int after = pads[static_cast<std::size_t>(2 * k + 1)];
        const int extent = input.extent(k);
        std::vector<std::int32_t>& source = plan.sources[static_cast<std::size_t>(k)];
        for (int o = 0; o < before + extent + after; ++o) {
            const int i = o - before;
            if (i >= 0 && i < extent)
                source.push_back(i);
            else if (mode == MnNet::PadValueMode::CONSTANT)
                source.push_back(-1);
            else if (i < 0)
                source.push_back(edge - 1 - i);
            else
                source.push_back(2 * extent - 1 - edge - i);
        }
    }
    return plan;
}

void copyPadded(const CMnTensor& input, CMnTensor& output, const SPadPlan& plan)
{
    // The dimensions after the last padded one move as whole blocks: rows of the last padded
    // dimension are copied as one run between their mirrored or filled ends.
    int rowDimension = 0;
    for (int k = 0; k < input.dimensions(); ++k) {
        if (output.extent(k) != input.extent(k))
            rowDimension = k;
    }
    const std::int64_t elementBytes = input.elementType().bytes();
    const std::int64_t blockBytes = static_cast<std::int64_t>(input.stride(rowDimension)) * elementBytes;
    const std::vector<std::int32_t>& columns = plan.sources[static_cast<std::size_t>(rowDimension)];
    const auto columnCount = static_cast<std::int64_t>(columns.size());
    const std::int64_t rows = output.elementCount() / (output.stride(rowDimension) * columnCount);
    const std::int32_t extent = input.extent(rowDimension);
    const std::int64_t before = plan.pads[static_cast<std::size_t>(2 * rowDimension)];
    int coordinate[kPaddingMaxRank] = {};
    const std::uint8_t* src = input.host();
    std::uint8_t* dst = output.host();
    for (std::int64_t row = 0; row < rows; ++row, dst += columnCount * blockBytes) {
        std::int64_t from = 0;
        bool inside = true;
        for (int k = 0; k < rowDimension; ++k) {
            const std::int32_t source
                = plan.sources[static_cast<std::size_t>(k)][static_cast<std::size_t>(coordinate[k])];
            inside = inside && source >= 0;
            from += static_cast<std::int64_t>(source) * input.stride(k) * elementBytes;
        }
        if (inside) {
            // In the output's order, so that the row's lines are written front to back.
            const std::uint8_t* sourceRow = src + from;
            const auto copyEnd = [&](std::int64_t first, std::int64_t last) {
                for (std::int64_t x = first; x < last; ++x) {
                    if (columns[static_cast<std::size_t>(x)] >= 0)
                        copyPaddedBlock(dst + x * blockBytes,
                            sourceRow + columns[static_cast<std::size_t>(x)] * blockBytes, blockBytes);
                }
            };
            copyEnd(0, before);
            std::memcpy(dst + before * blockBytes, sourceRow, static_cast<std::size_t>(extent * blockBytes));
            copyEnd(before + extent, columnCount);
        }
        for (int k = rowDimension - 1; k >= 0; --k) {
            if (++coordinate[k] < output.extent(k))
                break;
            coordinate[k] = 0;
        }
    }
}
