/*
 * Steers a picture's floats either straight into the session's input tensor or through a host
 * copy. After attach, destination, layout and commit each repeat the inPlace test, so one picture
 * needs the same channel count in all three calls.
 */
#include "VxcNetworkInput.h"

bool VxcNetworkInput::attach(CMnTensor* sessionInput)
{
    m_input = sessionInput;
    // Made even if in-place writing will do, because that depends on each picture's channel count.
    m_host = CMnRefPtr<CMnTensor>(new CMnTensor(*sessionInput, CMnDimensionFormat::NHWC, true));
    return m_host->host() != nullptr;
}

bool VxcNetworkInput::inPlace(int channels) const
{
    // One batch, the picture's channels in one group of four: exactly the quads the kernels write.
    return m_input->dimensions() == 4 && m_input->format() == CMnDimensionFormat::NC4HW4 && m_input->host()
        && m_input->extent(0) == 1 && m_input->extent(1) == channels;
}

float* VxcNetworkInput::destination(int channels) const
{
    return inPlace(channels) ? m_input->host<float>() : m_host->host<float>();
}

EVxcPixelFloats VxcNetworkInput::layout(int channels) const
{
    return inPlace(channels) ? EVxcPixelFloats::Quads : EVxcPixelFloats::Channels;
}

bool VxcNetworkInput::commit(int channels)
{
    return inPlace(channels) || m_input->copyFromHostTensor(*m_host);
}
