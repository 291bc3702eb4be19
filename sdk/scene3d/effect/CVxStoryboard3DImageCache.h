#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "VxStringHash.h"

#include <list>
#include <unordered_map>

// Decoded still images of one 3D storyboard use by path, the least recently used going first once
// more than the capacity are kept. Filled by the preloader while the use's preload runs and read by
// the render thread once it is done; no lock of its own.
class CVxStoryboard3DImageCache {
public:
    static constexpr std::size_t kCapacity = 128;

    // The image as a host frame (a new reference into *frame, which may be null), decoded and kept
    // on a miss; width or height below 1 decode at the image's own size. False for an empty path or
    // a file that cannot be decoded, which is then not kept.
    bool load(const CVxString& path, int width, int height, IVxVideoFrame** frame = nullptr);
    // The kept image, refreshed as the most recently used; false (and null) without decoding.
    bool find(const CVxString& path, IVxVideoFrame** frame);
    void clear();
    std::size_t size() const { return m_entries.size(); }

private:
    struct SEntry {
        CVxString path;
        CVxComPtr<IVxVideoFrame> frame;
    };
    using UseList = std::list<SEntry>; // most recently used first

    bool handOut(UseList::iterator entry, IVxVideoFrame** frame);

    UseList m_uses;
    std::unordered_map<CVxString, UseList::iterator> m_entries;
};
