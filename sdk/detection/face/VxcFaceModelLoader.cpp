#include "VxcFaceModelLoader.h"

#include "CVxFaceContextImpl.h"
#include "CVxFaceContextImplWorker_p.h"
#include "CVxFaceDetectorNet.h"
#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTaskPool.h"
#include "CVxFaceTracker.h"
#include "CVxString.h"
#include "CVxThread.h"
#include "FaceModel_generated.h"
#include "VxUnzipSingleEntry.h"
#include "VxcContainerRoot.h"
#include "VxcFaceModelCache.h"
#include "VxcLog.h"
#include "VxcNetworkPayload.h"

#include <algorithm>

namespace {

constexpr int kFaceModelRefused = 15;
constexpr int kFaceBuffersRefused = 16;
constexpr const char* kFaceModelOutdated = "face model of this version is no longer supported! please update model!";

using VxcFaceFloats = flatbuffers::Vector<float>;

void logFaceLoader(VxcLogLine** (*level)(VxcLogLine**), const char* text)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(level(&line), text);
    VxcReleaseLogLine(&line);
}

void logFaceModelVersion(const SVxcModelVersion& version, const std::string& typeName)
{
    VxcLogLine* line = nullptr;
    VxcLogLine** handle = VxcLogLineAppend(VxcLogLineInfo(&line), "face model version: ");
    VxcLogLineAppendInt(handle, version.major);
    VxcLogLineAppend(handle, ".");
    VxcLogLineAppendInt(handle, version.minor);
    VxcLogLineAppend(handle, ".");
    VxcLogLineAppendInt(handle, version.patch);
    VxcLogLineAppend(handle, " type: ");
    VxcLogLineAppend(handle, typeName.c_str());
    VxcReleaseLogLine(&line);
}

bool faceVersionBelow(const SVxcModelVersion& version, int major, int minor, int patch)
{
    return version < SVxcModelVersion { major, minor, patch };
}

// The first three values at most: one value sets every channel, and a count the networks do not
// take leaves their defaults.
std::vector<float> faceNormValues(const VxcFaceFloats* values)
{
    const std::size_t count = std::min<std::size_t>(3, values->size());
    return std::vector<float>(values->begin(), values->begin() + static_cast<std::ptrdiff_t>(count));
}

template <typename Network> void setFaceNorm(Network* network, const VxcFaceFloats* mean, const VxcFaceFloats* scale)
{
    if (!mean || !scale)
        return;
    network->setMean(faceNormValues(mean));
    network->setScale(faceNormValues(scale));
}

std::string faceString(const flatbuffers::String* text)
{
    return text ? text->str() : std::string();
}

// A copy of the payload, descrambled when asked, then unzipped; empty when it is no archive.
CVxByteArray unpackFaceNetwork(const flatbuffers::Vector<std::uint8_t>* payload, bool scrambled)
{
    if (!payload)
        return CVxByteArray();
    CVxByteArray archive(reinterpret_cast<const char*>(payload->data()), static_cast<int>(payload->size()));
    if (scrambled)
        descrambleNetworkPayload(reinterpret_cast<std::uint8_t*>(archive.data()), static_cast<std::size_t>(archive.size()));
    return unzipSingleEntry(archive);
}

const std::uint8_t* faceNetworkData(const CVxByteArray& bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

std::size_t faceNetworkSize(const CVxByteArray& bytes)
{
    return static_cast<std::size_t>(bytes.size());
}

SVxcFaceDetectorNames faceDetectorNames(const VxcFace::DetectorNet& net)
{
    SVxcFaceDetectorNames names;
    if (net.input_name() && net.boxes_name() && net.scores_name()) {
        names.inputName = net.input_name()->str();
        names.boxesName = net.boxes_name()->str();
        names.scoresName = net.scores_name()->str();
    }
    names.inputDim0 = net.input_dim0() > 0 ? net.input_dim0() : -1;
    names.inputDim1 = net.input_dim1() > 0 ? net.input_dim1() : -1;
    names.valid = !names.inputName.empty() && !names.boxesName.empty() && !names.scoresName.empty();
    return names;
}

SVxcFaceLandmarkNames faceLandmarkNames(const VxcFace::LandmarkNet& net)
{
    SVxcFaceLandmarkNames names;
    if (net.input_name() && net.points_name() && net.angles_name() && net.score_name()) {
        names.inputName = net.input_name()->str();
        names.pointsName = net.points_name()->str();
        names.anglesName = net.angles_name()->str();
        names.scoreName = net.score_name()->str();
        names.visibilityName = faceString(net.visibility_name());
    }
    names.valid = !names.inputName.empty() && !names.pointsName.empty() && !names.anglesName.empty()
        && !names.scoreName.empty();
    return names;
}

SVxcFaceLandmarkNames faceExtraLandmarkNames(const VxcFace::LandmarkNet& net)
{
    SVxcFaceLandmarkNames names;
    if (net.input_name() && net.points_name()) {
        names.inputName = net.input_name()->str();
        names.pointsName = net.points_name()->str();
    }
    names.valid = !names.inputName.empty() && !names.pointsName.empty();
    return names;
}

SVxcFaceTrackerNames faceTrackerNames(const VxcFace::TrackerNet& net)
{
    SVxcFaceTrackerNames names;
    names.inputName = faceString(net.input_name());
    names.boxesName = faceString(net.boxes_name());
    names.scoresName = faceString(net.scores_name());
    names.valid = !names.inputName.empty() && !names.boxesName.empty() && !names.scoresName.empty();
    return names;
}

// The steps of one load; each returns 0 or the load's code, and the load releases the networks
// on any code after the first network exists.
class FaceModelLoad {
public:
    FaceModelLoad(CVxFaceContextImpl* context)
        : m_context(*context)
    {
    }

    int readContainer(const char* path);
    int chooseGenerations();
    int unpackNetworks();
    int createNetworks();
    int prepareBuffers();
    int createTrackers();
    int startWorker();

private:
    CVxFaceLandmarkNet* createLandmarker(const CVxByteArray& bytes, const SVxcFaceConfig& config,
        const SVxcFaceLandmarkNames& names, const VxcFace::LandmarkNet& net, int* code) const;
    CVxFaceTracker* createTracker(int* code) const;
    bool needsExtraPoints() const;
    bool payloadScrambled() const;

    CVxFaceContextImpl& m_context;
    const VxcFace::FaceModel* m_root = nullptr;
    const VxcFace::DetectorNet* m_detectorTable = nullptr;
};

int FaceModelLoad::readContainer(const char* path)
{
    m_context.modelPath = path ? path : "";
    m_context.modelBytes = faceModelCacheEntry(path);
    if (!m_context.modelBytes)
        return kFaceModelRefused;
    const auto* data = faceNetworkData(*m_context.modelBytes);
    const std::size_t size = faceNetworkSize(*m_context.modelBytes);
    if (!VxcHasPlausibleRoot(data, size))
        return kFaceModelRefused;
    flatbuffers::Verifier verifier = VxcContainerVerifier(data, size);
    if (!VxcFace::VerifyFaceModelBuffer(verifier))
        return kFaceModelRefused;
    m_root = VxcFace::GetFaceModel(data);
    if (!m_root->version() || !m_root->dt() || !m_root->lm() || !m_root->pr())
        return kFaceModelRefused;
    m_context.modelRoot = m_root;
    return 0;
}

int FaceModelLoad::chooseGenerations()
{
    const VxcFace::ModelVersion& version = *m_root->version();
    SVxcModelVersion& modelVersion = m_context.modelVersion;
    modelVersion = { version.major(), version.minor(), version.patch() };
    const std::string type = faceString(m_root->type());
    m_context.landmarkType = type == "240" ? 1 : 0;
    m_context.landmarkTypeName = type.empty() || type == "106" ? "106" : type == "240" ? "240" : "";
    logFaceModelVersion(modelVersion, m_context.landmarkTypeName);
    if (m_context.config.runMode == 0 && !m_root->tk()) {
        logFaceLoader(VxcLogLineError, kFaceModelOutdated);
        return kFaceModelRefused;
    }
    const bool pointType = m_context.landmarkType == 0;
    if (pointType && faceVersionBelow(modelVersion, 1, 1, 0)) {
        logFaceLoader(VxcLogLineError, kFaceModelOutdated);
        return kFaceModelRefused;
    }
    if (modelVersion.major < 2) {
        m_context.detectorKind = 1;
    } else {
        m_context.detectorKind = 2;
        m_context.scoreThreshold = 0.35f;
    }
    if (m_context.landmarkType == 1)
        m_context.landmarkKind = modelVersion.major >= 2 ? 2 : faceVersionBelow(modelVersion, 1, 0, 3) ? 0 : 1;
    else
        m_context.landmarkKind = modelVersion.major >= 2 ? 2 : SVxcModelVersion { 1, 2, 1 } < modelVersion ? 1 : 0;
    return 0;
}

bool FaceModelLoad::payloadScrambled() const
{
    return m_context.landmarkTypeName == "240"
        || (m_context.landmarkTypeName == "106" && !faceVersionBelow(m_context.modelVersion, 1, 1, 3));
}

bool FaceModelLoad::needsExtraPoints() const
{
    return m_context.landmarkTypeName == "240" && !faceVersionBelow(m_context.modelVersion, 1, 0, 3);
}

int FaceModelLoad::unpackNetworks()
{
    const int runMode = m_context.config.runMode;
    m_context.dt1Used = m_context.detectorKind == 2 && runMode != 0 && m_root->dt1();
    m_detectorTable = m_context.dt1Used ? m_root->dt1() : m_root->dt();
    const bool scrambled = payloadScrambled();
    m_context.detectorBytes = unpackFaceNetwork(m_detectorTable->model(), scrambled);
    m_context.landmarkBytes = unpackFaceNetwork(m_root->lm()->model(), scrambled);
    if (runMode == 0 || runMode == 2) {
        if (!m_root->tk())
            return kFaceModelRefused;
        m_context.trackerBytes = unpackFaceNetwork(m_root->tk()->model(), scrambled);
    }
    if (needsExtraPoints()) {
        if (!m_root->lm_extra())
            return kFaceModelRefused;
        m_context.extraLandmarkBytes = unpackFaceNetwork(m_root->lm_extra()->model(), true);
    }
    const VxcFaceFloats* priors = m_root->pr()->values();
    m_context.priors = priors ? priors->data() : nullptr;
    m_context.priorCount = priors ? static_cast<int>(priors->size()) : 0;
    if (const VxcFace::PriorBoxes* pr1 = m_root->pr1()) {
        m_context.priors1 = pr1->values() ? pr1->values()->data() : nullptr;
        m_context.priors1Count = pr1->values() ? static_cast<int>(pr1->values()->size()) : 0;
    } else if (m_context.dt1Used) {
        logFaceLoader(VxcLogLineError, "used dt1 but no pr1");
        return kFaceModelRefused;
    }
    return 0;
}

CVxFaceLandmarkNet* FaceModelLoad::createLandmarker(const CVxByteArray& bytes, const SVxcFaceConfig& config,
    const SVxcFaceLandmarkNames& names, const VxcFace::LandmarkNet& net, int* code) const
{
    auto* landmarker = new CVxFaceLandmarkNet(faceNetworkData(bytes), faceNetworkSize(bytes), code, config,
        m_context.modelVersion, m_context.landmarkType, names);
    setFaceNorm(landmarker, net.mean(), net.scale());
    return landmarker;
}

int FaceModelLoad::createNetworks()
{
    SVxcFaceConfig detectorConfig = m_context.config;
    if (detectorConfig.runMode == 0)
        detectorConfig.detectThreads = 1;
    const bool usePriors1 = m_context.dt1Used
        || (m_context.detectorKind == 1 && m_context.config.runMode == 0 && m_root->pr1());
    int code = 0;
    m_context.detector = new CVxFaceDetectorNet(faceNetworkData(m_context.detectorBytes),
        faceNetworkSize(m_context.detectorBytes), usePriors1 ? m_context.priors1 : m_context.priors,
        usePriors1 ? m_context.priors1Count : m_context.priorCount, &code, detectorConfig, m_context.modelVersion,
        m_context.landmarkType, faceDetectorNames(*m_root->dt()));
    if (code != 0)
        return code;
    setFaceNorm(m_context.detector, m_root->dt()->mean(), m_root->dt()->scale());
    const VxcFace::LandmarkNet& lm = *m_root->lm();
    m_context.landmarker = createLandmarker(m_context.landmarkBytes, m_context.config, faceLandmarkNames(lm), lm, &code);
    if (code != 0)
        return code;
    m_context.detectorInputWidth = m_context.detector->inputWidth();
    m_context.detectorInputHeight = m_context.detector->inputHeight();
    m_context.detectorChannels = m_context.detector->inputChannels();
    m_context.landmarkInputWidth = m_context.landmarker->inputWidth();
    m_context.landmarkInputHeight = m_context.landmarker->inputHeight();
    m_context.landmarkChannels = m_context.landmarker->inputChannels();
    m_context.greyInput = m_context.detectorChannels == 1 && m_context.landmarkChannels == 1;
    if (m_context.config.runMode == 2) {
        for (int index = 0; index < m_context.parallelCount; ++index) {
            m_context.poolLandmarkers.push_back(
                createLandmarker(m_context.landmarkBytes, m_context.config, faceLandmarkNames(lm), lm, &code));
            if (code != 0)
                return code;
        }
        m_context.pool = new CVxFaceTaskPool(m_context.parallelCount);
        if (m_context.landmarkType == 1)
            logFaceLoader(VxcLogLineWarning, "desktop parallel do not support extra points now.");
    }
    if (needsExtraPoints()) {
        const VxcFace::LandmarkNet& extra = *m_root->lm_extra();
        m_context.extraLandmarker = createLandmarker(
            m_context.extraLandmarkBytes, m_context.config, faceExtraLandmarkNames(extra), extra, &code);
    }
    return code;
}

int FaceModelLoad::prepareBuffers()
{
    if (m_context.detectorKind == 1
        && !m_context.frameCropHelper.init(m_context.detectorInputWidth, m_context.detectorInputHeight))
        return kFaceBuffersRefused;
    if (!m_context.landmarkCropHelper.init(m_context.landmarkInputWidth, m_context.landmarkInputHeight))
        return kFaceBuffersRefused;
    if (m_context.config.runMode == 2) {
        for (int index = 0; index < m_context.parallelCount; ++index) {
            m_context.poolResizers.push_back(new ResizeHelper());
            if (!m_context.poolResizers.back()->init(m_context.landmarkInputWidth, m_context.landmarkInputHeight, 32))
                return kFaceBuffersRefused;
        }
    }
    if (!m_context.resizer.init(m_context.landmarkInputWidth, m_context.landmarkInputHeight, 32))
        return kFaceBuffersRefused;
    return 0;
}

CVxFaceTracker* FaceModelLoad::createTracker(int* code) const
{
    const VxcFace::TrackerNet& tk = *m_root->tk();
    auto* tracker = new CVxFaceTracker(faceNetworkData(m_context.trackerBytes), faceNetworkSize(m_context.trackerBytes),
        code, m_context.config, m_context.modelVersion, SVxcFaceTrackerSettings { 0.4f, 0.075f, 0.5f },
        m_context.landmarkType, faceTrackerNames(tk));
    if (*code == 0)
        *code = tracker->prepareBuffers(m_context.detectorInputWidth, m_context.detectorInputHeight);
    setFaceNorm(tracker, tk.mean(), tk.scale());
    return tracker;
}

int FaceModelLoad::createTrackers()
{
    m_context.detectorInputOnDemand = faceTrackerNames(*m_root->tk()).valid;
    int code = 0;
    m_context.tracker = createTracker(&code);
    if (code != 0)
        return code;
    m_context.trackerInputWidth = m_context.tracker->inputWidth();
    m_context.trackerInputHeight = m_context.tracker->inputHeight();
    if (m_context.config.runMode != 2)
        return 0;
    for (int index = 0; index < m_context.parallelCount; ++index) {
        m_context.poolTrackers.push_back(createTracker(&code));
        if (code != 0)
            return code;
    }
    return 0;
}

int FaceModelLoad::startWorker()
{
    if (!m_context.workerLandmarkCropHelper.init(m_context.landmarkInputWidth, m_context.landmarkInputHeight))
        return kFaceBuffersRefused;
    SVxcFaceConfig workerConfig = m_context.config;
    workerConfig.detectThreads = 1;
    workerConfig.landmarkThreads = 1;
    const VxcFace::LandmarkNet& lm = *m_root->lm();
    int code = 0;
    m_context.workerLandmarker = createLandmarker(m_context.landmarkBytes, workerConfig, faceLandmarkNames(lm), lm, &code);
    if (code != 0)
        return code;
    m_context.worker = new CVxFaceContextImplWorker(&m_context);
    m_context.workerThread = new CVxThread();
    m_context.workerThread->setObjectName(CVxString::fromLatin1("rect generator"));
    m_context.worker->moveToThread(m_context.workerThread);
    m_context.workerThread->start(CVxThread::NormalPriority);
    m_context.workerStarted = true;
    return 0;
}

int runFaceModelLoad(FaceModelLoad& load, int runMode)
{
    if (const int code = load.chooseGenerations())
        return code;
    if (const int code = load.unpackNetworks())
        return code;
    if (const int code = load.createNetworks())
        return code;
    if (const int code = load.prepareBuffers())
        return code;
    if (runMode != 0 && runMode != 2)
        return 0;
    if (const int code = load.createTrackers())
        return code;
    return runMode == 0 ? load.startWorker() : 0;
}

} // namespace

int loadFaceModel(CVxFaceContextImpl* context, const char* path, SVxcFaceConfig config)
{
    context->workerStarted = false;
    context->config = config;
    FaceModelLoad load(context);
    if (const int code = load.readContainer(path))
        return code;
    const int code = runFaceModelLoad(load, config.runMode);
    if (code != 0)
        context->releaseNetworks();
    return code;
}
