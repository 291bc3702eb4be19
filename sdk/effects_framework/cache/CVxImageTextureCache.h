#pragma once

#include "CQelTexture.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <QSize>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The textures of the pictures one effect draws, by key: an image path, a caller's key for an
// uploaded frame, or the joined face keys of a cube map (VxCubeTextures.h). A picture is decoded
// and uploaded once while its entry stays; beyond the limit the least recently used entry goes.
// Outputs are cleared first; a texture given out carries a reference of its own.
//
// Belongs to one effect instance and lives on its rendering thread, with that thread's QELA
// context current; it takes no locks.
class CVxImageTextureCache {
public:
    CVxImageTextureCache(IVxVideoEffectResourceManager* manager, std::uint32_t limit);
    CVxImageTextureCache(const CVxImageTextureCache&) = delete;
    CVxImageTextureCache& operator=(const CVxImageTextureCache&) = delete;
    ~CVxImageTextureCache();

    // Releases every entry; the resource manager stays.
    void Clear();

    // The image file's texture, loaded on a miss; orientation (may be null) in quarter turns from
    // the file's metadata. The key is the path alone, so a later hint finds the first decode.
    bool GetTexture(const CVxString& path, CVxRefPtr<CQelTexture>* out, int* orientation);
    bool GetTextureWithSizeHint(
        const CVxString& path, const QSize& sizeHint, CVxRefPtr<CQelTexture>* out, int* orientation);
    // The key's texture, or on a miss the upload of the host frame stored under the key with the
    // frame's display rotation as its orientation.
    bool GetTextureForFrame(const CVxString& key, IVxVideoFrame* frame, CVxRefPtr<CQelTexture>* out, int* orientation);
    // Only looks; each output may be null.
    bool Lookup(const CVxString& key, CVxRefPtr<CQelTexture>* out, int* orientation, bool* subimage);
    bool FindByKey(const CVxString& key, CVxRefPtr<CQelTexture>* out);
    // The key made by joining the strings without a separator.
    bool FindByKeys(const std::vector<CVxString>& keys, CVxRefPtr<CQelTexture>* out);

    // Adds a texture made elsewhere as the most recent entry, then trims.
    void Insert(const CVxString& key, CVxRefPtr<CQelTexture> texture, int orientation, bool subimage);

    IVxVideoEffectResourceManager* resourceManager() const { return m_manager.get(); }
    std::uint32_t count() const { return std::uint32_t(m_index.size()); }

private:
    // Orientation -1 while not yet read.
    struct SEntry {
        CVxString key;
        CVxRefPtr<CQelTexture> texture;
        int orientation;
        bool subimage;
    };
    using Recency = std::list<SEntry>;

    // The key's entry made the most recent, or null.
    SEntry* Touch(const CVxString& key);
    // Gives the entry's texture and, when asked, its orientation, read from the key as a path first
    // when it is not yet known.
    static void Give(SEntry& entry, CVxRefPtr<CQelTexture>* out, int* orientation);
    bool Load(const CVxString& path, const QSize& sizeHint, CVxRefPtr<CQelTexture>* out, int* orientation);
    void Trim();

    CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    std::uint32_t m_limit;
    // Least recently used first.
    Recency m_recency;
    std::unordered_map<CVxString, Recency::iterator> m_index;
};

// Quarter turns 0 to 3 from the image file's metadata, 0 when it cannot be read; a leading
// "file://" is dropped first.
int ImageFileOrientation(const CVxString& path);
