// Representation, construction, capacity and editing of CVxByteArray.
#include "CVxByteArray.h"

#include "CVxMessageLogger.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The operations have no error path, so a block that cannot be had ends the process loudly
// rather than leaving a write to go through a null block.
[[noreturn]] void failAllocation(std::uint64_t capacity)
{
    CVxMessageLogger().error(
        "CVxByteArray: Cannot allocate a block for %llu bytes", static_cast<unsigned long long>(capacity));
    std::abort();
}

int lengthOf(const char* str)
{
    return int(std::min<std::size_t>(std::strlen(str), 0x7FFFFFFF));
}

} // namespace

int CVxByteArray::checkedSize(std::int64_t size)
{
    if (size > kMaxSize)
        failAllocation(std::uint64_t(size) + 1);
    return int(size);
}

SVxArrayData* CVxByteArray::allocateBlock(std::uint64_t capacity, unsigned options)
{
    SVxArrayData* block = SVxArrayData::allocate(1, 8, capacity, options);
    if (!block)
        failAllocation(capacity);
    return block;
}

// A block of its own holding `size` unset bytes and the terminator.
SVxArrayData* CVxByteArray::newBlock(int size)
{
    SVxArrayData* block = allocateBlock(std::uint64_t(size) + 1, 0);
    block->size = size;
    static_cast<char*>(block->elements())[size] = '\0';
    return block;
}

CVxByteArray::CVxByteArray(const char* data, int size)
{
    if (!data) {
        d = SVxArrayData::staticNull();
        return;
    }
    if (size < 0)
        size = lengthOf(data);
    if (size == 0) {
        d = SVxArrayData::staticEmpty();
        return;
    }
    d = newBlock(size);
    std::memcpy(writableBytes(), data, size_t(size));
}

CVxByteArray::CVxByteArray(int size, char ch)
{
    if (size <= 0) {
        d = SVxArrayData::staticEmpty();
        return;
    }
    d = newBlock(size);
    std::memset(writableBytes(), ch, size_t(size));
}

// A negative size would leave a block whose size disagrees with its room; it counts as 0.
CVxByteArray::CVxByteArray(int size, Vx::Initialization)
    : d(newBlock(std::max(size, 0)))
{
}

CVxByteArray& CVxByteArray::operator=(const CVxByteArray& other) noexcept
{
    other.d->acquire();
    releaseBlock(d);
    d = other.d;
    return *this;
}

CVxByteArray& CVxByteArray::operator=(const char* str)
{
    if (!str) {
        clear();
        return *this;
    }
    const int len = lengthOf(str);
    if (len == 0) {
        releaseBlock(d);
        d = SVxArrayData::staticEmpty();
        return *this;
    }
    // Reallocating would free the text under the copy.
    if (pointsInto(str))
        return *this = CVxByteArray(str, len);
    const unsigned needed = unsigned(len) + 1;
    const bool oversized = len < d->size && needed < d->capacity / 2;
    if (d->isShared() || needed > d->capacity || oversized)
        reallocData(needed, detachFlags());
    std::memcpy(writableBytes(), str, needed);
    d->size = len;
    return *this;
}

CVxByteArray CVxByteArray::fromRawData(const char* data, int size)
{
    if (!data)
        return CVxByteArray();
    // A negative size cannot describe bytes; it gives the empty array like size 0.
    if (size <= 0)
        return CVxByteArray(data, 0);
    SVxArrayData* header = allocateBlock(0, SVxArrayData::AllocHeaderOnly);
    header->size = size;
    header->offset = reinterpret_cast<std::intptr_t>(data) - reinterpret_cast<std::intptr_t>(header);
    return CVxByteArray(SVxByteArrayDataPtr { header });
}

CVxByteArray CVxByteArray::fromQByteArray(const QByteArray& array)
{
    if (array.size() == 0)
        return CVxByteArray();
    return CVxByteArray(array.constData(), array.size());
}

QByteArray CVxByteArray::toQByteArray() const
{
    if (isEmpty())
        return QByteArray();
    return QByteArray(constData(), size());
}

char* CVxByteArray::data()
{
    detach();
    return writableBytes();
}

void CVxByteArray::clear()
{
    releaseBlock(d);
    d = SVxArrayData::staticNull();
}

void CVxByteArray::reallocData(unsigned capacity, unsigned options)
{
    if (d->isDetached() && !d->isRaw()) {
        SVxArrayData* moved = SVxArrayData::reallocateUnaligned(d, 1, capacity, options);
        if (!moved)
            failAllocation(capacity);
        d = moved;
        return;
    }
    SVxArrayData* block = allocateBlock(capacity, options);
    const int kept = int(std::min<std::int64_t>(d->size, std::int64_t(capacity) - 1));
    char* bytes = static_cast<char*>(block->elements());
    std::memcpy(bytes, constData(), size_t(kept));
    bytes[kept] = '\0';
    block->size = kept;
    releaseBlock(d);
    d = block;
}

void CVxByteArray::detach()
{
    if (d->isShared() || d->isRaw())
        reallocData(unsigned(d->size) + 1, detachFlags());
}

void CVxByteArray::growForAppend(std::int64_t newSize)
{
    reallocData(unsigned(checkedSize(newSize)) + 1, detachFlags() | SVxArrayData::AllocGrow);
}

void CVxByteArray::resize(int size)
{
    size = std::max(size, 0);
    if (d->isRaw() && d->isDetached() && size < d->size) {
        d->size = size;
        return;
    }
    if (size == 0 && !d->keepCapacity) {
        releaseBlock(d);
        d = SVxArrayData::staticEmpty();
        return;
    }
    if (d->isStatic()) {
        d = newBlock(size);
        return;
    }
    const unsigned needed = unsigned(size) + 1;
    const bool oversized = !d->keepCapacity && size < d->size && needed < d->capacity / 2;
    if (d->isShared() || needed > d->capacity || oversized)
        reallocData(needed, detachFlags() | SVxArrayData::AllocGrow);
    setTerminatedSize(size);
}

void CVxByteArray::reserve(int size)
{
    const int wanted = std::max(size, d->size);
    if (d->isShared() || std::int64_t(d->capacity) < std::int64_t(size) + 1) {
        reallocData(unsigned(wanted) + 1, SVxArrayData::AllocKeepCapacity);
        return;
    }
    d->keepCapacity = 1;
}

void CVxByteArray::truncate(int pos)
{
    if (pos < d->size)
        resize(pos);
}

void CVxByteArray::chop(int n)
{
    if (n > 0)
        resize(d->size - n);
}

bool CVxByteArray::pointsInto(const char* str) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(str);
    const auto first = reinterpret_cast<std::uintptr_t>(constData());
    return address >= first && address <= first + std::uintptr_t(d->size);
}

// `str` itself, or a copy of it held by `keeper` when it lies in this array's own bytes, so that a
// write that moves or shifts those bytes cannot change the source under it.
const char* CVxByteArray::stableSource(const char* str, int len, CVxByteArray& keeper) const
{
    if (!pointsInto(str))
        return str;
    keeper = CVxByteArray(str, len);
    return keeper.constData();
}

CVxByteArray& CVxByteArray::append(const CVxByteArray& ba)
{
    if (isEmpty() && d->isStatic() && !ba.d->isRaw())
        return *this = ba;
    if (!ba.isEmpty())
        appendBytes(ba.constData(), ba.size());
    return *this;
}

CVxByteArray& CVxByteArray::append(const char* str)
{
    if (str)
        appendBytes(str, lengthOf(str));
    return *this;
}

CVxByteArray& CVxByteArray::append(const char* str, int len)
{
    if (!str)
        return *this;
    if (len < 0)
        len = lengthOf(str);
    if (len > 0)
        appendBytes(str, len);
    return *this;
}

// A shared block or one without room for newSize bytes and the terminator is replaced first.
void CVxByteArray::makeRoomFor(std::int64_t newSize)
{
    if (d->isShared() || newSize + 1 > d->capacity)
        growForAppend(newSize);
}

// Grows even for len 0, so that appending an empty text to a static array gives a block of its
// own.
void CVxByteArray::appendBytes(const char* str, int len)
{
    CVxByteArray keeper;
    str = stableSource(str, len, keeper);
    const int oldSize = d->size;
    makeRoomFor(std::int64_t(oldSize) + len);
    std::memcpy(writableBytes() + oldSize, str, size_t(len));
    setTerminatedSize(oldSize + len);
}

// A negative length gives nothing to prepend and leaves the array as it is.
CVxByteArray& CVxByteArray::prepend(const char* str, int len)
{
    if (!str || len < 0)
        return *this;
    CVxByteArray keeper;
    str = stableSource(str, len, keeper);
    const int oldSize = d->size;
    makeRoomFor(std::int64_t(oldSize) + len);
    char* bytes = writableBytes();
    std::memmove(bytes + len, bytes, size_t(oldSize));
    std::memcpy(bytes, str, size_t(len));
    setTerminatedSize(oldSize + len);
    return *this;
}

CVxByteArray& CVxByteArray::insert(int i, const char* str, int len)
{
    if (i < 0 || len <= 0 || !str)
        return *this;
    CVxByteArray keeper;
    insertBytes(i, stableSource(str, len, keeper), len);
    return *this;
}

CVxByteArray& CVxByteArray::insert(int i, const char* str)
{
    if (str)
        insert(i, str, lengthOf(str));
    return *this;
}

// An array inserted into itself, or one sharing its block, is copied by the guard of the
// pointer form before the bytes move.
CVxByteArray& CVxByteArray::insert(int i, const CVxByteArray& ba)
{
    return insert(i, ba.constData(), ba.size());
}

// Positions beyond the end are padded with spaces up to i.
void CVxByteArray::insertBytes(int i, const char* str, int len)
{
    const int old = d->size;
    resize(checkedSize(std::int64_t(std::max(i, old)) + len));
    char* bytes = writableBytes();
    if (i > old)
        std::memset(bytes + old, ' ', size_t(i - old));
    else
        std::memmove(bytes + i + len, bytes + i, size_t(old - i));
    std::memcpy(bytes + i, str, size_t(len));
}

void CVxByteArray::removeRange(int pos, int len)
{
    if (len <= 0 || pos >= d->size)
        return;
    detach();
    if (len < d->size - pos) {
        char* bytes = writableBytes();
        std::memmove(bytes + pos, bytes + pos + len, size_t(d->size - pos - len));
        resize(d->size - len);
        return;
    }
    resize(pos);
}

CVxByteArray& CVxByteArray::replace(int pos, int len, const char* after)
{
    if (pos < 0)
        return *this;
    const int alen = after ? lengthOf(after) : 0;
    CVxByteArray keeper;
    after = stableSource(after, alen, keeper);
    if (len == alen && std::int64_t(pos) + len <= d->size) {
        detach();
        if (len > 0)
            std::memcpy(writableBytes() + pos, after, size_t(len));
        return *this;
    }
    removeRange(pos, len);
    return insert(pos, after, alen);
}
