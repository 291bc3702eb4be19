/*
 * Holds the state and default behaviour that concrete human detectors build on. A successful setup
 * loads the main model through initModel, then fills the parameter tables, and each stored value
 * is passed on to a change hook. Mean shapes, templates and the face action analyser are created
 * on first use and kept. The model-specific methods here mostly just return false, so a usable
 * detector has to override at least initModel.
 */
#include "CVxBaseHumanDetector.h"

#include "CVxMessageLogger.h"
#include "VxDetectorFlags.h"
#include "VxHumanFeatureFlags.h"
#include "VxMeanShapeTriples.h"

namespace {

template <typename Table> bool detectorParamIndexValid(const Table& table, int index)
{
    // The sign is tested before the cast to an unsigned type; a table of 4 accepts 0 to 3.
    return index >= 0 && std::size_t(index) < table.size();
}

// The model type and the sub-feature bits that may stay with it.
std::pair<std::uint64_t, std::uint64_t> detectorTypeAndSub(std::uint64_t flags)
{
    const std::uint64_t type = flags & VxHumanFeature::ModelTypeMask;
    const std::uint64_t sub = flags & VxHumanFeature::SubFeatureMask;
    // All or nothing: if the combination is not allowed for the type, every sub-feature bit is
    // dropped, and the caller carries on without an error.
    return { type, VxIsSubFeatureAllowed(type, sub) ? sub : 0 };
}

} // namespace

CVxBaseHumanDetector::CVxBaseHumanDetector() = default;

CVxBaseHumanDetector::~CVxBaseHumanDetector() = default;

bool CVxBaseHumanDetector::setup(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
    CVxHumanDetectorSettings* settings)
{
    // Once set up, a further call succeeds without looking at its arguments, so neither mode,
    // settings nor model can be changed this way.
    if (m_setUp)
        return true;
    const auto [type, sub] = detectorTypeAndSub(features);
    // The first matching flag wins, in the order video, image, tracked video. With none of them
    // m_mode keeps its value, which is 0, the video mode, in a new detector.
    if (features & VxHumanFeature::ModeVideo)
        m_mode = 0;
    else if (features & VxHumanFeature::ModeImage)
        m_mode = 1;
    else if (features & VxHumanFeature::ModeTrackedVideo)
        m_mode = 2;
    if (settings) {
        settings->addRef();
        m_settings.reset(settings);
    }
    const std::uint64_t modeAndVariant = features & VxHumanFeature::ModeAndVariantMask;
    // A failure leaves m_setUp false, so setup can be tried again, but the mode and settings taken
    // above remain.
    if (!initModel(modelPath, secondPath, type, modeAndVariant))
        return false;
    m_features = modeAndVariant | sub | type;

    // The defaults go through the setters so that the change hooks see them too, and come after
    // initModel so that the model is already loaded when the hooks run.
    setFloatParam(0, 45.0f);
    setFloatParam(1, 0.5f);
    setFloatParam(2, 0.5f);
    setFloatParam(4, 5.0f);
    setIntParam(0, 5);
    setIntParam(2, 10);
    for (int index : { 1, 2, 4 })
        setBoolParam(index, true);
    for (int index : { 6, 7 })
        setBoolParam(index, false);
    // Modes 0 and 2 both count as video here: int 1 becomes 15 and bools 0 and 3 are on. In image
    // mode int 1 is 1 and both bools are off.
    const bool video = m_mode != 1;
    setIntParam(1, video ? 15 : 1);
    setBoolParam(3, video);
    setBoolParam(0, video);
    m_mouthOpennessOn = true;
    m_expressionOn = true;
    // Runs last so that an implementation can replace any default set above.
    applyImplementationDefaults();
    m_setUp = true;
    return true;
}

// Call it after setup, which assigns m_features and would overwrite the flags added here. m_mode
// stays as setup left it, whatever mode bits are passed.
bool CVxBaseHumanDetector::addModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features)
{
    const auto [type, sub] = detectorTypeAndSub(features);
    if (!isModelTypeSupported(type)) {
        CVxMessageLogger().error() << "Failed to recognize the model.";
        return false;
    }
    if (!loadExtraModel(modelPath, secondPath, type))
        return false;
    // Merged only once the model has loaded, so a refused or failed model leaves enabledFeatures
    // unchanged.
    m_features |= (features & VxHumanFeature::ModeAndVariantMask) | sub | type;
    return true;
}

void CVxBaseHumanDetector::setIntParam(int index, int value)
{
    if (!detectorParamIndexValid(m_intParams, index))
        return;
    // 0 is no count for the face and hand limits: their defaults stand in.
    if (value == 0 && index == 0)
        value = 5;
    else if (value == 0 && index == 2)
        value = 10;
    m_intParams[std::size_t(index)] = value;
    // The hook receives the value as stored, after any replacement of 0.
    onIntParamChanged(index, value);
}

void CVxBaseHumanDetector::setFloatParam(int index, float value)
{
    if (!detectorParamIndexValid(m_floatParams, index))
        return;
    m_floatParams[std::size_t(index)] = value;
    onFloatParamChanged(index, value);
}

void CVxBaseHumanDetector::setBoolParam(int index, bool value)
{
    if (!detectorParamIndexValid(m_boolParams, index))
        return;
    m_boolParams[std::size_t(index)] = value;
    onBoolParamChanged(index, value);
}

CVxPointDistributionModel* CVxBaseHumanDetector::shapeModel(int type)
{
    // The type is used as an index unchecked and must lie in 0 to 8.
    std::unique_ptr<CVxPointDistributionModel>& slot = m_shapeModels[std::size_t(type)];
    if (!slot) {
        auto model = std::make_unique<CVxPointDistributionModel>();
        // A failed load leaves the slot empty, so the next call tries again.
        if (!model->loadModel(type))
            return nullptr;
        slot = std::move(model);
    }
    return slot.get();
}

// An empty cache means not computed yet. When the template does not load, out is left empty and
// the cache too, so a later call can still succeed.
void CVxBaseHumanDetector::meanShapeOf(int type, std::vector<float>& cache, std::vector<float>& out)
{
    out.clear();
    if (cache.empty()) {
        const CVxPointDistributionModel* model = shapeModel(type);
        if (!model)
            return;
        cache = VxMeanShapeTriples(*model);
    }
    out = cache;
}

void CVxBaseHumanDetector::meanFaceShape(std::vector<float>& out)
{
    meanShapeOf(kDetectorFaceModelType, m_meanFaceCache, out);
}

void CVxBaseHumanDetector::meanQuadShape(std::vector<float>& out)
{
    meanShapeOf(kDetectorQuadModelType, m_meanQuadCache, out);
}

// Compares the face's vertices with the mean face, axis by axis: scale is the ratio of the
// spreads, offset the difference of the centroids. A spread of 6 against 3 gives scale 2, and a
// centroid of 10 against 4 gives offset 6. The offset is not divided by the scale.
void CVxBaseHumanDetector::estimateFaceTransform(
    std::array<float, 3>& scale, std::array<float, 3>& offset, const SVxFaceDetection& face, bool masked)
{
    std::vector<float> mean;
    meanFaceShape(mean);
    SMeanFaceStats& stats = m_meanFaceStats[masked ? 1 : 0];
    // The mean face's figures are computed once per masked flag and reused for every later face.
    if (!stats.ready) {
        VxMeanAndSpread(stats.centroid, stats.spread, mean, masked);
        stats.ready = true;
    }
    std::array<float, 3> centroid {};
    std::array<float, 3> spread {};
    VxMeanAndSpread(centroid, spread, face.meshVertices, masked);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        scale[axis] = spread[axis] / stats.spread[axis];
        offset[axis] = centroid[axis] - stats.centroid[axis];
    }
}

// The count starts at 0, so whoever creates the detector must call this before any Release.
int CVxBaseHumanDetector::AddRef()
{
    return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int CVxBaseHumanDetector::Release()
{
    // The acquire-release order makes the other threads' earlier writes visible to the one that
    // deletes. The count is kept in a local because no member may be read after the delete.
    const int count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

// The default makes setup fail for a class that does not override it.
bool CVxBaseHumanDetector::initModel(const CVxString&, const CVxString&, std::uint64_t, std::uint64_t)
{
    return false;
}

bool CVxBaseHumanDetector::loadExtraModel(const CVxString&, const CVxString&, std::uint64_t)
{
    return false;
}

bool CVxBaseHumanDetector::isModelTypeSupported(std::uint64_t)
{
    return false;
}

bool CVxBaseHumanDetector::detectFacesInRegions(
    SVxHumanDetectionData&, IVxVideoFrame*, const std::vector<SVxDetectionRegion>&, const SVxHumanDetectionRequest&)
{
    return false;
}

// Uses the faces already in the result and ignores the frame, so face detection has to come first.
// False means no expression model is loaded.
bool CVxBaseHumanDetector::detectAvatarExpression(SVxHumanDetectionData& result, IVxVideoFrame*)
{
    if (!m_expressionModel)
        return false;
    m_expressionModel->run(result.faces);
    return true;
}

bool CVxBaseHumanDetector::detectSegmentation(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&)
{
    return false;
}

bool CVxBaseHumanDetector::detectHands(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&)
{
    return false;
}

void CVxBaseHumanDetector::onIntParamChanged(int, int) { }

void CVxBaseHumanDetector::onFloatParamChanged(int, float) { }

void CVxBaseHumanDetector::onBoolParamChanged(int, bool) { }

// setup turns both switches on, so a choice made before it is lost.
void CVxBaseHumanDetector::setPostProcessSwitch(int index, bool value)
{
    if (index == 0)
        m_mouthOpennessOn = value;
    else if (index == 1)
        m_expressionOn = value;
}

bool CVxBaseHumanDetector::loadExpressionModel(int id, const CVxString& path)
{
    if (m_expressionModel && m_expressionModel->modelId() == id && m_expressionModel->path() == path)
        return true;
    // The mode is fixed at construction, so call this after setup. The previous model is already
    // gone when the new one loads, and a failure leaves none.
    m_expressionModel = std::make_unique<CVxExpressionModel>(m_mode != 1);
    if (!m_expressionModel->load(id, path)) {
        m_expressionModel.reset();
        return false;
    }
    return true;
}

void CVxBaseHumanDetector::analyseFaceActions(std::vector<SVxFaceDetection>& faces)
{
    // One analyser is kept for the detector's lifetime and receives the faces of every call.
    if (!m_faceActionAnalyser)
        m_faceActionAnalyser = std::make_unique<CVxFaceActionAnalyser>();
    m_faceActionAnalyser->update(faces);
}
