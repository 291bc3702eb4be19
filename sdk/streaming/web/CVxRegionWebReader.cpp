#include "CVxRegionWebReader.h"

#include "CVxMessageLogger.h"
#include "VxWebReplySlice_p.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

int sliceCountOf(std::int64_t size)
{
    if (size <= 0)
        return 0;
    const std::int64_t count = (size - 1) / CVxRegionWebReader::kSliceSize + 1;
    return int(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

CVxRegionWebReader::CVxRegionWebReader(CVxWebReaderManager* manager, const CVxString& url, std::int64_t size)
    : CVxBaseWebReader(manager)
    , m_url(url)
    , m_size(size)
    , m_sliceCount(sliceCountOf(size))
{
}

std::int64_t CVxRegionWebReader::sliceLength(int index) const
{
    return std::min(kSliceSize, m_size - sliceStart(index));
}

CVxByteArray CVxRegionWebReader::getSliceData(int index, bool* failed)
{
    *failed = false;
    if (!isValidIndex(index))
        return CVxByteArray();
    const std::lock_guard<std::mutex> locked(m_lock);
    if (m_failed.count(index)) {
        *failed = true;
        return CVxByteArray();
    }
    const auto found = m_slices.find(index);
    if (found == m_slices.end())
        return CVxByteArray();
    m_recentUse.splice(m_recentUse.end(), m_recentUse, found->second.recentUse);
    return found->second.data;
}

bool CVxRegionWebReader::postSliceRequest(int index, bool prefetch, std::int32_t* seenProgress)
{
    if (!isValidIndex(index))
        return false;
    postRequest(index, prefetch, seenProgress);
    return true;
}

CVxByteArray CVxRegionWebReader::rangeHeaderOf(int index) const
{
    CVxByteArray value("bytes=");
    value.append(CVxByteArray::number(static_cast<long long>(sliceStart(index))));
    value.append('-');
    value.append(CVxByteArray::number(static_cast<long long>(sliceStart(index) + sliceLength(index) - 1)));
    return value;
}

bool CVxRegionWebReader::hasSlice(int index)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return m_slices.count(index) != 0;
}

bool CVxRegionWebReader::hasFailed(int index)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    return m_failed.count(index) != 0;
}

void CVxRegionWebReader::markFailed(int index)
{
    if (!isValidIndex(index))
        return;
    const std::lock_guard<std::mutex> locked(m_lock);
    m_failed.insert(index);
}

bool CVxRegionWebReader::storeReply(int index, const CVxByteArray& body, const CVxByteArray* contentRange)
{
    if (!isValidIndex(index))
        return false;
    CVxByteArray data;
    switch (VxSliceOfWebReply(body, contentRange, m_size, sliceStart(index), sliceLength(index), &data)) {
    case EVxWebReplySlice::Held:
        break;
    case EVxWebReplySlice::EmptyBody:
        CVxMessageLogger().warning("Empty slice data!");
        return false;
    case EVxWebReplySlice::BadContentRange:
        CVxMessageLogger().error() << "Invalid Content-Range of web request: " << m_url << ": " << *contentRange;
        return false;
    case EVxWebReplySlice::Short:
        CVxMessageLogger().error() << "Web reply does not hold the requested range " << rangeHeaderOf(index) << " of "
                                   << m_url;
        return false;
    }

    const std::lock_guard<std::mutex> locked(m_lock);
    const auto found = m_slices.find(index);
    if (found != m_slices.end()) {
        found->second.data = std::move(data);
        m_recentUse.splice(m_recentUse.end(), m_recentUse, found->second.recentUse);
    } else {
        m_recentUse.push_back(index);
        m_slices.emplace(index, SSlice { std::move(data), std::prev(m_recentUse.end()) });
    }
    evictSlices();
    return true;
}

void CVxRegionWebReader::evictSlices()
{
    if (int(m_slices.size()) <= kMaxCachedSlices)
        return;
    while (int(m_slices.size()) > kMaxCachedSlices * 3 / 4) {
        m_slices.erase(m_recentUse.front());
        m_recentUse.pop_front();
    }
}
