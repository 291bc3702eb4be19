/*
 * Keeps decoded animation frames as textures, evicting the least recently used when a count or
 * byte limit is exceeded. A request finds or creates the animation's record, turns a time into a
 * frame index, and then finds or uploads that frame. One recency list across all animations owns
 * the entries, oldest first, while each record maps frame indices to iterators into it. The list,
 * these maps and the byte total must change together. The const queries read existing records
 * without opening a file.
 */
#include "CVxCafTextureCache.h"

#include "CVxMessageLogger.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxUploadHostVideoFrame.h"

CVxCafTextureCache::CVxCafTextureCache(IVxVideoEffectResourceManager* manager, std::uint32_t countLimit)
    : m_manager(manager)
    , m_countLimit(countLimit)
{
    // Adds the reference that m_manager holds, as the constructor is passed a plain pointer.
    if (manager)
        manager->AddRef();
}

CVxCafTextureCache::~CVxCafTextureCache()
{
    Clear();
}

// Replaces a byte limit if one was in force, and evicts at once whatever exceeds the new limit.
void CVxCafTextureCache::SetCountLimit(std::uint32_t count)
{
    m_limitMode = LimitByCount;
    m_countLimit = count;
    Trim();
}

void CVxCafTextureCache::SetByteLimit(std::uint64_t bytes)
{
    m_limitMode = LimitByBytes;
    m_byteLimit = bytes;
    Trim();
}

// Opens the file on first use and keeps the reader until the animation's last frame is evicted or
// the cache is cleared. A failed open is not remembered, so the next call tries and logs again.
IVxCafFile* CVxCafTextureCache::Reader(const CVxString& path)
{
    const auto found = m_readers.find(path);
    if (found != m_readers.end())
        return found->second.get();
    std::unique_ptr<IVxCafFile> opened = VxOpenCafFile(path, 0);
    if (!opened) {
        CVxMessageLogger().error() << "Failed to get CAF reader for " << path;
        return nullptr;
    }
    return m_readers.emplace(path, std::move(opened)).first->second.get();
}

CVxCafTextureCache::SAnimation* CVxCafTextureCache::Animation(const CVxString& path)
{
    const auto found = m_animations.find(path);
    if (found != m_animations.end())
        return &found->second;
    const IVxCafFile* reader = Reader(path);
    if (!reader)
        return nullptr;
    // Copies the file's properties, so that later queries need no reader; the frame map starts
    // empty.
    SAnimation animation { path, reader->PlayMode(), reader->LoopRange(), reader->Width(), reader->Height(),
        reader->PixelAspectRatio(), reader->FrameRate(), reader->FrameCount(), {} };
    return &m_animations.emplace(path, std::move(animation)).first->second;
}

// Finds a record without creating one, so the queries built on it treat an animation that was
// never requested, or was evicted entirely, as unknown.
const CVxCafTextureCache::SAnimation* CVxCafTextureCache::Known(const CVxString& path) const
{
    const auto found = m_animations.find(path);
    return found == m_animations.end() ? nullptr : &found->second;
}

std::optional<std::uint32_t> CVxCafTextureCache::IndexAt(
    const SAnimation& animation, std::int32_t playMode, std::int64_t microseconds) const
{
    // A negative play mode selects the one stored in the file.
    const std::int32_t mode = playMode < 0 ? animation.playMode : playMode;
    return CafFrameIndexAtTime(animation.frameRate, animation.frameCount, microseconds, mode, animation.loopRange);
}

// Finds or creates the texture of one frame and marks it as most recently used. It never trims, so
// the entry and the animation record remain valid for the caller until Trim or Clear runs.
CVxCafTextureCache::SFrameEntry* CVxCafTextureCache::Entry(
    CVxCafCacheManagerBase* source, SAnimation& animation, std::uint32_t index)
{
    const auto cached = animation.frames.find(index);
    if (cached != animation.frames.end()) {
        // Splicing moves the node without invalidating the iterator held in the frame map.
        m_recency.splice(m_recency.end(), m_recency, cached->second);
        return &*cached->second;
    }
    IVxCafFile* reader = Reader(animation.path);
    if (!reader)
        return nullptr;
    SVxCafFrames frames;
    if (source)
        source->GetFrame(animation.path, index, &frames);
    // The source is asked first; without a colour image from it, or without a source, the file is
    // decoded here.
    if (!frames.color)
        frames = reader->DecodeFrame(index);
    if (!frames.color)
        return nullptr;
    CVxRefPtr<CQelTexture> texture = frames.alpha
        ? UploadHostVideoFrameWithAlphaToTexture(frames.color.get(), frames.alpha.get(), m_manager.get())
        : UploadHostVideoFrameToTexture(frames.color.get(), m_manager.get());
    if (!texture) {
        CVxMessageLogger().error() << "Failed to allocate texture for frame(index=" << index << ") from "
                                   << animation.path;
        return nullptr;
    }
    const SQelSize size = texture->GetSize();
    // Widened before multiplying, so that large sizes do not overflow 32 bits. A 1920 x 1080
    // texture at 4 bytes per pixel counts as 8294400 bytes.
    const std::uint64_t bytes
        = std::uint64_t(size.width) * std::uint64_t(size.height) * QelTextureFormatBytesPerPixel(texture->GetFormat());
    m_recency.push_back({ animation.path, index, std::move(texture), bytes });
    animation.frames[index] = std::prev(m_recency.end());
    m_textureBytes += bytes;
    return &m_recency.back();
}

bool CVxCafTextureCache::Give(
    CVxCafCacheManagerBase* source, SAnimation& animation, std::uint32_t index, SVxCafFrameTexture* out)
{
    const SFrameEntry* entry = Entry(source, animation, index);
    if (!entry)
        return false;
    // The result is filled before Trim, because Trim may evict this very entry and, with its last
    // frame, the animation record. With a limit of 0 that happens on every call.
    out->texture = entry->texture;
    out->pixelAspectRatio = animation.pixelAspectRatio;
    Trim();
    return true;
}

bool CVxCafTextureCache::GetFrameTexture(
    const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrameTexture* out)
{
    return GetFrameTextureFrom(nullptr, path, microseconds, playMode, out);
}

bool CVxCafTextureCache::GetFrameTextureFrom(CVxCafCacheManagerBase* source, const CVxString& path,
    std::int64_t microseconds, std::int32_t playMode, SVxCafFrameTexture* out)
{
    *out = {};
    SAnimation* animation = Animation(path);
    if (!animation || animation->frameCount == 0)
        return false;
    const std::optional<std::uint32_t> index = IndexAt(*animation, playMode, microseconds);
    // A time for which there is no frame gives false and leaves *out empty.
    return index && Give(source, *animation, *index, out);
}

bool CVxCafTextureCache::GetFrameTextureByIndex(
    CVxCafCacheManagerBase* source, const CVxString& path, std::uint32_t index, SVxCafFrameTexture* out)
{
    *out = {};
    SAnimation* animation = Animation(path);
    if (!animation || index >= animation->frameCount)
        return false;
    return Give(source, *animation, index, out);
}

std::uint32_t CVxCafTextureCache::FrameIndexAt(
    const CVxString& path, std::int32_t playMode, std::int64_t microseconds) const
{
    const SAnimation* animation = Known(path);
    if (!animation || animation->frameCount == 0)
        return 0;
    // An unknown or empty animation has answered 0 above; kNoFrame means that the animation is
    // loaded but shows nothing at this time.
    return IndexAt(*animation, playMode, microseconds).value_or(kNoFrame);
}

std::uint32_t CVxCafTextureCache::FrameCount(const CVxString& path) const
{
    const SAnimation* animation = Known(path);
    return animation ? animation->frameCount : 0;
}

SVxRational CVxCafTextureCache::FrameRate(const CVxString& path) const
{
    const SAnimation* animation = Known(path);
    return animation ? animation->frameRate : SVxRational { 0, 1 };
}

QSize CVxCafTextureCache::ImageSize(const CVxString& path) const
{
    const SAnimation* animation = Known(path);
    return animation ? QSize(animation->width, animation->height) : QSize(-1, -1);
}

bool CVxCafTextureCache::IsFullyCached(const CVxString& path) const
{
    const SAnimation* animation = Known(path);
    // The map has one element per index, so repeated requests for a frame do not count twice. An
    // animation without frames is never fully cached.
    return animation && animation->frameCount > 0 && animation->frames.size() == animation->frameCount;
}

// Loads the frames in order and returns 0 when all are held, 1 when the limit was exceeded and -1
// on failure; frames loaded before an early return stay cached. Nothing is trimmed here: with a
// count limit of 3 and an empty cache, a 5-frame animation stops after its fourth frame, and all
// four stay until the next Trim. Frames of other animations count toward the limit too.
int CVxCafTextureCache::Preload(CVxCafCacheManagerBase* source, const CVxString& path)
{
    SAnimation* animation = Animation(path);
    if (!animation || animation->frameCount == 0)
        return -1;
    for (std::uint32_t index = 0; index < animation->frameCount; ++index) {
        if (!Entry(source, *animation, index))
            return -1;
        if (Usage() > Limit())
            return 1;
    }
    return 0;
}

// Entries or bytes, in the same unit as Limit. The byte total is kept up to date in both modes, so
// switching to a byte limit takes effect immediately.
std::uint64_t CVxCafTextureCache::Usage() const
{
    return m_limitMode == LimitByCount ? m_recency.size() : m_textureBytes;
}

std::uint64_t CVxCafTextureCache::Limit() const
{
    return m_limitMode == LimitByCount ? m_countLimit : m_byteLimit;
}

void CVxCafTextureCache::Trim()
{
    while (Usage() > Limit() && !m_recency.empty()) {
        const SFrameEntry& oldest = m_recency.front();
        // The lookup relies on every listed entry having a record, which holds because a record is
        // erased only once its last frame is gone.
        const auto animation = m_animations.find(oldest.path);
        animation->second.frames.erase(oldest.index);
        m_textureBytes -= oldest.bytes;
        const bool lastFrame = animation->second.frames.empty();
        // Copied because `oldest` refers into the node that pop_front destroys, and the path is
        // still needed to erase the reader.
        const CVxString path = oldest.path;
        m_recency.pop_front();
        if (!lastFrame)
            continue;
        // Without frames the animation is forgotten altogether: its file reader is dropped, and
        // the queries treat it as unknown until it is requested again.
        m_readers.erase(path);
        m_animations.erase(animation);
    }
}

// Drops the records, whose maps hold iterators into the recency list, before the list itself. The
// limit and its mode stay as they are.
void CVxCafTextureCache::Clear()
{
    m_readers.clear();
    m_animations.clear();
    m_recency.clear();
    m_textureBytes = 0;
}
