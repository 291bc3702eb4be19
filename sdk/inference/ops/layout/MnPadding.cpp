#include "MnPadding_p.h"

#include "MnElementSize_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr int kPaddingMaxRank = CMnTensor::kMaxDimensions;

// The input coordinate that each output coordinate of one dimension copies, -1 for the fill.
std::vector<std::int32_t> paddedSources(int extent, int before, int after, MnNet::PadValueMode mode)
{
    const int edge = mode == MnNet::PadValueMode::REFLECT ? 1 : 0;
    std::vector<std::int32_t> sources;
    for (int o = 0; o < before + extent + after; ++o) {
        const int i = o - before;
        if (i >= 0 && i < extent)
            sources.push_back(i);
        else if (mode == MnNet::PadValueMode::CONSTANT)
            sources.push_back(-1);
        else if (i < 0)
            sources.push_back(edge - 1 - i);
        else
            sources.push_back(2 * extent - 1 - edge - i);
    }
    return sources;
}

// Copies a row's mirrored blocks. A block of kBlockBytes (1, 2 or 4: one element) moves as a single
// load and store; 0 stands for blocks of `bytes`.
template <std::size_t kBlockBytes>
void copyMirroredBlocks(
    std::uint8_t* dst, const std::uint8_t* row, const std::int32_t* sources, std::size_t count, std::size_t bytes)
{
    const std::size_t size = kBlockBytes ? kBlockBytes : bytes;
    for (std::size_t x = 0; x < count; ++x)
        std::memcpy(dst + x * size, row + std::size_t(sources[x]) * size, size);
}

template <std::size_t kBlockBytes> void copyPaddedRows(const std::uint8_t* src, std::uint8_t* dst, const SPadPlan& plan)
{
    // In locals: the stores into the output could otherwise be taken to change the plan.
    const std::size_t bytes = kBlockBytes ? kBlockBytes : static_cast<std::size_t>(plan.blockBytes);
    const auto bodyBytes = static_cast<std::size_t>(plan.extent) * bytes;
    const std::size_t rowBytes = static_cast<std::size_t>(plan.before + plan.extent + plan.after) * bytes;
    const std::int32_t* beforeSources = plan.beforeSources.data();
    const std::size_t beforeCount = plan.beforeSources.size();
    const std::int32_t* afterSources = plan.afterSources.data();
    const std::size_t afterCount = plan.afterSources.size();
    const std::size_t bodyAt = static_cast<std::size_t>(plan.before) * bytes;
    const std::size_t afterAt = bodyAt + bodyBytes;
    const std::vector<std::vector<std::int64_t>>& offsets = plan.rowOffsets;
    const std::int64_t* innerOffsets = offsets.back().data();
    const std::size_t innerCount = offsets.back().size();
    const int outerDimensions = int(offsets.size()) - 1;
    std::size_t coordinate[kPaddingMaxRank] = {};
    for (;;) {
        std::int64_t outerFrom = 0;
        bool inside = true;
        for (int k = 0; k < outerDimensions; ++k) {
            const std::int64_t offset = offsets[std::size_t(k)][coordinate[k]];
            inside = inside && offset >= 0;
            outerFrom += offset;
        }
        for (std::size_t y = 0; y < innerCount; ++y, dst += rowBytes) {
            if (!inside || innerOffsets[y] < 0)
                continue;
            // In the output's order, so that the row's lines are written front to back.
            const std::uint8_t* row = src + outerFrom + innerOffsets[y];
            copyMirroredBlocks<kBlockBytes>(dst, row, beforeSources, beforeCount, bytes);
            std::memcpy(dst + bodyAt, row, bodyBytes);
            copyMirroredBlocks<kBlockBytes>(dst + afterAt, row, afterSources, afterCount, bytes);
        }
        int k = outerDimensions - 1;
        for (; k >= 0; --k) {
            if (++coordinate[k] < offsets[std::size_t(k)].size())
                break;
            coordinate[k] = 0;
        }
        if (k < 0)
            return;
    }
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
    const auto padOf = [&pads](int k, int side) { return pads[static_cast<std::size_t>(2 * k + side)]; };
    int rowDimension = 0;
    for (int k = 0; k < input.dimensions(); ++k) {
        if (padOf(k, 0) != 0 || padOf(k, 1) != 0)
            rowDimension = k;
    }
    const std::int64_t elementBytes = input.elementType().bytes();
    SPadPlan plan;
    for (int k = 0; k < rowDimension; ++k) {
        std::vector<std::int64_t> offsets;
        for (const std::int32_t source : paddedSources(input.extent(k), padOf(k, 0), padOf(k, 1), mode))
            offsets.push_back(source < 0 ? -1 : std::int64_t(source) * input.stride(k) * elementBytes);
        plan.rowOffsets.push_back(std::move(offsets));
    }
    if (plan.rowOffsets.empty())
        plan.rowOffsets.push_back({ 0 });
    plan.blockBytes = std::int64_t(input.stride(rowDimension)) * elementBytes;
    plan.before = padOf(rowDimension, 0);
    plan.extent = input.extent(rowDimension);
    plan.after = padOf(rowDimension, 1);
    if (mode != MnNet::PadValueMode::CONSTANT) {
        const std::vector<std::int32_t> columns
            = paddedSources(int(plan.extent), int(plan.before), int(plan.after), mode);
        plan.beforeSources.assign(columns.begin(), columns.begin() + plan.before);
        plan.afterSources.assign(columns.end() - plan.after, columns.end());
    }
    return plan;
}

void copyPadded(const CMnTensor& input, CMnTensor& output, const SPadPlan& plan)
{
    if (output.elementCount() == 0)
        return;
    switch (plan.blockBytes) {
    case 1:
        return copyPaddedRows<1>(input.host(), output.host(), plan);
    case 2:
        return copyPaddedRows<2>(input.host(), output.host(), plan);
    case 4:
        return copyPaddedRows<4>(input.host(), output.host(), plan);
    default:
        return copyPaddedRows<0>(input.host(), output.host(), plan);
    }
}
