#pragma once

#include "SVxArrayData.h"
#include "VxNamespace.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QByteArray;
class CVxByteArrayMatcher;

// Hands a block of 1-byte elements to a CVxByteArray, which takes it over without counting another
// holder.
struct SVxByteArrayDataPtr {
    SVxArrayData* ptr;
};

// The SDK's implicitly shared array of bytes: one pointer to a shared block (SVxArrayData) with
// 1-byte elements. Copies share the block and count a holder atomically; every writer detaches
// first, so a block seen by several holders never changes. One object is used by one thread at a
// time; copies of it may live in other threads.
// A block that owns its bytes keeps a 0 byte after the last one. A raw array (fromRawData) points
// at bytes that the caller owns and keeps alive; it is not terminated and is never written: the
// first write copies it into a block of its own.
// A write that would grow an array beyond the block limit, or that finds the heap exhausted, logs
// an error and aborts the process: the operations have no error path.
class CVxByteArray {
public:
    CVxByteArray() noexcept
        : d(SVxArrayData::staticNull())
    {
    }
    CVxByteArray(const char* data, int size = -1);
    CVxByteArray(int size, char ch);
    CVxByteArray(int size, Vx::Initialization);
    explicit CVxByteArray(SVxByteArrayDataPtr dd) noexcept
        : d(dd.ptr)
    {
    }
    CVxByteArray(const CVxByteArray& other) noexcept
        : d(other.d)
    {
        d->acquire();
    }
    CVxByteArray(CVxByteArray&& other) noexcept
        : d(other.d)
    {
        other.d = SVxArrayData::staticNull();
    }
    ~CVxByteArray() { releaseBlock(d); }

    CVxByteArray& operator=(const CVxByteArray& other) noexcept;
    CVxByteArray& operator=(CVxByteArray&& other) noexcept
    {
        std::swap(d, other.d);
        return *this;
    }
    CVxByteArray& operator=(const char* str);

    static CVxByteArray fromRawData(const char* data, int size);
    static CVxByteArray fromQByteArray(const QByteArray& array);
    QByteArray toQByteArray() const;

    // Size, sharing and access. Indexes must lie in [0, size).
    int size() const { return d->size; }
    bool isEmpty() const { return d->size == 0; }
    bool isNull() const { return d == SVxArrayData::staticNull(); }
    bool isDetached() const { return d->isDetached(); }
    bool isSharedWith(const CVxByteArray& other) const { return d == other.d; }
    const SVxArrayData* data_ptr() const { return d; }
    const char* constData() const { return static_cast<const char*>(d->elements()); }
    char at(int i) const
    {
        assert(i >= 0 && i < d->size);
        return constData()[i];
    }
    char operator[](int i) const { return at(i); }
    char* data();

    void resize(int size);
    void reserve(int size);
    void truncate(int pos);
    void chop(int n);
    void clear();

    // Editing. A text that lies in the array's own bytes is copied before the array changes.
    CVxByteArray& append(const CVxByteArray& ba);
    CVxByteArray& append(char ch)
    {
        if (d->isShared() || unsigned(d->size) + 2u > d->capacity)
            growForAppend(std::int64_t(d->size) + 1);
        char* bytes = writableBytes();
        bytes[d->size] = ch;
        bytes[++d->size] = '\0';
        return *this;
    }
    CVxByteArray& append(const char* str);
    CVxByteArray& append(const char* str, int len);
    CVxByteArray& prepend(const char* str, int len);
    CVxByteArray& insert(int i, const char* str, int len);
    CVxByteArray& insert(int i, const char* str);
    CVxByteArray& insert(int i, const CVxByteArray& ba);
    CVxByteArray& replace(int pos, int len, const char* after);
    CVxByteArray& replace(const char* before, int bsize, const char* after, int asize);
    CVxByteArray& replace(const CVxByteArray& before, const CVxByteArray& after);

    // Search; -1 when nothing is found.
    int indexOf(char ch, int from = 0) const;
    int indexOf(const char* str, int from = 0) const;
    int indexOf(const CVxByteArray& ba, int from = 0) const;
    int lastIndexOf(char ch, int from = -1) const;
    bool startsWith(const char* str) const;
    bool endsWith(const char* str) const;
    bool endsWith(char ch) const;

    // Slicing and transformation. Results that cover the whole array share its block.
    CVxByteArray left(int len) const;
    CVxByteArray mid(int pos, int len = -1) const;
    CVxByteArray leftJustified(int width, char fill = ' ', bool truncate = false) const;
    std::vector<CVxByteArray> split(char sep) const;
    CVxByteArray trimmed() const&;
    CVxByteArray trimmed() &&;
    CVxByteArray simplified() const;
    CVxByteArray toLower() const;
    CVxByteArray toHex() const;

    // Numbers as text. Formatting and parsing always use '.' as the decimal separator, whatever
    // locale the process has set. A base outside 2 to 36 formats as a null array.
    CVxByteArray& setNum(long long n, int base = 10);
    CVxByteArray& setNum(unsigned long long n, int base = 10);
    static CVxByteArray number(int n, int base = 10);
    static CVxByteArray number(unsigned int n, int base = 10);
    static CVxByteArray number(long long n, int base = 10);
    static CVxByteArray number(unsigned long long n, int base = 10);
    static CVxByteArray number(double x, char format = 'g', int precision = 6);

    // Text as numbers: the whole array up to its first 0 byte, white space allowed around the
    // number. A failed parse returns 0 and sets *ok (when given) to false.
    int toInt(bool* ok = nullptr, int base = 10) const;
    unsigned int toUInt(bool* ok = nullptr, int base = 10) const;
    long long toLongLong(bool* ok = nullptr, int base = 10) const;
    unsigned long long toULongLong(bool* ok = nullptr, int base = 10) const;
    double toDouble(bool* ok = nullptr) const;
    float toFloat(bool* ok = nullptr) const;

private:
    // The most bytes an array holds: the block limit less the header and the terminator.
    static constexpr int kMaxSize = 0x7FFFFFFF - int(SVxArrayData::kHeaderSize) - 1;

    static void releaseBlock(SVxArrayData* block)
    {
        if (block->release())
            SVxArrayData::deallocate(block, 1, 8);
    }
    static int checkedSize(std::int64_t size);
    static SVxArrayData* allocateBlock(std::uint64_t capacity, unsigned options);
    static SVxArrayData* newBlock(int size);

    char* writableBytes() { return static_cast<char*>(d->elements()); }
    unsigned detachFlags() const { return d->keepCapacity ? SVxArrayData::AllocKeepCapacity : 0u; }
    bool pointsInto(const char* str) const;
    const char* stableSource(const char* str, int len, CVxByteArray& keeper) const;
    void setTerminatedSize(int size)
    {
        d->size = size;
        writableBytes()[size] = '\0';
    }

    void reallocData(unsigned capacity, unsigned options);
    void detach();
    void growForAppend(std::int64_t newSize);
    void makeRoomFor(std::int64_t newSize);
    void appendBytes(const char* str, int len);
    void insertBytes(int i, const char* str, int len);
    void removeRange(int pos, int len);

    void replaceEqualLength(const CVxByteArrayMatcher& matcher, int bsize, const char* after);
    void replaceShorter(const CVxByteArrayMatcher& matcher, int bsize, const char* after, int asize);
    void replaceLonger(const CVxByteArrayMatcher& matcher, int bsize, const char* after, int asize);
    // Takes the text of VxIntegerText: null (for a base it refuses) makes the array null.
    CVxByteArray& setIntegerText(const char* text, const char* end);

    SVxArrayData* d;
};

int compare(const CVxByteArray& a, const CVxByteArray& b);
int compare(const CVxByteArray& a, const char* s);

bool operator==(const CVxByteArray& a, const CVxByteArray& b);
bool operator==(const CVxByteArray& a, const char* s);
inline bool operator==(const char* s, const CVxByteArray& a)
{
    return a == s;
}
inline bool operator!=(const CVxByteArray& a, const CVxByteArray& b)
{
    return !(a == b);
}
inline bool operator!=(const CVxByteArray& a, const char* s)
{
    return !(a == s);
}
inline bool operator!=(const char* s, const CVxByteArray& a)
{
    return !(a == s);
}
inline bool operator<(const CVxByteArray& a, const CVxByteArray& b)
{
    return compare(a, b) < 0;
}
inline bool operator<=(const CVxByteArray& a, const CVxByteArray& b)
{
    return compare(a, b) <= 0;
}
inline bool operator>(const CVxByteArray& a, const CVxByteArray& b)
{
    return compare(a, b) > 0;
}
inline bool operator>=(const CVxByteArray& a, const CVxByteArray& b)
{
    return compare(a, b) >= 0;
}

unsigned VxHash(const CVxByteArray& ba, unsigned seed);

// Inflates a 4-byte big-endian size header followed by a zlib stream. Null on failure, with a
// warning; a header of four zero bytes gives null silently.
CVxByteArray VxUncompress(const unsigned char* data, int nbytes);

namespace std {
template <> struct hash<CVxByteArray> {
    size_t operator()(const CVxByteArray& key) const noexcept { return VxHash(key, 0); }
};
template <> struct equal_to<CVxByteArray> {
    bool operator()(const CVxByteArray& a, const CVxByteArray& b) const { return a == b; }
};
} // namespace std
