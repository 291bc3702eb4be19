// The 'name' table: the records of the three kinds of name, each decoded by its platform.
#include "CVxFontFileReader.h"

#include "CVxMessageLogger.h"
#include "VxFontNameLanguage_p.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

// Name IDs of the 'name' table. Records with another ID are skipped before their string is read.
enum : std::uint16_t { kFamilyNameId = 1, kStyleNameId = 2, kPostScriptNameId = 6, kTypographicFamilyNameId = 16 };

// Builds each unit from two bytes by hand, so the result does not depend on the byte order of the
// machine. An odd last byte is dropped: 5 bytes give 2 units.
CVxString fromUtf16BigEndian(const CVxByteArray& bytes)
{
    const int count = bytes.size() / 2;
    std::vector<unsigned short> units(static_cast<std::size_t>(count));
    // Read as unsigned, since a plain char may be signed and a byte from 0x80 up would then spill
    // its sign into the high half of the unit.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (int i = 0; i < count; ++i)
        units[std::size_t(i)] = static_cast<unsigned short>(data[2 * i] << 8 | data[2 * i + 1]);
    return CVxString::fromUtf16(units.data(), count);
}

CVxString fromGbk(const CVxByteArray& bytes)
{
    // The text ends at the first zero byte, or with the array when there is none.
    const int length = int(std::find(bytes.constData(), bytes.constData() + bytes.size(), '\0') - bytes.constData());
    QTextCodec* codec = QTextCodec::codecForName("GBK");
    if (!codec || length == 0)
        return CVxString();
    return CVxString::fromQString(codec->toUnicode(bytes.constData(), length));
}

// Encodings 2 and 25 go through GBK. All others are read as UTF-8, which leaves plain ASCII names
// unchanged.
CVxString fromMacintosh(std::uint16_t encodingId, const CVxByteArray& bytes)
{
    if (encodingId == 2 || encodingId == 25)
        return fromGbk(bytes);
    return CVxString::fromUtf8(bytes);
}

} // namespace

// Returns true only when a family name was found. On false, face may already hold other names from
// the table.
bool CVxFontFileReader::readNameTable(std::uint32_t offset, SVxFontFaceInfo& face)
{
    std::uint16_t format = 0;
    if (!m_file.seek(offset) || !readU16(format))
        return false;
    if (format >= 2) {
        CVxMessageLogger().error("Invalid name table format!");
        return false;
    }
    std::uint16_t count = 0;
    std::uint16_t stringOffset = 0;
    if (!readU16(count) || count == 0 || !readU16(stringOffset))
        return false;
    // The whole record array is read before any string, because decodeName moves the position of
    // the same file.
    std::vector<SNameRecord> records(count);
    for (SNameRecord& record : records) {
        if (!readU16(record.platformId) || !readU16(record.encodingId) || !readU16(record.languageId)
            || !readU16(record.nameId) || !readU16(record.length) || !readU16(record.offset))
            return false;
    }
    // String offsets count from the storage area, which itself counts from the table: a table at
    // 1000 with stringOffset 78 has the string of record offset 20 at 1098. The 64-bit sum cannot
    // wrap.
    const std::int64_t storage = std::int64_t(offset) + stringOffset;
    for (const SNameRecord& record : records) {
        takeName(record, storage, face);
        // Leaves early only once all four names are there, so a font without name ID 16 has its
        // records walked to the end.
        if (!m_collectAllNames && !face.familyName.isEmpty() && !face.styleName.isEmpty()
            && !face.typographicFamilyName.isEmpty() && !face.postScriptName.isEmpty())
            break;
    }
    return !face.familyName.isEmpty();
}

void CVxFontFileReader::takeName(const SNameRecord& record, std::int64_t storage, SVxFontFaceInfo& face)
{
    CVxString* slot = nullptr;
    std::unordered_map<std::int32_t, CVxString>* names = nullptr;
    switch (record.nameId) {
    case kFamilyNameId:
        slot = &face.familyName;
        names = &face.familyNames;
        break;
    case kStyleNameId:
        // Kept in one language only: what a display name shows.
        slot = &face.styleName;
        break;
    case kTypographicFamilyNameId:
        slot = &face.typographicFamilyName;
        names = &face.typographicFamilyNames;
        break;
    case kPostScriptNameId:
        slot = &face.postScriptName;
        names = &face.postScriptNames;
        break;
    default:
        return;
    }
    // When one name per kind is enough, a filled slot saves the seek and the decoding.
    if (!m_collectAllNames && !slot->isEmpty())
        return;
    std::int32_t languageKey = 0;
    const CVxString name = decodeName(record, storage, &languageKey);
    // A name that decodes to nothing leaves the slot empty, so a later record can still fill it.
    if (slot->isEmpty())
        *slot = name;
    if (m_collectAllNames && names)
        names->emplace(languageKey, name);
}

// Writes languageKey for platforms 1 and 3 only, so the caller must set it beforehand; takeName
// passes 0. A failed seek or an unknown platform gives an empty name, and the remaining records
// are still read.
CVxString CVxFontFileReader::decodeName(const SNameRecord& record, std::int64_t storage, std::int32_t* languageKey)
{
    if (!m_file.seek(storage + record.offset))
        return CVxString();
    const CVxByteArray bytes = m_file.read(record.length);
    switch (record.platformId) {
    case 0:
        return fromUtf16BigEndian(bytes);
    case 1:
        *languageKey = VxMacintoshLanguageKey(record.languageId);
        return fromMacintosh(record.encodingId, bytes);
    case 2:
        return record.encodingId == 1 ? fromUtf16BigEndian(bytes) : CVxString::fromLatin1(bytes);
    case 3:
        *languageKey = VxWindowsLanguageKey(record.languageId);
        return fromUtf16BigEndian(bytes);
    default:
        CVxMessageLogger().error("Invalid platform id!");
        return CVxString();
    }
}
