#include "CVxAssetPackageSegmenter_p.h"

namespace {

constexpr std::uint16_t kSignatureStart = 0x4B50; // "PK"
constexpr std::uint16_t kDirectorySignatureEnd = 0x0201; // completes "PK\1\2"
constexpr std::uint32_t kHeaderSegmentLength = 22;

} // namespace

void CVxAssetPackageSegmenter::feed(const std::uint8_t* data, std::size_t size)
{
    // Behind the directory nothing is examined any more: the last segment takes it all.
    for (std::size_t i = 0; i < size && !m_directoryFound; ++i) {
        const std::uint64_t position = m_fed + i;
        if (position % 2 == 0)
            m_pendingByte = data[i];
        else
            takeWord(std::uint16_t(m_pendingByte | data[i] << 8), std::uint32_t(position - 1));
    }
    m_fed += size;
}

std::vector<SVxAssetPackageSegment> CVxAssetPackageSegmenter::finish()
{
    m_current.length = std::uint32_t(m_fed - m_current.offset);
    listCurrent();
    return std::move(m_segments);
}

void CVxAssetPackageSegmenter::takeWord(std::uint16_t word, std::uint32_t position)
{
    if (m_inHeader) {
        if (m_current.length == 2 && word == kDirectorySignatureEnd) {
            m_directoryFound = true;
            return;
        }
        m_current.length += 2;
        if (m_current.length == kHeaderSegmentLength) {
            listCurrent();
            m_current = { m_current.offset + kHeaderSegmentLength, 0, 1 };
            m_inHeader = false;
        }
        return;
    }
    if (word != kSignatureStart) {
        m_current.length += 2;
        return;
    }
    if (m_current.length != 0)
        listCurrent();
    m_current = { position, 2, 0 };
    m_inHeader = true;
}

void CVxAssetPackageSegmenter::listCurrent()
{
    m_segments.push_back(m_current);
}
