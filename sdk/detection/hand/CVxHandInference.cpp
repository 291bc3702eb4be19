#include "CVxHandInference.h"

#include "VxcHandInference.h"
#include "VxcNormalize.h"

#include <algorithm>

namespace {

constexpr int kHandMaxThreads = 4;

// One value sets all three channels and the grey value; three set the channels and the grey value
// to the first; other lengths keep what is there.
void takeHandChannelValues(const std::vector<float>& values, float channels[3], float* grey)
{
    if (values.size() == 1)
        channels[0] = channels[1] = channels[2] = values[0];
    else if (values.size() == 3)
        std::copy(values.begin(), values.end(), channels);
    else
        return;
    *grey = values[0];
}

} // namespace

int CVxHandInference::init(const std::uint8_t* modelBytes, std::size_t length, const std::vector<float>& mean,
    const std::vector<float>& scale, const std::string& inputName, const std::vector<std::string>& outputNames,
    int widthHint, int heightHint, const HandNetParams& params, int threadCount)
{
    if (!m_network.createInterpreter(modelBytes, length))
        return 8;
    if (!m_network.createSession(threadCount < 0 ? 1 : std::min(threadCount, kHandMaxThreads), widthHint, heightHint))
        return 9;
    m_inputName = inputName;
    m_outputNames = outputNames;
    m_params = params;
    CMnSession* session = m_network.session();
    CMnTensor* input = session->getInput(m_inputName.c_str());
    if (!input || !VxcIsFloatTensor(*input))
        return 2;
    const SVxcTensorPlane plane = VxcTensorPlaneOf(*input);
    if (plane.width <= 0 || plane.height <= 0 || (plane.channels != 1 && plane.channels != 3))
        return 2;
    m_inputWidth = plane.width;
    m_inputHeight = plane.height;
    m_inputChannels = plane.channels;
    if (!m_pixels.attach(input))
        return 2;
    if (m_outputNames.empty())
        return 3;
    for (const std::string& name : m_outputNames) {
        CMnTensor* output = session->getOutput(name.c_str());
        if (!output || !VxcIsFloatTensor(*output))
            return 3;
        m_hostOutputs.emplace_back(new CMnTensor(*output, CMnDimensionFormat::NHWC, true));
    }
    takeHandChannelValues(mean, m_channelMean, &m_greyMean);
    takeHandChannelValues(scale, m_channelScale, &m_greyScale);
    m_resizer = std::make_unique<ResizeHelper>();
    return m_resizer->init(m_inputWidth, m_inputHeight, 32) ? 0 : 13;
}

void CVxHandInference::normaliseInput(const VxcImageView views[2])
{
    float* const input = m_pixels.destination(m_inputChannels);
    const EVxcPixelFloats layout = m_pixels.layout(m_inputChannels);
    if (m_inputChannels == 1) {
        const VxcImageView& grey = views[1];
        VxcNormalizeGrey(grey.planes.data[0], grey.planes.lineSize[0], m_inputWidth, m_inputHeight, input, m_greyMean,
            m_greyScale, layout);
        return;
    }
    // Bytes 0 to 2 are the channels whatever the packed format: the network was trained that way.
    const VxcImageView& colour = views[0];
    VxcNormalizeRgba(colour.planes.data[0], colour.planes.lineSize[0], m_inputWidth, m_inputHeight, input,
        m_channelMean, m_channelScale, layout);
}

int CVxHandInference::run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    std::vector<SVxcHandResult>* results)
{
    VxcImageView source;
    source.planes = image;
    source.pixelFormat = pixelFormat;
    source.width = width;
    source.height = height;
    VxcImageView views[2];
    ResizeLayout layout;
    const int kind = m_inputChannels == 1 ? ResizeHelper::GreyOnly : ResizeHelper::ColourOnly;
    if (!m_resizer || !m_resizer->resize(source, rotationCode, kind, views, &layout))
        return 11;
    normaliseInput(views);
    CMnSession* session = m_network.session();
    if (!m_pixels.commit(m_inputChannels) || session->run() != CMnErrorCode::NoError)
        return 10;
    std::vector<VxcHandOutputView> outputs;
    for (std::size_t index = 0; index < m_outputNames.size(); ++index) {
        CMnTensor& host = *m_hostOutputs[index];
        if (!session->getOutput(m_outputNames[index].c_str())->copyToHostTensor(host))
            return 10;
        const SVxcTensorPlane plane = VxcTensorPlaneOf(host);
        outputs.push_back({ host.host<float>(), plane.width, plane.height,
            static_cast<std::int32_t>(host.size() / static_cast<std::int64_t>(sizeof(float))) });
    }
    *results = VxcDecodeHandOutputs(outputs, m_params, layout);
    return 0;
}
