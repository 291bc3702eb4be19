#pragma once

#include "CMnTensor.h"
#include "VxcNetworkInput.h"
#include "VxcNetworkSession.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// (pixel - mean) x scale of a face network's input: three channel values and one for grey input.
struct SVxcFaceNormalisation {
    float mean[3];
    float scale[3];
    float greyMean;
    float greyScale;

    // One value sets the channels and the grey value; three set the channels in order and the grey
    // value to the first; any other count changes nothing.
    void setMean(const std::vector<float>& values);
    void setScale(const std::vector<float>& values);
};

// What the face networks share: an interpreter over bytes the face context keeps (its release does
// nothing), one CPU session, the input tensor found by name and written through a VxcNetworkInput, and
// outputs found by name. The wrappers turn the outcomes into their own codes. One thread at a time.
class VxcFaceNetwork {
public:
    enum class OpenResult { Opened, NoInterpreter, NoSession };
    enum class OutputResult { Found, Missing, NotFloat };

    VxcFaceNetwork() = default;
    VxcFaceNetwork(const VxcFaceNetwork&) = delete;
    VxcFaceNetwork& operator=(const VxcFaceNetwork&) = delete;

    // Input sizes of 0 or less keep the network's own.
    OpenResult open(const std::uint8_t* bytes, std::size_t length, int threads, int inputWidth, int inputHeight);
    // False when the input is missing, not a four-dimensional float tensor, or its copy has no memory.
    bool findInput(const std::string& name);
    OutputResult findOutput(const std::string& name, CMnTensor** output, int* elementCount) const;
    std::size_t outputCount() const;

    // 0, or 5 for a pixel format without a kernel or a colour format into a network of fewer than
    // three channels. Colour formats read four bytes a pixel, grey ones one.
    int fillInput(const std::uint8_t* pixels, int lineSize, int pixelFormat, const SVxcFaceNormalisation& norm);
    // The filled input into the session, then one run; false when either fails.
    bool run();

    int inputWidth() const { return m_inputWidth; }
    int inputHeight() const { return m_inputHeight; }
    int inputChannels() const { return m_inputChannels; }

private:
    VxcNetworkSession m_network;
    CMnTensor* m_input = nullptr;
    VxcNetworkInput m_pixels;
    // The channels of the last picture filled in, which decide where it was written.
    int m_filledChannels = 0;
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    int m_inputChannels = 0;
};
