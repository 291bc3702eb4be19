/*
 * Loads one segmentation network from its container and runs frames through it to masks. Loading
 * goes from container to settings, to interpreter and session, to tensors and last to the
 * workspace, each step relying on the one before. A run prepares the picture in the workspace,
 * normalises it into the host input, runs the session and has the workspace make masks from the
 * output. The last result is kept so that calls between network runs can be answered from it.
 */
#include "SegmentModel.h"

#include "CVxByteArray.h"
#include "SegmentContainers_p.h"
#include "SegmentNetwork_generated.h"
#include "VxUnzipSingleEntry.h"
#include "VxcNetworkPayload.h"
#include "VxcNetworkSession.h"
#include "VxcNormalizeFramePicture.h"
#include "VxcRotationCode.h"

#include <algorithm>

namespace {

constexpr int kSegmentMaxThreads = 4;
// Larger network inputs would need work images no frame here calls for.
constexpr int kSegmentMaxInputSide = 4096;

// Values a pixel that the mask mode reads: two channels, one, or three planes; 0 for a mode that
// makes no mask.
int valuesPerPixel(int maskMode)
{
    // The result serves twice: 0 rejects the container during load, and the other values set how
    // large the output tensor must be.
    switch (maskMode) {
    case 0:
    case 1:
    case 2:
        return 2;
    case 3:
        return 1;
    case 10:
        return 3;
    default:
        return 0;
    }
}

// An absent name becomes an empty string, which is then what the session is asked for.
std::string stringField(const flatbuffers::String* text)
{
    return text ? text->str() : std::string();
}

void copyFirstThree(const flatbuffers::Vector<float>* values, float* target)
{
    // A shorter vector keeps the defaults.
    if (!values || values->size() < 3)
        return;
    for (flatbuffers::uoffset_t index = 0; index < 3; ++index)
        target[index] = values->Get(index);
}

} // namespace

int SegmentModel::load(const std::uint8_t* data, std::size_t size, int threadCount)
{
    if (!data || size == 0 || size > kSegmentMaxModelSize)
        return 10;
    m_container.assign(data, data + size);
    // The root points into m_container, so that copy must stay unchanged for as long as m_root is
    // used.
    m_root = VxcAcceptSegmentNetwork(m_container.data(), m_container.size());
    if (!m_root || !m_root->payload())
        return 10;
    // Comes before the network because findTensors needs the tensor names and the mask mode.
    readSettings();
    if (valuesPerPixel(m_maskMode) == 0)
        return 10;
    const int networkCode = loadNetwork(threadCount);
    if (networkCode != 0)
        return networkCode;
    const int tensorCode = findTensors();
    if (tensorCode != 0)
        return tensorCode;
    // Sized from the input tensor, hence after findTensors.
    m_workspace = std::make_unique<SegmentWorkspace>();
    return m_workspace->create(m_inputWidth, m_inputHeight, m_maskMode) ? 0 : 11;
}

void SegmentModel::readSettings()
{
    m_inputName = stringField(m_root->inputName());
    m_outputName = stringField(m_root->outputName());
    copyFirstThree(m_root->mean(), m_mean);
    copyFirstThree(m_root->scale(), m_scale);
    // 0 leaves the member's default in place, which is mode 0 as well.
    if (m_root->maskMode() != 0)
        m_maskMode = m_root->maskMode();
}

int SegmentModel::loadNetwork(int threadCount)
{
    const flatbuffers::Vector<std::uint8_t>* payload = m_root->payload();
    // The container limit of 512 MiB keeps the payload size within int.
    CVxByteArray archive(reinterpret_cast<const char*>(payload->data()), static_cast<int>(payload->size()));
    descrambleNetworkPayload(reinterpret_cast<std::uint8_t*>(archive.data()), static_cast<std::size_t>(archive.size()));
    const CVxByteArray network = unzipSingleEntry(archive);
    const auto* networkBytes = reinterpret_cast<const std::uint8_t*>(network.constData());
    // Kept in a member because the interpreter reads the network through m_handle after this
    // function returns.
    m_network.assign(networkBytes, networkBytes + network.size());
    m_handle = { m_network.data(), m_network.size() };
    // The network bytes live as long as the model, so the release does nothing.
    m_interpreter = CMnRefPtr<CMnInterpreter>(CMnInterpreter::createFromModel(
        &m_handle, [](void* handle) -> const void* { return static_cast<SModelHandle*>(handle)->data; },
        [](void* handle) -> std::uint64_t { return static_cast<SModelHandle*>(handle)->size; }, [](void*) {}));
    if (!m_interpreter)
        return 6;
    m_config.type = CMnForwardType::Cpu;
    // A negative count becomes 1, 0 is passed on as it is, and 8 is cut to 4.
    m_config.numThread = threadCount < 0 ? 1 : std::min(threadCount, kSegmentMaxThreads);
    m_session = CMnRefPtr<CMnSession>(m_interpreter->createSession(m_config));
    return m_session ? 0 : 7;
}

int SegmentModel::findTensors()
{
    CMnTensor* input = m_session->getInput(m_inputName.c_str());
    if (!input)
        return 2;
    const SVxcTensorPlane inputPlane = VxcTensorPlaneOf(*input);
    // The picture is normalised into three floats a pixel.
    if (!VxcIsFloatTensor(*input) || inputPlane.channels != 3 || inputPlane.width <= 0 || inputPlane.height <= 0
        || inputPlane.width > kSegmentMaxInputSide || inputPlane.height > kSegmentMaxInputSide)
        return 2;
    m_inputWidth = inputPlane.width;
    m_inputHeight = inputPlane.height;
    // Channel-last, so the three floats of a pixel lie side by side as the normalising kernels
    // write them.
    m_hostInput = CMnRefPtr<CMnTensor>(new CMnTensor(*input, CMnDimensionFormat::NHWC, true));
    if (!m_hostInput->host())
        return 11;
    m_output = m_session->getOutput(m_outputName.c_str());
    if (!m_output)
        return 3;
    const CMnTensor* output = m_output;
    // For a 256 x 256 input, mode 3 needs 65,536 floats and mode 10 needs 196,608. A larger output
    // is accepted, a smaller one would be read past its end.
    const std::int64_t needed = static_cast<std::int64_t>(m_inputWidth) * m_inputHeight * valuesPerPixel(m_maskMode);
    if (!VxcIsFloatTensor(*output) || output->elementCount() < needed)
        return 3;
    m_hostOutput = CMnRefPtr<CMnTensor>(new CMnTensor(*output, CMnDimensionFormat::NHWC, true));
    return m_hostOutput->host() ? 0 : 11;
}

void SegmentModel::normaliseInput(int pixelFormat)
{
    const ResizeBuffer& picture = m_workspace->networkPicture();
    float* const input = m_hostInput->host<float>();
    // The size is the network's input size, while the format is still the frame's, since it
    // selects the byte order.
    VxcNormalizeFramePicture(picture.planes.data[0], picture.planes.lineSize[0], m_inputWidth, m_inputHeight,
        pixelFormat, input, m_mean, m_scale);
}

// Modes 0 and 10 read the session's output as it is stored; the others its copy in NHWC.
const float* SegmentModel::outputValues()
{
    if (m_maskMode == 0 || m_maskMode == 10)
        return m_output->host<float>();
    if (!m_output->copyToHostTensor(*m_hostOutput))
        return nullptr;
    return m_hostOutput->host<float>();
}

int SegmentModel::run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation)
{
    // With interval 3, calls 0, 3 and 6 run the network and the others return the stored result,
    // whatever image or flags they bring. Call 0 never reuses, so a stored result exists by then.
    // The count rises only on success, so after a failure the next call tries the network again.
    if (m_reuseInterval > 0 && m_callCount % m_reuseInterval != 0) {
        *result = m_lastResult;
        ++m_callCount;
        return 0;
    }
    const int degrees = VxcDegreesOfRotationCode(rotationCode);
    // Mode 0 takes the letterboxed picture and the other modes the full frame; produceMasks later
    // works in the same workspace.
    const bool prepared = m_maskMode == 0 ? m_workspace->prepareLetterbox(image, width, height, pixelFormat, degrees)
                                          : m_workspace->prepareFullFrame(image, width, height, pixelFormat, degrees);
    if (!prepared)
        return 9;
    normaliseInput(pixelFormat);
    CMnTensor* input = m_session->getInput(m_inputName.c_str());
    // The order matters: the normalised floats must be in the session's tensor before it runs.
    if (!input || !input->copyFromHostTensor(*m_hostInput) || m_session->run() != CMnErrorCode::NoError)
        return 8;
    const float* values = outputValues();
    // Masks are described in a local first, so a failure leaves both the caller's result and the
    // stored one as they were.
    SVxcSegmentResult produced;
    if (!values
        || !m_workspace->produceMasks(
            values, m_maskThreshold, maskAtFrameSize, complement, frameOrientation, &produced))
        return 9;
    *result = produced;
    // Copies the plane pointers, not the pixels, so a reused result shows whatever the workspace's
    // mask images hold at that time.
    m_lastResult = produced;
    ++m_callCount;
    return 0;
}
