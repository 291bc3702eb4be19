/*
 * Keeps decoded images in a list ordered by last use, with a hash map from path to list position.
 * Hits and fresh loads both end in handOut, which moves the entry to the front. The map stores
 * list iterators, so list and map must change together.
 */
#include "CVxStoryboard3DImageCache.h"

#include "CVxMessageLogger.h"
#include "VxImageHelpers.h"

bool CVxStoryboard3DImageCache::load(const CVxString& path, int width, int height, IVxVideoFrame** frame)
{
    if (frame)
        *frame = nullptr;
    if (path.isEmpty())
        return false;
    const auto found = m_entries.find(path);
    // A hit ignores width and height: the image comes back at the size it was first decoded at.
    if (found != m_entries.end())
        return handOut(found->second, frame);
    const QImage image = width < 1 || height < 1 ? loadImageFile(path) : loadImageFileScaled(path, width, height);
    if (image.isNull()) {
        CVxMessageLogger().error() << "Failed to load image file " << path;
        return false;
    }
    IVxVideoFrame* decoded = nullptr;
    videoFrameFromQImage(image, 1, &decoded);
    if (!decoded)
        return false;
    m_uses.push_front({ path, CVxComPtr<IVxVideoFrame>(decoded) });
    m_entries.emplace(path, m_uses.begin());
    while (m_uses.size() > kCapacity) {
        // The map entry goes first, since its key is read from the list node that pop_back
        // destroys.
        m_entries.erase(m_uses.back().path);
        m_uses.pop_back();
    }
    return handOut(m_uses.begin(), frame);
}

bool CVxStoryboard3DImageCache::find(const CVxString& path, IVxVideoFrame** frame)
{
    *frame = nullptr;
    const auto found = m_entries.find(path);
    return found != m_entries.end() && handOut(found->second, frame);
}

void CVxStoryboard3DImageCache::clear()
{
    m_entries.clear();
    m_uses.clear();
}

bool CVxStoryboard3DImageCache::handOut(UseList::iterator entry, IVxVideoFrame** frame)
{
    // Splicing relinks the node without copying it, so the iterators held in the map stay valid.
    m_uses.splice(m_uses.begin(), m_uses, entry);
    if (frame) {
        *frame = entry->frame.get();
        (*frame)->AddRef();
    }
    return true;
}
