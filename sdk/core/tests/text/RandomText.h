#pragma once

// Test-only random UTF-16 text, reproducible from a fixed seed.

#include <iterator>
#include <random>
#include <string>

// A to Z onto a to z, the library's only case fold.
inline std::u16string foldedUnits(std::u16string text)
{
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit + 0x20);
    }
    return text;
}

// Random text over units that fold, almost fold or pair, so that near misses and hash collisions
// are common.
class RandomText {
public:
    std::u16string text(int size)
    {
        static const char16_t alphabet[] = { u'A', u'Z', u'a', u'z', u'@', u'[', u'`', u'{', 0x00c0, 0x00e0, 0xd800,
            0xdc00, 0xdbff, 0xdfff, u'b', u'B' };
        std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 1);
        std::u16string result(std::size_t(size), u' ');
        for (char16_t& unit : result)
            unit = alphabet[pick(m_engine)];
        return result;
    }
    // Mostly a piece of the haystack with its letters' case flipped at random, so that it is found.
    std::u16string needleFor(const std::u16string& haystack, int size)
    {
        if (number(0, 3) == 0 || size > int(haystack.size()))
            return text(size);
        std::u16string piece = haystack.substr(std::size_t(number(0, int(haystack.size()) - size)), std::size_t(size));
        for (char16_t& unit : piece) {
            if (number(0, 1) && ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')))
                unit ^= 0x20;
        }
        return piece;
    }
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }

private:
    std::mt19937 m_engine { 20240611u };
};
