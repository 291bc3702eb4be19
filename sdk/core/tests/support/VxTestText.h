#pragma once

// Test-only helpers: strings from u"..." literals, and their units back as std::u16string (a byte
// array's bytes as std::string) so that failed comparisons print readable text.

#include "CVxByteArray.h"
#include "CVxString.h"

#include <ostream>
#include <string>

// Short names for the case sensitivities that comparisons and searches take.
const auto Match = Vx::MatchCase;
const auto Ignore = Vx::IgnoreCase;

inline const CVxChar* unitsOf(const char16_t* text)
{
    return reinterpret_cast<const CVxChar*>(text);
}

inline CVxString makeString(const char16_t* text)
{
    return CVxString(unitsOf(text), -1);
}

// Any units, zeros and unpaired surrogates included.
inline CVxString stringOf(const std::u16string& units)
{
    return CVxString(unitsOf(units.c_str()), int(units.size()));
}

inline std::u16string textOf(const CVxString& string)
{
    return std::u16string(reinterpret_cast<const char16_t*>(string.unicode()), std::size_t(string.size()));
}

// Every byte, zeros included.
inline std::string bytesOf(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Which block a string points to: the two static blocks strings use, or a block of its own.
enum class BlockKind { StaticNull, StaticEmpty, Heap };

inline BlockKind blockKind(CVxString& string)
{
    const SVxArrayData* block = string.data_ptr();
    if (block == SVxArrayData::staticNull())
        return BlockKind::StaticNull;
    if (block == SVxArrayData::staticEmpty())
        return BlockKind::StaticEmpty;
    return BlockKind::Heap;
}

inline std::ostream& operator<<(std::ostream& out, BlockKind kind)
{
    const char* names[] = { "staticNull", "staticEmpty", "heap block" };
    return out << names[int(kind)];
}
