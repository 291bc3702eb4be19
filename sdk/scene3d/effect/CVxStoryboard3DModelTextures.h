#pragma once

#include "CQelTexture.h"
#include "SVx3DModelMaterial.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <unordered_map>

class CVxCafTextureCache;
class CVxImageTextureCache;
class CVxStoryboard3DEffectContext;
class IVxVideoFrame;

// Loads the textures a model material draws with into the effect's caches before its mesh is
// drawn: image files by path, the frame of a CAF animation at the frame's time, and the cube maps
// of the image-based-lighting slots, from the images the use's preload decoded when it has them.
// Input references and empty slots are left to the passes, which bind input frames themselves.
//
// Lives on the effect's rendering thread with its QELA context current, as the caches do.
class CVxStoryboard3DModelTextures {
public:
    using Textures = std::unordered_map<CVxString, CVxRefPtr<CQelTexture>>;

    CVxStoryboard3DModelTextures(
        CVxImageTextureCache* images, CVxCafTextureCache* animations, CVxImageTextureCache* cubes)
        : m_images(images)
        , m_animations(animations)
        , m_cubes(cubes)
    {
    }

    // The material's plain and animated textures enter *textures by their paths; its cube maps
    // stay in the cube cache under their faces. An unreadable file is reported by the caches and
    // leaves its slot without a texture for the frame.
    void prepare(const SVx3DModelMaterial& material, const CVxStoryboard3DEffectContext& context, double milliseconds,
        Textures* textures) const
    {
        prepare(material.textureSlots, context, milliseconds, textures);
    }
    // The same for a draw item's copy of the slots.
    void prepare(const std::array<SVx3DModelTextureSlot, SVx3DModelMaterial::SlotCount>& textureSlots,
        const CVxStoryboard3DEffectContext& context, double milliseconds, Textures* textures) const;

    // Before an export's first frame: the material's image files and cube maps, so that its
    // frames find them cached. CAF animations and inputs wait for the frames.
    void preload(const SVx3DModelMaterial& material) const;

    // The texture of the render's input that a ":N" path names; null, with an error, for an input
    // the render does not have (the pass then draws the slot's default texture), and for any other
    // path.
    static CQelTexture* inputTexture(const CVxString& path, IVxVideoFrame* const* inputs, std::uint32_t inputCount);

private:
    void prepareCube(const std::vector<CVxString>& faces, const CVxStoryboard3DEffectContext& context) const;
    CVxRefPtr<CQelTexture> imageTexture(const CVxString& path, const CVxStoryboard3DEffectContext& context) const;

    CVxImageTextureCache* m_images;
    CVxCafTextureCache* m_animations;
    CVxImageTextureCache* m_cubes;
};
