#pragma once

// The packed little-endian form of a JSON document: an 8-byte header ("qbjs", version 1) followed
// by the root base. Every array and object is a base {size, countAndKind, tableOffset} with its data
// behind it and its table last. Fields are read and written through memcpy because doubles and
// 32-bit fields of a block need not be aligned for their type.

#include <cstdint>
#include <cstring>

namespace VxJson {

// The reach of the 27-bit payload: every data offset and every base size stays below it.
constexpr std::uint32_t MaxSize = 0x7FFFFFF;
constexpr std::uint32_t kTag = 0x736A6271;
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kHeaderSize = 8;
constexpr std::uint32_t kBaseSize = 12;
// Longer strings, and strings with a unit above 255, are stored as UTF-16.
constexpr int kMaxLatin1Length = 0x7FFF;

enum StoredType : std::uint32_t {
    TypeNull = 0,
    TypeBool = 1,
    TypeDouble = 2,
    TypeString = 3,
    TypeArray = 4,
    TypeObject = 5
};

template <typename T> T load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void store(char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}
inline std::uint32_t load32(const char* p)
{
    return load<std::uint32_t>(p);
}
inline void store32(char* p, std::uint32_t v)
{
    store(p, v);
}
inline std::uint16_t load16(const char* p)
{
    return load<std::uint16_t>(p);
}
inline void store16(char* p, std::uint16_t v)
{
    store(p, v);
}
inline double loadDouble(const char* p)
{
    return load<double>(p);
}
inline void storeDouble(char* p, double v)
{
    store(p, v);
}
inline std::uint32_t roundUp4(std::uint32_t n)
{
    return (n + 3u) & ~3u;
}

// Block header and base fields.

inline void writeHeader(char* raw)
{
    store32(raw, kTag);
    store32(raw + 4, kVersion);
}
inline std::uint32_t baseSize(const char* base)
{
    return load32(base);
}
inline void setBaseSize(char* base, std::uint32_t size)
{
    store32(base, size);
}
inline std::uint32_t baseCount(const char* base)
{
    return load32(base + 4) >> 1;
}
inline bool baseIsObject(const char* base)
{
    return load32(base + 4) & 1u;
}
inline void setCountAndKind(char* base, std::uint32_t count, bool object)
{
    store32(base + 4, count << 1 | std::uint32_t(object));
}
inline std::uint32_t tableOffset(const char* base)
{
    return load32(base + 8);
}
inline void setTableOffset(char* base, std::uint32_t offset)
{
    store32(base + 8, offset);
}
inline void writeBase(char* base, std::uint32_t size, std::uint32_t count, bool object, std::uint32_t table)
{
    setBaseSize(base, size);
    setCountAndKind(base, count, object);
    setTableOffset(base, table);
}
// An array's slot is its element's value word; an object's slot is the offset of its entry.
inline std::uint32_t slot(const char* base, std::uint32_t i)
{
    return load32(base + tableOffset(base) + 4 * i);
}
inline void setSlot(char* base, std::uint32_t i, std::uint32_t value)
{
    store32(base + tableOffset(base) + 4 * i, value);
}

// Value words: type in bits 0-2, the inline flag in bit 3, the Latin-1 key flag in bit 4 and the
// payload in bits 5-31.

constexpr std::uint32_t kInlineFlag = 1u << 3;
constexpr std::uint32_t kLatin1KeyFlag = 1u << 4;

inline std::uint32_t makeWord(std::uint32_t type, bool inlined, bool latin1Key, std::uint32_t payload)
{
    return type | (inlined ? kInlineFlag : 0u) | (latin1Key ? kLatin1KeyFlag : 0u) | payload << 5;
}
inline std::uint32_t wordType(std::uint32_t word)
{
    return word & 7u;
}
inline bool wordInline(std::uint32_t word)
{
    return word & kInlineFlag;
}
inline bool wordLatin1Key(std::uint32_t word)
{
    return word & kLatin1KeyFlag;
}
inline std::uint32_t wordPayload(std::uint32_t word)
{
    return word >> 5;
}
inline std::int32_t wordInlineInt(std::uint32_t word)
{
    return std::int32_t(word) >> 5;
}

// Stored strings and keys, seen as their code units.
struct SUnits {
    const char* data = nullptr;
    int length = 0;
    bool latin1 = true;

    unsigned unit(int i) const { return latin1 ? static_cast<unsigned char>(data[i]) : load16(data + 2 * i); }
};

// A string stored at `p`: {16-bit length, bytes} or {32-bit length, units}.
inline SUnits storedString(const char* p, bool latin1)
{
    if (latin1)
        return { p + 2, load16(p), true };
    return { p + 4, int(load32(p)), false };
}
inline std::uint32_t stringStorage(int length, bool latin1)
{
    return latin1 ? roundUp4(2u + std::uint32_t(length)) : roundUp4(4u + 2u * std::uint32_t(length));
}

// An object's member entry: the value word, then the key stored as a string.
inline SUnits entryKey(const char* entry)
{
    return storedString(entry + 4, wordLatin1Key(load32(entry)));
}
inline std::uint32_t entrySize(const char* entry)
{
    const SUnits key = entryKey(entry);
    return 4u + stringStorage(key.length, key.latin1);
}

// Two Latin-1 keys in key order, eight bytes at a time: read as big-endian numbers, eight bytes
// order as their first differing byte does. Inline, because member lookups are mostly this.
inline int compareLatin1Keys(const SUnits& a, const SUnits& b)
{
    const int common = a.length < b.length ? a.length : b.length;
    int i = 0;
    for (; i + 8 <= common; i += 8) {
        const std::uint64_t x = load<std::uint64_t>(a.data + i);
        const std::uint64_t y = load<std::uint64_t>(b.data + i);
        if (x != y)
            return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
    for (; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(a.data[i]);
        const unsigned char y = static_cast<unsigned char>(b.data[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length - b.length;
}

int compareUnitKeys(const SUnits& a, const SUnits& b);

// Key order: code units one by one as unsigned 16-bit numbers, the shorter key first on a prefix;
// only the sign of the result counts.
inline int compareKeys(const SUnits& a, const SUnits& b)
{
    return a.latin1 && b.latin1 ? compareLatin1Keys(a, b) : compareUnitKeys(a, b);
}

// Bytes that the data of a value word take at base + payload (0 for values stored in the word).
std::uint32_t dataStorage(const char* base, std::uint32_t word);

} // namespace VxJson
