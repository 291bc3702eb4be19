#include "VxcFaceNetwork.h"

#include "VxPixelFormat.h"
#include "VxcNormalize.h"

#include <algorithm>

namespace {

bool faceNetworkIsFloat(const CMnTensor& tensor)
{
    const CMnElementType type = tensor.elementType();
    return type.code == CMnElementType::Float && type.bits == 32;
}

void faceNormSetChannels(const std::vector<float>& values, float* channels, float* grey)
{
    if (values.size() == 1) {
        std::fill(channels, channels + 3, values[0]);
        *grey = values[0];
    } else if (values.size() == 3) {
        std::copy(values.begin(), values.end(), channels);
        *grey = values[0];
    }
}

} // namespace

void SVxcFaceNormalisation::setMean(const std::vector<float>& values)
{
    faceNormSetChannels(values, mean, &greyMean);
}

void SVxcFaceNormalisation::setScale(const std::vector<float>& values)
{
    faceNormSetChannels(values, scale, &greyScale);
}

VxcFaceNetwork::OpenResult VxcFaceNetwork::open(
    const std::uint8_t* bytes, std::size_t length, int threads, int inputWidth, int inputHeight)
{
    m_view = { bytes, length };
    m_interpreter = CMnRefPtr<CMnInterpreter>(CMnInterpreter::createFromModel(
        &m_view, [](void* view) -> const void* { return static_cast<SModelView*>(view)->data; },
        [](void* view) -> std::uint64_t { return static_cast<SModelView*>(view)->size; }, [](void*) {}));
    if (!m_interpreter)
        return OpenResult::NoInterpreter;
    m_config.type = CMnForwardType::Cpu;
    m_config.numThread = std::max(threads, 1);
    m_config.inputWidth = std::max(inputWidth, 0);
    m_config.inputHeight = std::max(inputHeight, 0);
    m_session = CMnRefPtr<CMnSession>(m_interpreter->createSession(m_config));
    return m_session ? OpenResult::Opened : OpenResult::NoSession;
}

bool VxcFaceNetwork::findInput(const std::string& name)
{
    m_input = m_session->getInput(name.c_str());
    if (!m_input || m_input->dimensions() != 4 || !faceNetworkIsFloat(*m_input))
        return false;
    const bool channelLast = isChannelLast(m_input->format());
    m_inputWidth = m_input->extent(channelLast ? 2 : 3);
    m_inputHeight = m_input->extent(channelLast ? 1 : 2);
    m_inputChannels = m_input->extent(channelLast ? 3 : 1);
    if (m_inputWidth <= 0 || m_inputHeight <= 0 || m_inputChannels <= 0)
        return false;
    m_hostInput = CMnRefPtr<CMnTensor>(new CMnTensor(*m_input, CMnDimensionFormat::NHWC, true));
    return m_hostInput->host() != nullptr;
}

VxcFaceNetwork::OutputResult VxcFaceNetwork::findOutput(
    const std::string& name, CMnTensor** output, int* elementCount) const
{
    CMnTensor* tensor = m_session->getOutput(name.c_str());
    if (!tensor)
        return OutputResult::Missing;
    if (!faceNetworkIsFloat(*tensor))
        return OutputResult::NotFloat;
    *output = tensor;
    *elementCount = static_cast<int>(std::max<std::int64_t>(tensor->elementCount(), 0));
    return OutputResult::Found;
}

std::size_t VxcFaceNetwork::outputCount() const
{
    return m_session->outputs().size();
}

int VxcFaceNetwork::fillInput(
    const std::uint8_t* pixels, int lineSize, int pixelFormat, const SVxcFaceNormalisation& norm)
{
    float* const input = m_hostInput->host<float>();
    const bool colour
        = pixelFormat == VxPixelFormatRGBA || pixelFormat == VxPixelFormatARGB || pixelFormat == VxPixelFormatBGRA;
    if (colour && m_inputChannels < 3)
        return 5;
    switch (pixelFormat) {
    case VxPixelFormatRGBA:
        VxcNormalizeRgba(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale);
        return 0;
    case VxPixelFormatARGB:
        VxcNormalizeArgb(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale);
        return 0;
    case VxPixelFormatBGRA:
        VxcNormalizeBgra(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale);
        return 0;
    case VxPixelFormatYUV420P:
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
        VxcNormalizeGrey(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.greyMean, norm.greyScale);
        return 0;
    default:
        return 5;
    }
}

bool VxcFaceNetwork::run()
{
    return m_input->copyFromHostTensor(*m_hostInput) && m_session->run() == CMnErrorCode::NoError;
}
