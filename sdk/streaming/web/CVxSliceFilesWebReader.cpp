#include "CVxSliceFilesWebReader.h"

#include "CVxMessageLogger.h"
#include "CVxWebReaderManager.h"
#include "VxWebReaderEvents_p.h"

#include <mutex>

CVxSliceFilesWebReader::CVxSliceFilesWebReader(CVxWebReaderManager* manager, std::unique_ptr<CVxWebAVFileInfo> info)
    : CVxBaseWebReader(manager)
    , m_info(std::move(info))
    , m_slices(m_info->segments.size())
{
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        m_slices[i].start = m_info->segments[i].start;
        m_slices[i].duration = m_info->segments[i].duration;
    }
}

bool CVxSliceFilesWebReader::acquireSlice(int index, SVxWebSliceFile* out)
{
    const std::shared_lock<std::shared_mutex> locked(m_lock);
    if (!isValidIndex(index))
        return false;
    SVxWebSliceEntry& entry = m_slices[std::size_t(index)];
    entry.stamp.store(manager()->elapsedMilliseconds(), std::memory_order_relaxed);
    if (entry.localPath.isEmpty())
        return false;
    entry.usage.fetch_add(1, std::memory_order_relaxed);
    out->start = entry.start;
    out->duration = entry.duration;
    out->localPath = entry.localPath;
    return true;
}

void CVxSliceFilesWebReader::releaseSlice(int index)
{
    const std::shared_lock<std::shared_mutex> locked(m_lock);
    if (!isValidIndex(index))
        return;
    if (m_slices[std::size_t(index)].usage.fetch_sub(1, std::memory_order_relaxed) <= 0)
        CVxMessageLogger().error("Web reader's usage counter was descreased below zero!");
}

bool CVxSliceFilesWebReader::hasSliceFile(int index) const
{
    const std::shared_lock<std::shared_mutex> locked(m_lock);
    return isValidIndex(index) && !m_slices[std::size_t(index)].localPath.isEmpty();
}

bool CVxSliceFilesWebReader::isSliceRefused(int index) const
{
    const std::shared_lock<std::shared_mutex> locked(m_lock);
    return isValidIndex(index) && m_slices[std::size_t(index)].refused;
}

bool CVxSliceFilesWebReader::postSliceRequest(int index, bool prefetch, std::int32_t* seenProgress)
{
    if (!isValidIndex(index))
        return false;
    postRequest(index, prefetch, seenProgress);
    return true;
}

void CVxSliceFilesWebReader::postCancelRequest(int index)
{
    if (!isValidIndex(index))
        return;
    addRef();
    manager()->postEvent(new CVxCancelWebRequestEvent(CVxRefPtr<CVxBaseWebReader>(this), index));
}

bool CVxSliceFilesWebReader::setSliceFile(int index, const CVxString& path, std::int64_t stamp)
{
    const std::unique_lock<std::shared_mutex> locked(m_lock);
    if (!isValidIndex(index) || !m_slices[std::size_t(index)].localPath.isEmpty())
        return false;
    SVxWebSliceEntry& entry = m_slices[std::size_t(index)];
    entry.localPath = path;
    entry.stamp.store(stamp, std::memory_order_relaxed);
    return true;
}

void CVxSliceFilesWebReader::refuseSlice(int index)
{
    const std::unique_lock<std::shared_mutex> locked(m_lock);
    if (isValidIndex(index))
        m_slices[std::size_t(index)].refused = true;
}

void CVxSliceFilesWebReader::collectIdleSlices(std::vector<SIdleSlice>* out)
{
    const std::shared_lock<std::shared_mutex> locked(m_lock);
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        const SVxWebSliceEntry& entry = m_slices[i];
        if (!entry.localPath.isEmpty() && entry.usage.load(std::memory_order_relaxed) == 0)
            out->push_back({ this, int(i), entry.stamp.load(std::memory_order_relaxed) });
    }
}

CVxString CVxSliceFilesWebReader::takeIdleSliceFile(int index)
{
    const std::unique_lock<std::shared_mutex> locked(m_lock);
    SVxWebSliceEntry& entry = m_slices[std::size_t(index)];
    if (entry.localPath.isEmpty() || entry.usage.load(std::memory_order_relaxed) >= 1)
        return CVxString();
    CVxString path = entry.localPath;
    entry.localPath.clear();
    return path;
}
