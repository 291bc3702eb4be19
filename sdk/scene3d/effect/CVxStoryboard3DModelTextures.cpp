/*
 * Turns the texture slots of a model material into GPU textures through separate caches for
 * images, animations and cubes; a cache that is null is skipped. preload requests still images and
 * cubes from their files, while prepare does the work for one point in time and fills a map keyed
 * by path. Both pass over references to input frames, which inputTexture resolves from the frames
 * the caller supplies. Images already decoded in the context's image cache are used before files
 * are read.
 */
#include "CVxStoryboard3DModelTextures.h"

#include "CVxCafCacheManager.h"
#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DImageCache.h"
#include "IVxVideoFrame.h"
#include "SVx3DModelMaterial.h"
#include "VxCubeTextures.h"
#include "VxParseInputReference.h"

#include <cmath>

// Time is rounded to the nearest millisecond first: 33.4 gives 33000 microseconds and 33.5 gives
// 34000. A slot whose texture cannot be had adds nothing to the map, so callers must expect
// missing paths.
void CVxStoryboard3DModelTextures::prepare(const std::array<SVx3DModelTextureSlot, SVx3DModelMaterial::SlotCount>& textureSlots,
    const CVxStoryboard3DEffectContext& context, double milliseconds, Textures* textures) const
{
    // CAF frames are picked by whole milliseconds.
    const std::int64_t microseconds = std::int64_t(std::floor(milliseconds + 0.5)) * 1000;
    for (std::size_t s = 0; s < textureSlots.size(); ++s) {
        const SVx3DModelTextureSlot& slot = textureSlots[s];
        // These two slots are served by their cube faces, not by a path. The cube goes through
        // m_cubes and is not entered in the textures map.
        if (s == SVx3DModelMaterial::IblIrradianceSlot || s == SVx3DModelMaterial::IblPrefilterSlot) {
            if (!slot.cubeFaces.empty())
                prepareCube(slot.cubeFaces, context);
            continue;
        }
        int input = 0;
        if (slot.path.isEmpty() || VxParseInputReference(slot.path.toUtf8().constData(), &input))
            continue;
        if (slot.animated) {
            SVxCafFrameTexture frame;
            if (m_animations
                && m_animations->GetFrameTextureFrom(context.cafFrames(), slot.path, microseconds, -1, &frame))
                (*textures)[slot.path] = frame.texture;
            continue;
        }
        if (CVxRefPtr<CQelTexture> texture = imageTexture(slot.path, context))
            (*textures)[slot.path] = texture;
    }
}

// Each texture reference is dropped at the end of its pass, so what lasts is whatever the caches
// keep. Animated slots are left out because their frame depends on the time given to prepare.
void CVxStoryboard3DModelTextures::preload(const SVx3DModelMaterial& material) const
{
    for (const SVx3DModelTextureSlot& slot : material.textureSlots) {
        CVxRefPtr<CQelTexture> texture;
        int input = 0;
        if (!slot.cubeFaces.empty()) {
            if (m_cubes)
                GetCubeTextureFromFiles(m_cubes, slot.cubeFaces, &texture);
        } else if (m_images && !slot.path.isEmpty() && !slot.animated
            && !VxParseInputReference(slot.path.toUtf8().constData(), &input)) {
            m_images->GetTexture(slot.path, &texture, nullptr);
        }
    }
}

void CVxStoryboard3DModelTextures::prepareCube(
    const std::vector<CVxString>& faces, const CVxStoryboard3DEffectContext& context) const
{
    if (!m_cubes)
        return;
    CVxRefPtr<CQelTexture> cube;
    std::vector<CVxComPtr<IVxVideoFrame>> decoded;
    if (CVxStoryboard3DImageCache* images = context.imageCache()) {
        // Stops at the first face that is not decoded yet. If the third of six is missing, decoded
        // holds two frames, the sizes differ below and the whole cube is loaded from files instead
        // of mixing sources.
        for (const CVxString& face : faces) {
            IVxVideoFrame* frame = nullptr;
            if (!images->find(face, &frame))
                break;
            decoded.emplace_back(frame);
        }
    }
    if (decoded.size() == faces.size()) {
        // Plain pointers for the call; decoded keeps the frames alive until it returns.
        std::vector<IVxVideoFrame*> frames;
        for (const auto& frame : decoded)
            frames.push_back(frame.get());
        GetCubeTextureFromFrames(m_cubes, faces, frames, &cube);
        return;
    }
    GetCubeTextureFromFiles(m_cubes, faces, &cube);
}

CVxRefPtr<CQelTexture> CVxStoryboard3DModelTextures::imageTexture(
    const CVxString& path, const CVxStoryboard3DEffectContext& context) const
{
    if (!m_images)
        return nullptr;
    CVxRefPtr<CQelTexture> texture;
    IVxVideoFrame* frame = nullptr;
    CVxStoryboard3DImageCache* images = context.imageCache();
    // find never decodes, so a miss costs just a lookup and falls through to loading by path.
    if (images && images->find(path, &frame)) {
        const CVxComPtr<IVxVideoFrame> held(frame);
        m_images->GetTextureForFrame(path, frame, &texture, nullptr);
        return texture;
    }
    m_images->GetTexture(path, &texture, nullptr);
    return texture;
}

CQelTexture* CVxStoryboard3DModelTextures::inputTexture(
    const CVxString& path, IVxVideoFrame* const* inputs, std::uint32_t inputCount)
{
    int input = 0;
    // A path that is no input reference gives null without an error, unlike a reference to a
    // missing frame.
    if (!VxParseInputReference(path.toUtf8().constData(), &input))
        return nullptr;
    // A negative number turns into a very large one here, -1 into 4294967295, so the single range
    // test below rejects it too.
    const std::uint32_t index = std::uint32_t(input);
    if (!inputs || index >= inputCount || !inputs[index]) {
        CVxMessageLogger().error("Input video frame %u which use to draw 3d scene layer is null!", index);
        return nullptr;
    }
    return inputs[index]->GetTexture();
}
