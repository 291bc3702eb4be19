#pragma once

#include "HandNetParams.h"
#include "ResizeHelper.h"
#include "SVxImagePlanes.h"
#include "SVxcHandResult.h"
#include "VxcNetworkInput.h"
#include "VxcNetworkSession.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One hand network of a hand model: its session, its input normalisation and the decoding of its
// outputs into hands in frame pixels. Used by one thread at a time.
class CVxHandInference {
public:
    // 0 ready; 8 no interpreter; 9 no session; 2 input tensor missing or not of 1 or 3 channels and
    // a positive size; 3 no output names or an output missing; 13 the resize helper did not
    // initialise. Mean and scale lists of 1 or 3 values replace the defaults; a negative thread
    // count is 1, more than 4 is 4. A failed init leaves an object only fit for destruction.
    int init(const std::uint8_t* modelBytes, std::size_t length, const std::vector<float>& mean,
        const std::vector<float>& scale, const std::string& inputName, const std::vector<std::string>& outputNames,
        int widthHint, int heightHint, const HandNetParams& params, int threadCount);
    // The picture's hands, stretched to the input size, into results (replaced on success): 0, 11 when
    // the picture could not be prepared, 10 when the network run failed.
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        std::vector<SVxcHandResult>* results);

    int sessionThreadCount() const { return m_network.config().numThread; }
    const float* channelMean() const { return m_channelMean; }
    float greyMean() const { return m_greyMean; }

private:
    void normaliseInput(const VxcImageView views[2]);

    std::string m_inputName;
    std::vector<std::string> m_outputNames;
    float m_channelMean[3] = { 127.5f, 127.5f, 127.5f };
    float m_channelScale[3] = { 0.0078125f, 0.0078125f, 0.0078125f };
    float m_greyMean = 127.5f;
    float m_greyScale = 0.0078125f;
    VxcNetworkSession m_network;
    VxcNetworkInput m_pixels;
    std::vector<CMnRefPtr<CMnTensor>> m_hostOutputs;
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    int m_inputChannels = 0;
    std::unique_ptr<ResizeHelper> m_resizer;
    HandNetParams m_params;
};
