/*
 * Finds textures by key through a hash index whose values point into a recency list, and loads or
 * uploads them on a miss. A hit goes through Touch, which moves the entry to the list's end; a
 * miss that yields a texture goes through Insert, which trims from the front. The index and the
 * list have to change together, because each entry sits in both and the index holds list
 * iterators.
 */
#include "CVxImageTextureCache.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxImageReading.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUploadQImageToTexture.h"

namespace {

constexpr int kOrientationUnknown = -1;

} // namespace

CVxImageTextureCache::CVxImageTextureCache(IVxVideoEffectResourceManager* manager, std::uint32_t limit)
    : m_manager(manager)
    , m_limit(limit)
{
    if (manager)
        manager->AddRef();
}

CVxImageTextureCache::~CVxImageTextureCache()
{
    Clear();
}

void CVxImageTextureCache::Clear()
{
    m_index.clear();
    m_recency.clear();
}

CVxImageTextureCache::SEntry* CVxImageTextureCache::Touch(const CVxString& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Splicing relinks the node without moving the entry, so the iterator held by the index stays
    // valid.
    m_recency.splice(m_recency.end(), m_recency, found->second);
    return &*found->second;
}

void CVxImageTextureCache::Give(SEntry& entry, CVxRefPtr<CQelTexture>* out, int* orientation)
{
    if (out)
        *out = entry.texture;
    if (!orientation)
        return;
    // The result is kept in the entry, so a file's metadata is read at most once here while the
    // entry stays.
    if (entry.orientation == kOrientationUnknown)
        entry.orientation = ImageFileOrientation(entry.key);
    *orientation = entry.orientation;
}

bool CVxImageTextureCache::GetTexture(const CVxString& path, CVxRefPtr<CQelTexture>* out, int* orientation)
{
    return Load(path, QSize(), out, orientation);
}

bool CVxImageTextureCache::GetTextureWithSizeHint(
    const CVxString& path, const QSize& sizeHint, CVxRefPtr<CQelTexture>* out, int* orientation)
{
    return Load(path, sizeHint, out, orientation);
}

bool CVxImageTextureCache::Load(
    const CVxString& path, const QSize& sizeHint, CVxRefPtr<CQelTexture>* out, int* orientation)
{
    out->reset();
    if (orientation)
        *orientation = 0;
    if (path.isEmpty())
        return false;
    if (SEntry* hit = Touch(path)) {
        Give(*hit, out, orientation);
        return true;
    }
    CVxRefPtr<CQelTexture> texture = LoadImageFileToTexture(path, sizeHint, m_manager.get());
    if (!texture)
        return false;
    // Metadata is read now only when the caller wants it; otherwise -1 is stored and Give reads it
    // on a later hit that asks.
    const int known = orientation ? ImageFileOrientation(path) : kOrientationUnknown;
    Insert(path, texture, known, false);
    *out = texture;
    if (orientation)
        *orientation = known;
    return true;
}

bool CVxImageTextureCache::GetTextureForFrame(
    const CVxString& key, IVxVideoFrame* frame, CVxRefPtr<CQelTexture>* out, int* orientation)
{
    out->reset();
    if (orientation)
        *orientation = 0;
    if (key.isEmpty() || !frame)
        return false;
    // A hit does not look at the frame, so a changed picture shows only under a new key.
    if (SEntry* hit = Touch(key)) {
        Give(*hit, out, orientation);
        return true;
    }
    const int rotation = frame->GetDisplayRotation();
    if (orientation)
        *orientation = rotation;
    CVxRefPtr<CQelTexture> texture = UploadHostVideoFrameToTexture(frame, m_manager.get());
    if (!texture)
        return false;
    Insert(key, texture, rotation, frame->GetProperty("subimage").toBool());
    *out = texture;
    return true;
}

bool CVxImageTextureCache::Lookup(const CVxString& key, CVxRefPtr<CQelTexture>* out, int* orientation, bool* subimage)
{
    if (out)
        out->reset();
    SEntry* hit = Touch(key);
    if (!hit)
        return false;
    Give(*hit, out, orientation);
    if (subimage)
        *subimage = hit->subimage;
    return true;
}

bool CVxImageTextureCache::FindByKey(const CVxString& key, CVxRefPtr<CQelTexture>* out)
{
    return Lookup(key, out, nullptr, nullptr);
}

bool CVxImageTextureCache::FindByKeys(const std::vector<CVxString>& keys, CVxRefPtr<CQelTexture>* out)
{
    CVxString joined;
    for (const CVxString& key : keys)
        joined += key;
    return FindByKey(joined, out);
}

void CVxImageTextureCache::Insert(const CVxString& key, CVxRefPtr<CQelTexture> texture, int orientation, bool subimage)
{
    const auto found = m_index.find(key);
    // An old entry under the key leaves both containers first, since emplace would keep the old
    // iterator and leave the new node without an index entry.
    if (found != m_index.end()) {
        m_recency.erase(found->second);
        m_index.erase(found);
    }
    m_recency.push_back({ key, std::move(texture), orientation, subimage });
    m_index.emplace(key, std::prev(m_recency.end()));
    Trim();
}

void CVxImageTextureCache::Trim()
{
    while (m_index.size() > m_limit) {
        // The index entry goes first because its key is read from the front node. With a limit of
        // 2, entries A and B, a touch of A and then an insert of C, it is B that goes.
        m_index.erase(m_recency.front().key);
        m_recency.pop_front();
    }
}

int ImageFileOrientation(const CVxString& path)
{
    const CVxString scheme("file://");
    const CVxString file = path.startsWith(scheme) ? path.mid(scheme.size()) : path;
    SVxImageInfo info;
    if (!VxDetectImageInfoFromFile(file, &info))
        return 0;
    // Keeps the lowest two bits, so 5 becomes 1.
    return info.displayRotation & 3;
}
