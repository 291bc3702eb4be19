/*
 * Opens a session on the detector's model bytes, finds its input and two output tensors by name,
 * and turns a picture into face boxes and scores. Construction makes all the checks and reports
 * the first failure through its code. Running relies on the tensor pointers, value counts and
 * scratch vectors that construction leaves behind, so it may be called only after code 0. The mean
 * and scale in m_norm are read at each run, so they can be set after construction.
 */
#include "CVxFaceDetectorNet.h"

#include "VxcFaceDetectionDecoding.h"

namespace {

constexpr float kDetectorOverlapThreshold = 0.35f;
constexpr int kDetectorMaxBoxes = 200;

// Meant for results other than Found: a missing tensor gives 3, and whatever else made it unusable
// gives 4.
int detectorOutputCode(VxcFaceNetwork::OutputResult result)
{
    return result == VxcFaceNetwork::OutputResult::Missing ? 3 : 4;
}

} // namespace

CVxFaceDetectorNet::CVxFaceDetectorNet(const std::uint8_t* modelBytes, std::size_t length, const float* priors,
    int priorCount, int* code, const SVxcFaceConfig& config, const SVxcModelVersion& version, int landmarkType,
    const SVxcFaceDetectorNames& names)
    : m_priors(priors)
    , m_priorCount(priorCount)
{
    *code = construct(modelBytes, length, config, version, landmarkType, names);
}

int CVxFaceDetectorNet::construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config,
    const SVxcModelVersion& version, int landmarkType, const SVxcFaceDetectorNames& names)
{
    if (!modelBytes || length == 0 || !m_priors || m_priorCount <= 0)
        return 1;
    // A size of -1 requests none. It stays so outside run mode 0, even when the model file names a
    // size, and for a version that the size table does not list exactly.
    int requestedWidth = -1;
    int requestedHeight = -1;
    if (config.runMode == 0) {
        if (names.valid) {
            requestedWidth = names.inputDim0;
            requestedHeight = names.inputDim1;
        } else if (const std::array<int, 2>* size = lookupExact(VxcFaceDetectorSizeTable(landmarkType), version)) {
            requestedWidth = (*size)[0];
            requestedHeight = (*size)[1];
        }
    }
    const VxcFaceNetwork::OpenResult opened
        = m_network.open(modelBytes, length, config.detectThreads, requestedWidth, requestedHeight);
    if (opened != VxcFaceNetwork::OpenResult::Opened)
        return opened == VxcFaceNetwork::OpenResult::NoInterpreter ? 8 : 10;
    // Names from the model file take precedence over the built-in table.
    if (names.valid) {
        m_inputName = names.inputName;
        m_boxesName = names.boxesName;
        m_scoresName = names.scoresName;
    } else if (const auto* row = lookupOrLatest(VxcFaceDetectorNameTable(landmarkType), version)) {
        m_inputName = (*row)[0];
        m_boxesName = (*row)[1];
        m_scoresName = (*row)[2];
    }
    if (!m_network.findInput(m_inputName))
        return 2;
    return findOutputs();
}

int CVxFaceDetectorNet::findOutputs()
{
    const VxcFaceNetwork::OutputResult boxes = m_network.findOutput(m_boxesName, &m_boxes, &m_boxCount);
    if (boxes != VxcFaceNetwork::OutputResult::Found)
        return detectorOutputCode(boxes);
    const VxcFaceNetwork::OutputResult scores = m_network.findOutput(m_scoresName, &m_scores, &m_scoreCount);
    if (scores != VxcFaceNetwork::OutputResult::Found)
        return detectorOutputCode(scores);
    // The decoding reads a prior for every box and a score pair for every box.
    if (m_priorCount < m_boxCount)
        return 1;
    if (m_scoreCount < m_boxCount / 2)
        return 4;
    // Sized once from the output, so that each run decodes into the same scratch memory.
    m_centreBoxes.assign(static_cast<std::size_t>(m_boxCount), 0.0f);
    m_cornerBoxes.assign(static_cast<std::size_t>(m_boxCount), 0.0f);
    return 0;
}

int CVxFaceDetectorNet::run(const SVxImagePlanes& image, int width, int height, std::vector<std::int32_t>* boxes,
    std::vector<float>* scores, float scoreThreshold, int pixelFormat)
{
    if (!image.data[0])
        return 1;
    // No picture size is passed here, so the picture must already have the network's input size;
    // width and height go only to the decoding.
    const int filled = m_network.fillInput(image.data[0], image.lineSize[0], pixelFormat, m_norm);
    if (filled != 0)
        return filled;
    // The order matters: the outputs are looked at only after a successful run, and one without
    // host memory counts as a failed run.
    if (!m_network.run() || !m_boxes->host() || !m_scores->host())
        return 12;
    VxcDecodeFaceDetections(m_priors, m_boxes->host<float>(), m_scores->host<float>(), m_boxCount, scoreThreshold,
        kDetectorOverlapThreshold, kDetectorMaxBoxes, width, height, &m_centreBoxes, &m_cornerBoxes, boxes, scores);
    return 0;
}
