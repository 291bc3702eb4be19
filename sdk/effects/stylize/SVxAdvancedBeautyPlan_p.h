#pragma once

#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "IVxVideoFrame.h"

#include <array>
#include <cstdint>
#include <vector>

class IVxEffectSettings;

// What "advanced beauty" does with one frame, worked out afresh from its settings each frame.
struct SVxAdvancedBeautyPlan {
    enum EStage { Smoothing = 0, ColourLookup = 1, Matte = 2 };

    // One colour-lookup retouch: its strength, the face region "human mask" draws for it, its table.
    struct SLutFeature {
        float intensity = 0;
        std::int32_t region = 0;
        CVxString lutPath;
    };

    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    int pixelFormat = 0;
    std::uint32_t variant = 0;
    // Every mask is made at half the frame's width and height.
    SVxImagePosition maskPosition {};
    CVxRefPtr<CVxRefCountedObjBase> landmarks;

    // Face, under-eye and nasolabial weights, with the regions they mask.
    std::array<float, 3> smoothingWeights {};
    static constexpr std::array<std::int32_t, 3> kSmoothingRegions { 0, 7, 8 };
    // Brighten eyes, whiten teeth, dark circles.
    std::array<SLutFeature, 3> lutFeatures;
    float matteStrength = 0;
    // "matte" parameters 200 ... 800 from ids 1000 ... 1600.
    double matteFillRadius = 0, matteSpatialSigma = 0, matteRangeSigma = 0;
    std::int32_t matteIterations = 0, matteRows = 0, matteColumns = 0, matteBins = 0;
    bool skinKey = false;
    std::int32_t neatBlendMode = 0;
    double neatDetails = 0, neatBlurThreshold = 0, neatBlurRadius = 0;

    // Always smoothing, then matte, then colour lookup, each only when it does something.
    std::vector<EStage> stages;
};

// A strength counts when it is above 0.00001 in single precision.
bool VxAdvancedBeautyEnabled(double value);

// The plan of the settings for the output frame.
SVxAdvancedBeautyPlan VxBuildAdvancedBeautyPlan(IVxEffectSettings* settings, IVxVideoFrame* output);

// The bytes the effect's own frame pool needs for four full frames of the plan's format.
std::uint64_t VxAdvancedBeautyBudget(const SVxAdvancedBeautyPlan& plan);
