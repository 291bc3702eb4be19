#pragma once

#include "CVxFile.h"
#include "CVxString.h"
#include "SVxFontFaceInfo.h"

#include <cstdint>
#include <vector>

// Reads the names and style hints of every face of a TrueType or OpenType file or a TrueType
// collection, from the 'head', 'name' and 'OS/2' tables only, in a few small reads. Without
// collectAllNames only the first non-empty name of each kind is decoded. A reader belongs to one
// thread; the file is open only during open().
class CVxFontFileReader {
public:
    CVxFontFileReader(const CVxString& filePath, bool collectAllNames);
    CVxFontFileReader(const CVxFontFileReader&) = delete;
    CVxFontFileReader& operator=(const CVxFontFileReader&) = delete;

    // Reads the file on the first call; true when every face was read. Later calls answer the same.
    // A face that fails ends the reading: the faces before it stay in faces().
    bool open();
    const std::vector<SVxFontFaceInfo>& faces() const { return m_faces; }

private:
    struct SNameRecord {
        std::uint16_t platformId;
        std::uint16_t encodingId;
        std::uint16_t languageId;
        std::uint16_t nameId;
        std::uint16_t length;
        std::uint16_t offset;
    };

    bool readFile();
    bool readCollection();
    bool readFace(SVxFontFaceInfo& face);
    bool readHead(std::uint32_t offset, SVxFontFaceInfo& face);
    bool readOs2(std::uint32_t offset, SVxFontFaceInfo& face);
    bool readNameTable(std::uint32_t offset, SVxFontFaceInfo& face);
    void takeName(const SNameRecord& record, std::int64_t storage, SVxFontFaceInfo& face);
    // A null string when the record cannot be read or its platform is unknown.
    CVxString decodeName(const SNameRecord& record, std::int64_t storage, std::int32_t* languageKey);

    bool readBytes(char* data, std::int64_t size);
    bool readU16(std::uint16_t& value);
    bool readU32(std::uint32_t& value);
    bool skip(std::int64_t count);

    CVxString m_filePath;
    bool m_collectAllNames;
    bool m_openAttempted = false;
    bool m_openFailed = false;
    CVxFile m_file;
    std::vector<SVxFontFaceInfo> m_faces;
};
