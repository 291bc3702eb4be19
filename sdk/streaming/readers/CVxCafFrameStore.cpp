#include "CVxCafFrameStore_p.h"

#include "CVxCafFile.h"

#include <algorithm>

CVxCafFrameStore::CVxCafFrameStore(std::int32_t frameLimit)
    : m_frameLimit(frameLimit)
{
}

SVxCafFileEntry* CVxCafFrameStore::file(const CVxString& path)
{
    const auto found = m_files.find(path);
    return found == m_files.end() ? nullptr : &found->second;
}

SVxCafFileEntry* CVxCafFrameStore::addFile(const CVxString& path, const CVxCafFile& file)
{
    SVxCafFileEntry entry { path, file.defaultLoopMode(), file.repeatPattern(), file.width(), file.height(),
        file.pixelAspectRatio(), file.frameRate(), file.frameCount(), {} };
    return &m_files.emplace(path, std::move(entry)).first->second;
}

std::optional<std::uint32_t> CVxCafFrameStore::frameIndexAt(
    const SVxCafFileEntry& file, std::int64_t microseconds, std::int32_t playMode, bool takeDefault) const
{
    if (file.frameCount == 0)
        return std::nullopt;
    const std::int32_t mode = playMode < 0 && takeDefault ? file.defaultLoopMode : playMode;
    return CafFrameIndexAtTime(file.frameRate, file.frameCount, microseconds, mode, file.repeatPattern);
}

SVxCafFrameEntry* CVxCafFrameStore::touch(SVxCafFileEntry& file, std::uint32_t index)
{
    const auto found = file.frames.find(index);
    if (found == file.frames.end())
        return nullptr;
    m_recency.splice(m_recency.begin(), m_recency, found->second);
    return &*found->second;
}

SVxCafFrameEntry* CVxCafFrameStore::find(const CVxString& path, std::uint32_t index)
{
    SVxCafFileEntry* entry = file(path);
    if (!entry)
        return nullptr;
    const auto found = entry->frames.find(index);
    return found == entry->frames.end() ? nullptr : &*found->second;
}

SVxCafFrameEntry* CVxCafFrameStore::add(
    SVxCafFileEntry& file, std::uint32_t index, CVxComPtr<IVxVideoFrame> color, CVxComPtr<IVxVideoFrame> alpha)
{
    m_recency.push_front({ file.path, index, std::move(color), std::move(alpha), {} });
    file.frames[index] = m_recency.begin();
    return &m_recency.front();
}

void CVxCafFrameStore::remove(const CVxString& path, std::uint32_t index)
{
    SVxCafFileEntry* entry = file(path);
    if (!entry)
        return;
    const auto found = entry->frames.find(index);
    if (found != entry->frames.end())
        erase(found->second);
}

SVxCafFrameEntry* CVxCafFrameStore::firstPending()
{
    for (auto frame = m_recency.rbegin(); frame != m_recency.rend(); ++frame) {
        if (frame->pendingDecode)
            return &*frame;
    }
    return nullptr;
}

std::list<SVxCafFrameEntry>::iterator CVxCafFrameStore::erase(std::list<SVxCafFrameEntry>::iterator frame)
{
    const auto owner = m_files.find(frame->path);
    owner->second.frames.erase(frame->index);
    if (owner->second.frames.empty())
        m_files.erase(owner);
    return m_recency.erase(frame);
}

void CVxCafFrameStore::trim()
{
    auto frame = m_recency.end();
    while (m_recency.size() > std::size_t(std::max(m_frameLimit, 0)) && frame != m_recency.begin()) {
        --frame;
        if (!frame->pendingDecode)
            frame = erase(frame);
    }
}

void CVxCafFrameStore::clear()
{
    m_files.clear();
    m_recency.clear();
}

SVxCafFrames CVxCafFrameStore::resultOf(const SVxCafFileEntry& file, const SVxCafFrameEntry& frame, bool withAlpha)
{
    SVxCafFrames result;
    result.color = frame.color;
    if (withAlpha)
        result.alpha = frame.alpha;
    result.pixelAspectRatio = file.pixelAspectRatio;
    return result;
}
