#pragma once

#include "CQelTexture.h"
#include "CVxLightUnknown.h"
#include "IVxCafFile.h"
#include "VxStringHash.h"

#include <QSize>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

class IVxVideoEffectResourceManager;

// A frame's texture as the animation cache gives it.
struct SVxCafFrameTexture {
    CVxRefPtr<CQelTexture> texture;
    SVxRational pixelAspectRatio { 1, 1 };
};

// One texture per decoded frame of the ".CAF" animations an effect plays, by path and frame index,
// with a reader and the header values of each animation. Beyond the limit (a count of frames, or
// the bytes of their textures) the least recently used frames go, and an animation's reader is
// closed with its last frame. A frame index of all bits set means that a time shows no frame.
//
// Belongs to one effect instance and lives on its rendering thread, with that thread's QELA
// context current; it takes no locks. Frame sources passed in are only called.
class CVxCafTextureCache {
public:
    static constexpr std::uint32_t kNoFrame = 0xFFFFFFFFu;

    // Limited by count.
    CVxCafTextureCache(IVxVideoEffectResourceManager* manager, std::uint32_t countLimit);
    CVxCafTextureCache(const CVxCafTextureCache&) = delete;
    CVxCafTextureCache& operator=(const CVxCafTextureCache&) = delete;
    ~CVxCafTextureCache();

    // Switch to that limit, then trim.
    void SetCountLimit(std::uint32_t count);
    void SetByteLimit(std::uint64_t bytes);

    // The frame shown at the time (microseconds) in the play mode, or the file's own mode for -1.
    bool GetFrameTexture(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrameTexture* out);
    // The same with frames asked of the source first (null: the cache's own reader decodes).
    bool GetFrameTextureFrom(CVxCafCacheManagerBase* source, const CVxString& path, std::int64_t microseconds,
        std::int32_t playMode, SVxCafFrameTexture* out);
    // False for an index at or beyond the frame count.
    bool GetFrameTextureByIndex(
        CVxCafCacheManagerBase* source, const CVxString& path, std::uint32_t index, SVxCafFrameTexture* out);

    // The queries below answer from what the cache already knows of the animation.
    // kNoFrame when the time shows no frame; 0 without a record or frames.
    std::uint32_t FrameIndexAt(const CVxString& path, std::int32_t playMode, std::int64_t microseconds) const;
    std::uint32_t FrameCount(const CVxString& path) const;
    // 0/1 without a record.
    SVxRational FrameRate(const CVxString& path) const;
    // -1 by -1 without a record.
    QSize ImageSize(const CVxString& path) const;
    bool IsFullyCached(const CVxString& path) const;

    // Loads every frame from the first on: 1 when the cache went over its limit (the frame just
    // made stays), 0 when all were loaded, -1 on failure.
    int Preload(CVxCafCacheManagerBase* source, const CVxString& path);

    void Clear();

    std::uint32_t entryCount() const { return std::uint32_t(m_recency.size()); }
    std::uint64_t textureBytes() const { return m_textureBytes; }

private:
    enum ELimitMode : std::uint32_t { LimitByCount = 0, LimitByBytes = 1 };

    struct SFrameEntry {
        CVxString path;
        std::uint32_t index;
        CVxRefPtr<CQelTexture> texture;
        std::uint64_t bytes;
    };
    using Recency = std::list<SFrameEntry>;
    struct SAnimation {
        CVxString path;
        std::int32_t playMode;
        std::optional<SVxCafLoopRange> loopRange;
        std::int32_t width;
        std::int32_t height;
        SVxRational pixelAspectRatio;
        SVxRational frameRate;
        std::uint32_t frameCount;
        std::map<std::uint32_t, Recency::iterator> frames;
    };

    // The path's open reader, opened on first use; null (logged) when it does not open.
    IVxCafFile* Reader(const CVxString& path);
    // The path's record, made from its reader on first use.
    SAnimation* Animation(const CVxString& path);
    const SAnimation* Known(const CVxString& path) const;
    std::optional<std::uint32_t> IndexAt(
        const SAnimation& animation, std::int32_t playMode, std::int64_t microseconds) const;
    // The frame's entry made the most recent, decoded and uploaded on a miss; null when it cannot
    // be had. Does not trim.
    SFrameEntry* Entry(CVxCafCacheManagerBase* source, SAnimation& animation, std::uint32_t index);
    bool Give(CVxCafCacheManagerBase* source, SAnimation& animation, std::uint32_t index, SVxCafFrameTexture* out);
    std::uint64_t Usage() const;
    std::uint64_t Limit() const;
    void Trim();

    CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    std::uint32_t m_countLimit;
    std::uint64_t m_byteLimit = 0;
    std::unordered_map<CVxString, std::unique_ptr<IVxCafFile>> m_readers;
    std::unordered_map<CVxString, SAnimation> m_animations;
    // Least recently used first.
    Recency m_recency;
    ELimitMode m_limitMode = LimitByCount;
    std::uint64_t m_textureBytes = 0;
};
