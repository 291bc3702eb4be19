#include "CVxZVHumanDetector.h"

#include "CVxHostVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "VxHumanFeatureFlags.h"
#include "VxModelFileBytes.h"

namespace {

constexpr int kZVSegmentThreads = 2;
constexpr int kZVAvatarThreads = 2;
constexpr int kZVMaskLineAlignment = 32;

int zvSettingOr(const CVxHumanDetectorSettings* settings, const char* key, int fallback)
{
    int value = fallback;
    if (settings)
        settings->intValue(key, &value);
    return value;
}

} // namespace

CVxZVHumanDetector::CVxZVHumanDetector()
    : m_core(VxDetectionCore())
{
    IVxVideoFrameAllocator* allocator = nullptr;
    VxCreateHostVideoFrameAllocator(nullptr, kZVMaskLineAlignment, &allocator);
    m_maskAllocator.reset(allocator);
}

CVxZVHumanDetector::~CVxZVHumanDetector()
{
    for (CVxFaceContextImpl*& context : m_faceContexts)
        m_core.faceDestroy(&context);
    m_faceContexts.clear();
    for (SegmentContext*& context : m_segmentationContexts)
        m_core.segmentDestroy(&context);
    m_core.handDestroy(&m_handContext);
    m_core.avatarDestroy(&m_avatarContext);
}

bool CVxZVHumanDetector::initModel(
    const CVxString& modelPath, const CVxString&, std::uint64_t modelType, std::uint64_t modeAndVariant)
{
    switch (modelType) {
    case VxHumanFeature::FaceLandmarks:
        return createFaceContexts(modelPath, modeAndVariant);
    case VxHumanFeature::AvatarExpression: {
        if (loadExpressionModel(0, modelPath))
            return true;
        const int code = m_core.avatarCreate(&m_avatarContext, modelPath.toUtf8().constData(), kZVAvatarThreads);
        if (code < 0) {
            CVxMessageLogger().error() << "Failed to create ZV face avatar handle. Error: " << code;
            return false;
        }
        return true;
    }
    case VxHumanFeature::AcceptedWithoutModel:
        return true;
    case VxHumanFeature::PersonSegmentation:
    case VxHumanFeature::SkySegmentation:
        return createSegmentationContext(modelPath, modelType);
    case VxHumanFeature::Hands: {
        SVxcHandConfig config;
        config.detectThreads = 1;
        config.trackThreads = 2;
        config.runMode = mode() == 2 ? 0 : mode();
        const int code = m_core.handCreate(&m_handContext, modelPath.toUtf8().constData(), &config);
        if (code != 0) {
            CVxMessageLogger().error() << "Failed to create ZV hand handle. Error: " << code;
            return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool CVxZVHumanDetector::createFaceContexts(const CVxString& modelPath, std::uint64_t modeAndVariant)
{
    SVxcFaceConfig config;
    if (const CVxHumanDetectorSettings* options = settings()) {
        config.detectThreads = zvSettingOr(options, "ZV Face Detect Interpreter Thread Num", 2);
        config.landmarkThreads = zvSettingOr(options, "ZV Face Landmark Interpreter Thread Num", 2);
        config.trackThreads = zvSettingOr(options, "ZV Face Track Interpreter Thread Num", 2);
    }
    config.runMode = mode();
    const int count = (modeAndVariant & VxHumanFeature::SecondFaceDetector) ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        CVxFaceContextImpl* context = nullptr;
        const int code = m_core.faceCreate(&context, modelPath.toUtf8().constData(), &config);
        if (code != 0) {
            CVxMessageLogger().error() << "Failed to create ZV face handle. Error: " << code;
            return false;
        }
        m_faceContexts.push_back(context);
    }
    return true;
}

bool CVxZVHumanDetector::createSegmentationContext(const CVxString& modelPath, std::uint64_t modelType)
{
    CVxByteArray bytes;
    if (!VxReadModelFileBytes(modelPath, bytes))
        return false;
    SegmentContext*& context = m_segmentationContexts[modelType == VxHumanFeature::PersonSegmentation ? 0 : 1];
    const int code = m_core.segmentCreate(&context, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        std::size_t(bytes.size()), kZVSegmentThreads);
    if (code != 0) {
        CVxMessageLogger().error() << "Failed to create ZV segment handle. Error: " << code;
        // The slot keeps an unusable context on failure; a later model of this type tries again.
        m_core.segmentDestroy(&context);
        return false;
    }
    return true;
}

bool CVxZVHumanDetector::loadExtraModel(
    const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelTypes)
{
    return initModel(modelPath, secondPath, modelTypes, 0);
}

bool CVxZVHumanDetector::isModelTypeSupported(std::uint64_t modelTypes)
{
    switch (modelTypes) {
    case VxHumanFeature::FaceLandmarks:
    case VxHumanFeature::AvatarExpression:
    case VxHumanFeature::PersonSegmentation:
    case VxHumanFeature::Hands:
    case VxHumanFeature::SkySegmentation:
    case VxHumanFeature::AcceptedWithoutModel:
        return true;
    default:
        return false;
    }
}

void CVxZVHumanDetector::applyImplementationDefaults()
{
    setFloatParam(0, 45.0f);
    setFloatParam(1, 0.5f);
    setFloatParam(2, 0.5f);
    setFloatParam(4, 5.0f);
    setFloatParam(6, 0.7f);
    setIntParam(0, 5);
    for (int index : { 1, 2, 4 })
        setBoolParam(index, true);
    for (int index : { 6, 7 })
        setBoolParam(index, false);
    if (mode() == 1) {
        setIntParam(1, 1);
        setBoolParam(3, false);
        setBoolParam(0, false);
    } else {
        setIntParam(1, 15);
        setIntParam(3, 8);
        setBoolParam(3, true);
        setBoolParam(0, true);
    }
    setPostProcessSwitch(0, true);
    setPostProcessSwitch(1, true);
}

void CVxZVHumanDetector::onIntParamChanged(int index, int value)
{
    if (index == 2 && m_handContext) {
        m_core.handSetParam(&m_handContext, value);
        return;
    }
    for (CVxFaceContextImpl*& context : m_faceContexts) {
        if (index == 0)
            m_core.faceSetMaxFaceCount(&context, value);
        else if (index == 1)
            m_core.faceSetIdleDetectInterval(&context, value);
        else if (index == 3)
            m_core.faceSetRedetectInterval(&context, value);
    }
}

void CVxZVHumanDetector::onFloatParamChanged(int index, float value)
{
    if (index != 6)
        return;
    for (CVxFaceContextImpl*& context : m_faceContexts)
        m_core.faceSetScoreThreshold(&context, value);
}

void CVxZVHumanDetector::onBoolParamChanged(int index, bool value)
{
    if (index != 7)
        return;
    for (CVxFaceContextImpl*& context : m_faceContexts)
        m_core.faceSetForgetFaces(&context, value);
}
