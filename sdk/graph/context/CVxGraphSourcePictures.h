#pragma once

#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "IVxVideoFrame.h"

#include <memory>

class CVxGraphSourceNode;

// The pictures of a graph's source nodes for one renderer: the effect's own input frames, and the
// stills and CAF animations of the resource folder through texture caches made on first use.
// Used on the renderer's thread, with its QELA context current.
class CVxGraphSourcePictures {
public:
    explicit CVxGraphSourcePictures(IVxVideoEffectResourceManager* hostObject);
    ~CVxGraphSourcePictures();
    CVxGraphSourcePictures(const CVxGraphSourcePictures&) = delete;
    CVxGraphSourcePictures& operator=(const CVxGraphSourcePictures&) = delete;

    // The node's picture at the graph time (milliseconds): an input frame with a reference added, or
    // the texture of prefix + source. False, with the warning logged, when a file gives no picture,
    // also when the source would leave the resource folder (an absolute name or a ".." segment);
    // true with no picture for an input number the effect lacks.
    bool Open(const CVxGraphSourceNode& node, const CVxString& prefix, double milliseconds,
        IVxVideoFrame* const* inputs, std::uint32_t inputCount, CVxComPtr<IVxVideoFrame>* out);

    // Null until the first CAF source is opened.
    CVxCafTextureCache* animations() const { return m_animations.get(); }

    // Empties both caches; they stay for later pictures.
    void Clear();

private:
    bool OpenFile(
        const CVxGraphSourceNode& node, const CVxString& path, double milliseconds, CVxRefPtr<CQelTexture>* texture);

    CVxComPtr<IVxVideoEffectResourceManager> m_hostObject;
    std::unique_ptr<CVxImageTextureCache> m_images;
    std::unique_ptr<CVxCafTextureCache> m_animations;
};
