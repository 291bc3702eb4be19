#include "SfntTestFiles.h"

namespace {

void put16(std::string& out, std::uint32_t value)
{
    out += char(value >> 8 & 0xff);
    out += char(value & 0xff);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}

std::string headTable(const STestFontFace& face)
{
    std::string table(44, '\0');
    put16(table, face.macStyle);
    table.append(8, '\0');
    return table;
}

std::string os2Table(const STestFontFace& face)
{
    std::string table;
    put16(table, face.os2Version);
    put16(table, 500); // xAvgCharWidth
    put16(table, face.weightClass);
    table.append(26, '\0');
    std::string panose(10, '\0');
    panose[2] = char(face.panoseWeight);
    table += panose;
    table.append(54, '\0');
    return table;
}

std::string nameTable(const STestFontFace& face)
{
    std::string table;
    put16(table, face.nameFormat);
    put16(table, std::uint32_t(face.names.size()));
    put16(table, std::uint32_t(6 + 12 * face.names.size()));
    std::string storage;
    for (const STestFontName& name : face.names) {
        put16(table, name.platformId);
        put16(table, name.encodingId);
        put16(table, name.languageId);
        put16(table, name.nameId);
        put16(table, std::uint32_t(name.bytes.size()));
        put16(table, std::uint32_t(storage.size()));
        storage += name.bytes;
    }
    return table + storage;
}

// The face's table directory and tables, placed at offset in its file.
std::string faceBytes(const STestFontFace& face, std::uint32_t offset)
{
    std::vector<std::pair<std::string, std::string>> tables;
    if (face.hasOs2)
        tables.emplace_back("OS/2", os2Table(face));
    if (face.hasHead)
        tables.emplace_back("head", headTable(face));
    tables.emplace_back("name", nameTable(face));
    std::string out = face.sfntVersion;
    put16(out, std::uint32_t(tables.size()));
    out.append(6, '\0');
    std::uint32_t tableOffset = offset + 12 + 16 * std::uint32_t(tables.size());
    std::string data;
    for (const auto& table : tables) {
        out += table.first;
        put32(out, 0);
        put32(out, tableOffset + std::uint32_t(data.size()));
        put32(out, std::uint32_t(table.second.size()));
        data += table.second;
    }
    return out + data;
}

} // namespace

std::string utf16BigEndian(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii)
        put16(out, std::uint8_t(c));
    return out;
}

STestFontFace windowsFace(const std::string& family, const std::string& postScript, const std::string& typographic)
{
    STestFontFace face;
    face.names = { { 3, 1, 1033, 1, utf16BigEndian(family) }, { 3, 1, 1033, 6, utf16BigEndian(postScript) } };
    if (!typographic.empty())
        face.names.push_back({ 3, 1, 1033, 16, utf16BigEndian(typographic) });
    return face;
}

std::string sfntFile(const STestFontFace& face)
{
    return faceBytes(face, 0);
}

std::string collectionFile(const std::vector<STestFontFace>& faces, std::uint16_t majorVersion)
{
    std::string header = "ttcf";
    put16(header, majorVersion);
    put16(header, 0);
    put32(header, std::uint32_t(faces.size()));
    std::uint32_t offset = 12 + 4 * std::uint32_t(faces.size());
    std::string body;
    for (const STestFontFace& face : faces) {
        put32(header, offset + std::uint32_t(body.size()));
        body += faceBytes(face, offset + std::uint32_t(body.size()));
    }
    return header + body;
}
