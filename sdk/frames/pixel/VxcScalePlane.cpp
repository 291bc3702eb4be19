#include "VxcScalePlane.h"

#include "CVxAlignedBuffer.h"
#include "VxcBilinear_p.h"
#include "VxcImageCheck_p.h"
#include "VxcLog.h"
#include "VxcRowKernels_p.h"
#include "VxcWords_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Positions are 16.16 in 32 bits, so a side must stay below 65536 units.
constexpr int kMaxSide = 65535;
// The working rows of a plane up to about 320 four-byte units wide.
constexpr std::size_t kStackWorkingBytes = 16384;

// Where the target's first unit (or row) samples the source and how far each next one moves.
struct SAxis {
    std::uint32_t start;
    std::uint32_t step;
};

SAxis axisOf(int source, int target)
{
    if (source < target) {
        // A source of one unit has step 0: every target unit repeats it.
        const std::uint64_t span = source > 1 ? std::uint64_t(source) * 65536 - 65537 : 0;
        return { 0, std::uint32_t(span / std::uint64_t(target - 1)) };
    }
    const std::uint32_t step = std::uint32_t(std::uint64_t(source) * 65536 / std::uint64_t(target));
    return { step / 2 - 32768, step };
}

struct SPlane {
    const std::uint8_t* data;
    int lineSize;
    int width;
    int height;

    const std::uint8_t* row(int r) const { return data + std::ptrdiff_t(r) * lineSize; }
};

struct STarget {
    std::uint8_t* data;
    int lineSize;
    int width;
    int height;

    std::uint8_t* row(int r) const { return data + std::ptrdiff_t(r) * lineSize; }
};

int unitBytesOf(int unit)
{
    switch (unit) {
    case VxcScaleUnitByte:
    case VxcScaleUnitTwoBytes:
    case VxcScaleUnitFourBytes:
        return unit;
    case VxcScaleUnitWord:
        return 2;
    case VxcScaleUnitTwoWords:
        return 4;
    default:
        return 0;
    }
}

std::size_t roundedUp64(std::size_t bytes)
{
    return (bytes + 63) & ~std::size_t(63);
}

// The vector forms read a 32-byte window past any unit they start at.
constexpr int kWindowSlack = 32;

void buildBlocks(SVxcHorizontalBlock* blocks, int count, int unitBytes, SAxis axis)
{
    const int unitsPerBlock = 16 / unitBytes;
    for (int b = 0; b < count; ++b) {
        SVxcHorizontalBlock& block = blocks[b];
        const std::uint32_t first = axis.start + std::uint32_t(b * unitsPerBlock) * axis.step;
        block.offset = int(first >> 16) * unitBytes;
        block.windowed = 1;
        for (int j = 0; j < 16; ++j) {
            const std::uint32_t x = axis.start + std::uint32_t(b * unitsPerBlock + j / unitBytes) * axis.step;
            const int a = int(x >> 16) * unitBytes + j % unitBytes - block.offset;
            if (a + unitBytes >= 2 * 16)
                block.windowed = 0;
            block.a[j] = std::uint8_t(a);
            block.b[j] = std::uint8_t(a + unitBytes);
            block.weight[j] = std::int16_t((x & 0xFFFF) >> 1);
        }
    }
}

// Rows of 8-bit channels, through the row kernels. A row is staged with its last unit repeated
// after it, so that the unit after any sampled one can be read.
class CByteRows {
public:
    CByteRows(int sourceWidth, int targetWidth, int unitBytes, SAxis horizontal)
        : m_kernels(*VxcRowKernels().scale)
        , m_sourceBytes(sourceWidth * unitBytes)
        , m_targetBytes(targetWidth * unitBytes)
        , m_unitBytes(unitBytes)
        , m_plan { unitBytes, targetWidth, horizontal.start, horizontal.step, targetWidth * unitBytes / 16, nullptr }
    {
    }

    int sourceBytes() const { return m_sourceBytes; }
    std::size_t stageBytes() const { return roundedUp64(std::size_t(m_sourceBytes + m_unitBytes + kWindowSlack)); }
    std::size_t planBytes() const { return sizeof(SVxcHorizontalBlock) * std::size_t(m_plan.blockCount); }
    int targetBytes() const { return m_targetBytes; }

    void attach(std::uint8_t* stage, SVxcHorizontalBlock* blocks)
    {
        m_stage = stage;
        std::memset(stage + m_sourceBytes, 0, stageBytes() - std::size_t(m_sourceBytes));
        buildBlocks(blocks, m_plan.blockCount, m_unitBytes, { m_plan.start, m_plan.step });
        m_plan.blocks = blocks;
    }

    std::uint8_t* stage() const { return m_stage; }
    void scaleStage(std::uint8_t* out) const
    {
        std::memcpy(m_stage + m_sourceBytes, m_stage + m_sourceBytes - m_unitBytes, std::size_t(m_unitBytes));
        m_kernels.horizontal(m_stage, out, m_plan);
    }
    void blend(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int bytes, int weight) const
    {
        m_kernels.vertical(top, bottom, out, bytes, weight);
    }

private:
    const SVxcScaleRows& m_kernels;
    int m_sourceBytes;
    int m_targetBytes;
    int m_unitBytes;
    SVxcHorizontalPlan m_plan;
    std::uint8_t* m_stage = nullptr;
};

// Rows of 16-bit samples, interpolated as whole values in 64 bits. Plain loops: the 10-bit formats
// are scaled far less often than 8-bit ones.
class CWordRows {
public:
    CWordRows(int sourceWidth, int targetWidth, int samplesPerUnit, SAxis horizontal)
        : m_sourceWidth(sourceWidth)
        , m_targetWidth(targetWidth)
        , m_samples(samplesPerUnit)
        , m_axis(horizontal)
    {
    }

    int sourceBytes() const { return 2 * m_samples * m_sourceWidth; }
    std::size_t stageBytes() const { return roundedUp64(std::size_t(sourceBytes())); }
    std::size_t planBytes() const { return 0; }
    int targetBytes() const { return 2 * m_samples * m_targetWidth; }
    void attach(std::uint8_t* stage, SVxcHorizontalBlock*) { m_stage = stage; }

    std::uint8_t* stage() const { return m_stage; }
    void scaleStage(std::uint8_t* out) const
    {
        for (int i = 0; i < m_targetWidth; ++i) {
            const std::uint32_t x = m_axis.start + std::uint32_t(i) * m_axis.step;
            const int p = int(x >> 16);
            const int q = std::min(p + 1, m_sourceWidth - 1);
            const std::int64_t fraction = x & 0xFFFF;
            for (int s = 0; s < m_samples; ++s) {
                const std::int64_t a = VxcWordAt(m_stage, p * m_samples + s);
                const std::int64_t b = VxcWordAt(m_stage, q * m_samples + s);
                VxcPutWord(out, i * m_samples + s, unsigned(a + (((b - a) * fraction + 32768) >> 16)));
            }
        }
    }
    void blend(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int bytes, int weight) const
    {
        for (int i = 0; i < bytes / 2; ++i)
            VxcPutWord(out, i, unsigned(VxcBlendRows(VxcWordAt(top, i), VxcWordAt(bottom, i), weight)));
    }

private:
    int m_sourceWidth;
    int m_targetWidth;
    int m_samples;
    SAxis m_axis;
    std::uint8_t* m_stage = nullptr;
};

int weightOf(std::uint32_t y)
{
    return int((y >> 8) & 255);
}

// Fewer source rows than target rows: each source row is scaled across once, and every target row
// blends the two scaled rows around it; the position moves by less than a row each time.
template <class Rows>
void enlargeRows(const Rows& rows, const SPlane& source, const STarget& target, SAxis vertical, std::uint8_t* scaled)
{
    const int bytes = rows.targetBytes();
    std::uint8_t* top = scaled;
    std::uint8_t* bottom = scaled + roundedUp64(std::size_t(bytes));
    const int last = source.height - 1;
    const auto scaleSourceRow = [&](int r, std::uint8_t* out) {
        std::memcpy(rows.stage(), source.row(std::min(r, last)), std::size_t(rows.sourceBytes()));
        rows.scaleStage(out);
    };
    std::uint32_t y = vertical.start;
    int m = int(y >> 16);
    scaleSourceRow(m, top);
    scaleSourceRow(m + 1, bottom);
    for (int j = 0; j < target.height; ++j, y += vertical.step) {
        if (int(y >> 16) != m) {
            m = int(y >> 16);
            std::swap(top, bottom);
            scaleSourceRow(m + 1, bottom);
        }
        const int weight = weightOf(y);
        if (weight == 0)
            std::memcpy(target.row(j), top, std::size_t(bytes));
        else
            rows.blend(top, bottom, target.row(j), bytes, weight);
    }
}

// As many source rows as target rows or more: the two source rows around each target row are
// blended first, then the blend is scaled across.
template <class Rows> void reduceRows(const Rows& rows, const SPlane& source, const STarget& target, SAxis vertical)
{
    const std::uint32_t last = std::uint32_t(source.height - 1) << 16;
    std::uint32_t y = std::min(vertical.start, last);
    for (int j = 0; j < target.height; ++j) {
        const int m = int(y >> 16);
        const int weight = weightOf(y);
        // A weight of 0 never reads the row below, which may not exist.
        if (weight == 0)
            std::memcpy(rows.stage(), source.row(m), std::size_t(rows.sourceBytes()));
        else
            rows.blend(source.row(m), source.row(m + 1), rows.stage(), rows.sourceBytes(), weight);
        rows.scaleStage(target.row(j));
        y = std::uint32_t(std::min<std::uint64_t>(std::uint64_t(y) + vertical.step, last));
    }
}

template <class Rows> bool scaleWith(Rows rows, const SPlane& source, const STarget& target)
{
    const SAxis vertical = axisOf(source.height, target.height);
    const bool enlarging = source.height < target.height;
    const std::size_t scaledBytes = enlarging ? 2 * roundedUp64(std::size_t(rows.targetBytes())) : 0;
    const std::size_t bytes = rows.stageBytes() + scaledBytes + rows.planBytes();
    // Rows of the size of network inputs and crops fit on the stack, so that a pool thread's first
    // crop allocates nothing either; wider rows take a buffer kept per thread, which frames of one
    // size reuse.
    alignas(64) std::uint8_t local[kStackWorkingBytes];
    std::uint8_t* stage = local;
    if (bytes > sizeof local) {
        thread_local CVxAlignedBuffer memory(64, 1);
        if (!memory.reserve(bytes))
            return false;
        stage = memory.data();
    }
    std::uint8_t* const scaled = stage + rows.stageBytes();
    rows.attach(stage, reinterpret_cast<SVxcHorizontalBlock*>(scaled + scaledBytes));
    if (enlarging)
        enlargeRows(rows, source, target, vertical, scaled);
    else
        reduceRows(rows, source, target, vertical);
    return true;
}

// Exactly half the size both ways: every target row lies halfway between two source rows and every
// unit halfway between two units, so the kernels blend both ways in one pass. The bytes are those
// of the two-pass form.
bool halvesExactly(const SPlane& source, const STarget& target)
{
    return source.width == 2 * target.width && source.height == 2 * target.height;
}

void halvePlane(const SPlane& source, const STarget& target, int unitBytes)
{
    const SVxcScaleRows& kernels = *VxcRowKernels().scale;
    for (int r = 0; r < target.height; ++r)
        kernels.halve(source.row(2 * r), source.row(2 * r + 1), target.row(r), target.width, unitBytes);
}

bool accept(const SPlane& source, const STarget& target, int unitBytes)
{
    if (!VxcAcceptSize(source.width, source.height) || !VxcAcceptSize(target.width, target.height))
        return false;
    if (std::max({ source.width, source.height, target.width, target.height }) > kMaxSide) {
        VxcLogf("Cannot scale an image with a side above %d!", kMaxSide);
        return false;
    }
    if ((source.width == 0 || source.height == 0) && target.width > 0 && target.height > 0) {
        VxcLogf("Cannot scale an empty image to %dx%d!", target.width, target.height);
        return false;
    }
    SVxcImageArea sourceArea {};
    sourceArea.count = 1;
    sourceArea.planes[0] = { source.data, source.lineSize, source.width * unitBytes, source.height };
    SVxcImageArea targetArea {};
    targetArea.count = 1;
    targetArea.planes[0] = { target.data, target.lineSize, target.width * unitBytes, target.height };
    return VxcAcceptImages(sourceArea, targetArea);
}

} // namespace

bool VxcScalePlane(const std::uint8_t* source, int sourceLineSize, int sourceWidth, int sourceHeight,
    std::uint8_t* target, int targetLineSize, int targetWidth, int targetHeight, int unit)
{
    const int unitBytes = unitBytesOf(unit);
    if (unitBytes == 0) {
        VxcLogf("Unknown scaling unit %d!", unit);
        return false;
    }
    const SPlane from { source, sourceLineSize, sourceWidth, sourceHeight };
    const STarget to { target, targetLineSize, targetWidth, targetHeight };
    if (!accept(from, to, unitBytes))
        return false;
    if (targetWidth == 0 || targetHeight == 0)
        return true;
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
        for (int r = 0; r < targetHeight; ++r)
            std::memcpy(to.row(r), from.row(r), std::size_t(targetWidth) * std::size_t(unitBytes));
        return true;
    }
    const SAxis horizontal = axisOf(sourceWidth, targetWidth);
    if (unit == VxcScaleUnitWord || unit == VxcScaleUnitTwoWords)
        return scaleWith(CWordRows(sourceWidth, targetWidth, unitBytes / 2, horizontal), from, to);
    if (halvesExactly(from, to)) {
        halvePlane(from, to, unitBytes);
        return true;
    }
    return scaleWith(CByteRows(sourceWidth, targetWidth, unitBytes, horizontal), from, to);
}
