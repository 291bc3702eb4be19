#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small TrueType files and collections made in the test, with just the tables the font file reader
// reads. Every number is written big-endian, as the format has it.
struct STestFontName {
    std::uint16_t platformId;
    std::uint16_t encodingId;
    std::uint16_t languageId;
    std::uint16_t nameId;
    std::string bytes;
};

struct STestFontFace {
    std::string sfntVersion = std::string("\0\1\0\0", 4);
    bool hasHead = true;
    std::uint16_t macStyle = 0;
    bool hasOs2 = true;
    std::uint16_t os2Version = 4;
    std::uint16_t weightClass = 400;
    std::uint8_t panoseWeight = 0;
    std::uint16_t nameFormat = 0;
    std::vector<STestFontName> names;
};

// UTF-16 big-endian bytes of ASCII text.
std::string utf16BigEndian(const std::string& ascii);
// A face whose Windows English names are family, PostScript name and (when not empty) typographic family.
STestFontFace windowsFace(
    const std::string& family, const std::string& postScript, const std::string& typographic = {});
// One face as a whole file.
std::string sfntFile(const STestFontFace& face);
// The faces as a TrueType collection.
std::string collectionFile(const std::vector<STestFontFace>& faces, std::uint16_t majorVersion = 1);
