#pragma once

#include "CQelSampler.h"
#include "CQelTexture.h"
#include "CVxLightUnknown.h"
#include "CVxMatrix4x4.h"
#include "IVxVideoFrame.h"
#include "CVxStoryboard3DLayerInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"
#include "SVxStoryboardResourceFolder.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class CQelContext;
class CVxStoryboard3DCamera;
class CVxStoryboard3DImageSource;
class CVxStoryboard3DLight;
class CVxStoryboard3DSceneTexControlInfo;
class IVxVideoFrame;

// The scratch of one render of the 3D storyboard: what the frame's evaluation found and every pass
// reads. Built on the stack of the render call and private to it.
struct SVxStoryboard3DRenderState {
    // Entries 0 to 31 are the inputs by index, entry 32 the output.
    static constexpr std::size_t kOutputEntry = 32;
    static constexpr std::size_t kEntryCount = 33;

    // A realtime use still preloads: input 0 is drawn alone.
    bool passThrough = false;
    // The render is a transition's (render-flag value 0x40000000).
    bool transition = false;
    std::int32_t renderFlags = 0;
    std::array<SVxImagePosition, kEntryCount> imagePositions {};
    std::array<SVxRational, kEntryCount> pixelAspectRatios;
    std::array<SVxRational, kEntryCount> proxyScales;
    std::array<SVxRectF, kEntryCount> imageRects {};
    // The output is a half-float GPU frame.
    bool hdrOutput = false;
    std::int32_t outputPixelFormat = 0;
    SVxStoryboardResourceFolder resourceFolder;
    float sceneHeight = 0;
    bool depthTest = false;
    bool multisample = false;
    // The settings' gain for SDR pictures drawn into a half-float output.
    float sdrGain = 1.0f;
    CQelContext* gpuContext = nullptr;
    IVxVideoFrame* const* inputs = nullptr;
    std::uint32_t inputCount = 0;

    double sceneTime = 0;
    // The description's view camera; null in face mode.
    CVxStoryboard3DCamera* camera = nullptr;
    CVxMatrix4x4 view;
    CVxMatrix4x4 inverseView;
    CVxMatrix4x4 projection;
    CVxMatrix4x4 viewProjection;
    bool faceMode = false;
    CVxMatrix4x4 faceModelMatrix;
    CVxMatrix4x4 faceViewMatrix;
    CVxMatrix4x4 faceMatrix;
    // In draw order, first appended first drawn.
    std::deque<std::unique_ptr<CVxStoryboard3DLayerInfo>> drawList;
    std::vector<CVxStoryboard3DLight*> lights;
    struct SSourceTexture {
        CVxString path;
        CVxRefPtr<CQelTexture> texture;
        // The filters' result that holds the texture, when the source has filters.
        CVxComPtr<IVxVideoFrame> filtered;
    };
    std::unordered_map<const CVxStoryboard3DImageSource*, SSourceTexture> sourceTextures;
    // The model meshes' textures of this frame by path.
    std::unordered_map<CVxString, CVxRefPtr<CQelTexture>> modelTextures;
    // The paths of model textures that the texture control or the texture info has seen this
    // frame, with the recoloured frame that holds the texture drawn (null when left as it was).
    std::unordered_map<CVxString, CVxComPtr<IVxVideoFrame>> recolouredTextures;
    CVxRefPtr<CVxStoryboard3DSceneTexControlInfo> textureControl;
    CVxRefPtr<CVxStoryboard3DTextureInfo> textureInfo;
    // Blending modes that the texture control sets for this frame, by layer: the description is
    // shared by every use of its file and stays as read.
    std::unordered_map<const CVxStoryboard3DLayer*, std::int32_t> blendingModes;
    bool shadowsNeeded = false;
    std::int32_t shadowMapSize = 2048;
    std::array<std::int32_t, 3> shadowEnabled {};
    std::array<CVxMatrix4x4, 3> shadowMatrices;
    struct SShadowTexture {
        CVxRefPtr<CQelTexture> texture;
        CVxRefPtr<CQelSampler> sampler;
    };
    std::array<SShadowTexture, 3> shadowTextures;

    // The texture control's blending mode of the layer this frame, else its own.
    std::int32_t BlendingMode(const CVxStoryboard3DLayer& layer) const;
    // The texture control's opacity factor of the layer, 1 without an entry.
    float OpacityFactor(const CVxStoryboard3DLayer& layer) const;

    SVxStoryboard3DRenderState();
};
