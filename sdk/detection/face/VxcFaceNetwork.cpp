#include "VxcFaceNetwork.h"

#include "VxPixelFormat.h"
#include "VxcNormalize.h"

#include <algorithm>

namespace {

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
    if (!m_network.createInterpreterOver(bytes, length))
        return OpenResult::NoInterpreter;
    if (!m_network.createSession(std::max(threads, 1), inputWidth, inputHeight))
        return OpenResult::NoSession;
    return OpenResult::Opened;
}

bool VxcFaceNetwork::findInput(const std::string& name)
{
    m_input = m_network.session()->getInput(name.c_str());
    if (!m_input || m_input->dimensions() != 4 || !VxcIsFloatTensor(*m_input))
        return false;
    const SVxcTensorPlane plane = VxcTensorPlaneOf(*m_input);
    m_inputWidth = plane.width;
    m_inputHeight = plane.height;
    m_inputChannels = plane.channels;
    if (m_inputWidth <= 0 || m_inputHeight <= 0 || m_inputChannels <= 0)
        return false;
    return m_pixels.attach(m_input);
}

VxcFaceNetwork::OutputResult VxcFaceNetwork::findOutput(
    const std::string& name, CMnTensor** output, int* elementCount) const
{
    CMnTensor* tensor = m_network.session()->getOutput(name.c_str());
    if (!tensor)
        return OutputResult::Missing;
    if (!VxcIsFloatTensor(*tensor))
        return OutputResult::NotFloat;
    *output = tensor;
    *elementCount = static_cast<int>(std::max<std::int64_t>(tensor->elementCount(), 0));
    return OutputResult::Found;
}

std::size_t VxcFaceNetwork::outputCount() const
{
    return m_network.session()->outputs().size();
}

int VxcFaceNetwork::fillInput(
    const std::uint8_t* pixels, int lineSize, int pixelFormat, const SVxcFaceNormalisation& norm)
{
    const bool colour
        = pixelFormat == VxPixelFormatRGBA || pixelFormat == VxPixelFormatARGB || pixelFormat == VxPixelFormatBGRA;
    if (colour && m_inputChannels < 3)
        return 5;
    m_filledChannels = colour ? 3 : 1;
    float* const input = m_pixels.destination(m_filledChannels);
    const EVxcPixelFloats layout = m_pixels.layout(m_filledChannels);
    switch (pixelFormat) {
    case VxPixelFormatRGBA:
        VxcNormalizeRgba(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale, layout);
        return 0;
    case VxPixelFormatARGB:
        VxcNormalizeArgb(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale, layout);
        return 0;
    case VxPixelFormatBGRA:
        VxcNormalizeBgra(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.mean, norm.scale, layout);
        return 0;
    case VxPixelFormatYUV420P:
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
        VxcNormalizeGrey(pixels, lineSize, m_inputWidth, m_inputHeight, input, norm.greyMean, norm.greyScale, layout);
        return 0;
    default:
        return 5;
    }
}

bool VxcFaceNetwork::run()
{
    return m_pixels.commit(m_filledChannels) && m_network.session()->run() == CMnErrorCode::NoError;
}
