#include "SVxArrayData.h"

#include <cstdlib>
#include <new>

namespace {

// A static block followed by 8 zero bytes, so that its element 0 reads as a terminator.
struct alignas(8) StaticBlock {
    SVxArrayData header;
    std::uint64_t terminator;
};

StaticBlock g_staticNull = {{{-1}, 0, 0, 0, SVxArrayData::kHeaderSize}, 0};
StaticBlock g_staticEmpty = {{{-1}, 0, 0, 0, SVxArrayData::kHeaderSize}, 0};
StaticBlock g_staticUnsharedEmpty = {{{0}, 0, 0, 0, SVxArrayData::kHeaderSize}, 0};

constexpr std::uint32_t kOutOfRange = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxBlockSize = 0x7FFFFFFFu;

int highestBitIndex(std::uint32_t value) { return 31 - __builtin_clz(value); }

} // namespace

SVxArrayData* SVxArrayData::staticNull() { return &g_staticNull.header; }
SVxArrayData* SVxArrayData::staticEmpty() { return &g_staticEmpty.header; }
SVxArrayData* SVxArrayData::staticUnsharedEmpty() { return &g_staticUnsharedEmpty.header; }

std::uint32_t SVxArrayData::calculateBlockSize(std::uint64_t& capacity, std::size_t objectSize,
                                               std::size_t headerSize, unsigned options)
{
    const bool grow = options & AllocGrow;
    const std::uint64_t elementBytes = std::uint64_t(objectSize) * capacity;
    const bool inRange = capacity <= 0xFFFFFFFFu && objectSize <= 0xFFFFFFFFu && headerSize <= 0xFFFFFFFFu
        && (capacity == 0 || elementBytes / capacity == objectSize) && elementBytes <= 0xFFFFFFFFu
        && elementBytes + headerSize <= kMaxBlockSize;
    if (!inRange) {
        if (grow)
            capacity = ~std::uint64_t(0);
        return kOutOfRange;
    }
    const std::uint32_t bytes = std::uint32_t(elementBytes + headerSize);
    if (!grow)
        return bytes;

    std::uint32_t block = 1;
    if (bytes != 0) {
        const std::uint64_t nextPower = std::uint64_t(2) << highestBitIndex(bytes);
        // A power of 2^31 would not fit a signed size: stop half-way there instead.
        block = nextPower > kMaxBlockSize ? bytes + (0x80000000u - bytes) / 2 : std::uint32_t(nextPower);
    }
    capacity = block > headerSize ? (block - headerSize) / objectSize : 0;
    return block;
}

SVxArrayData* SVxArrayData::allocate(std::size_t objectSize, std::size_t alignment, std::uint64_t capacity,
                                     unsigned options)
{
    const bool headerOnly = options & AllocHeaderOnly;
    if (!headerOnly && capacity == 0)
        return (options & AllocUnshared) ? staticUnsharedEmpty() : staticEmpty();

    const std::uint64_t headerSize = headerOnly ? kHeaderSize : std::uint64_t(alignment) + 16;
    if (headerSize > kMaxBlockSize)
        return nullptr;
    if (headerOnly)
        capacity = 0;

    const std::uint32_t bytes = calculateBlockSize(capacity, objectSize, headerSize, options);
    if (bytes == kOutOfRange)
        return nullptr;
    void* memory = std::malloc(bytes);
    if (!memory)
        return nullptr;

    auto* header = static_cast<SVxArrayData*>(memory);
    new (&header->ref) std::atomic<int>((options & AllocUnshared) ? 0 : 1);
    header->size = 0;
    header->capacity = unsigned(capacity) & 0x7FFFFFFFu;
    header->keepCapacity = (options & AllocKeepCapacity) ? 1 : 0;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(header);
    const std::uintptr_t first = (address + kHeaderSize + alignment - 1) & ~std::uintptr_t(alignment - 1);
    header->offset = std::int64_t(first - address);
    return header;
}

SVxArrayData* SVxArrayData::reallocateUnaligned(SVxArrayData* header, std::size_t objectSize,
                                                std::uint64_t capacity, unsigned options)
{
    const std::uint32_t bytes = calculateBlockSize(capacity, objectSize, kHeaderSize, options);
    if (bytes == kOutOfRange)
        return nullptr;
    auto* moved = static_cast<SVxArrayData*>(std::realloc(header, bytes));
    if (!moved)
        return nullptr;
    moved->capacity = unsigned(capacity) & 0x7FFFFFFFu;
    moved->keepCapacity = (options & AllocKeepCapacity) ? 1 : 0;
    return moved;
}

void SVxArrayData::deallocate(SVxArrayData* header, std::size_t /*objectSize*/, std::size_t /*alignment*/)
{
    // Blocks of any alignment come from malloc with their own padding, so free suffices. The
    // shared static blocks never reach here, but naming them lets an optimiser see that no path
    // frees them.
    if (header == staticUnsharedEmpty() || header == staticNull() || header == staticEmpty())
        return;
    std::free(header);
}

Vx::MidResult SVxArrayData::mid(int total, int* position, int* length)
{
    int& pos = *position;
    int& len = *length;
    if (pos > total)
        return Vx::MidNull;
    if (pos < 0) {
        if (len < 0 || std::int64_t(len) + pos >= total)
            return Vx::MidWhole;
        if (std::int64_t(len) + pos <= 0)
            return Vx::MidNull;
        len += pos;
        pos = 0;
    } else if (unsigned(len) > unsigned(total - pos)) {
        len = total - pos;
    }
    if (pos == 0 && len == total)
        return Vx::MidWhole;
    return len > 0 ? Vx::MidPart : Vx::MidEmpty;
}
