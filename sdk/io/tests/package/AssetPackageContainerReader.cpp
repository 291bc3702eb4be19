#include "AssetPackageContainerReader.h"

#include "VxAssetPackageSubstitution.h"

namespace {

class CByteCursor {
public:
    explicit CByteCursor(const std::string& bytes)
        : m_bytes(bytes)
    {
    }

    bool read32(std::uint32_t& value)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | std::uint8_t(m_bytes[m_at + std::size_t(i)]);
        m_at += 4;
        return true;
    }
    bool take(std::size_t size, std::string& out)
    {
        if (m_bytes.size() - m_at < size)
            return false;
        out = m_bytes.substr(m_at, size);
        m_at += size;
        return true;
    }
    std::string rest() const { return m_bytes.substr(m_at); }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

} // namespace

SAssetPackageContents readAssetPackageContainer(const std::string& container)
{
    SAssetPackageContents contents;
    CByteCursor cursor(container);
    if (!cursor.read32(contents.magic) || !cursor.read32(contents.version) || !cursor.read32(contents.headerLength)
        || !cursor.read32(contents.packageType))
        return contents;
    if (contents.headerLength > 16 && !cursor.take(contents.headerLength - 16, contents.headerPadding))
        return contents;
    if (contents.version < 2) {
        contents.zip = cursor.rest();
        contents.valid = true;
        return contents;
    }
    if (!cursor.read32(contents.tableLength) || contents.tableLength < 4 || (contents.tableLength - 4) % 12 != 0)
        return contents;
    for (std::uint32_t i = 0; i < (contents.tableLength - 4) / 12; ++i) {
        SVxAssetPackageSegment segment;
        if (!cursor.read32(segment.offset) || !cursor.read32(segment.length) || !cursor.read32(segment.flag))
            return contents;
        contents.segments.push_back(segment);
    }
    for (const SVxAssetPackageSegment& segment : contents.segments) {
        std::string bytes;
        if (segment.offset != contents.zip.size() || !cursor.take(segment.length, bytes))
            return contents;
        if (segment.flag == 1)
            VxRestoreAssetPackageBytes(reinterpret_cast<std::uint8_t*>(&bytes[0]), bytes.size());
        contents.zip += bytes;
    }
    contents.valid = cursor.rest().empty();
    return contents;
}
