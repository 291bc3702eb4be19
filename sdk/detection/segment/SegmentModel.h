#pragma once

#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "CMnTensor.h"
#include "SVxImagePlanes.h"
#include "SVxcSegmentResult.h"
#include "SegmentWorkspace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VxcSegment {
struct SegmentNetwork;
}

// One segmentation network: its container, the network it holds running in one CPU session, its
// normalisation and mask mode, and the workspace its masks are made in. Loaded once; afterwards
// only the call count, the reuse interval and the last result change. Driven by one thread.
class SegmentModel {
public:
    // Codes as VxcSegmentCreate's: 10 for a container that is empty, malformed, of an unknown mask
    // mode or over 512 MiB; 6 when the network does not load (also when its payload was not
    // scrambled by this system); 7 without a session; 2 or 3 for a missing input or output tensor,
    // or one of another shape than the mask mode reads; 11 without memory for the workspace.
    int load(const std::uint8_t* data, std::size_t size, int threadCount);
    // 0, 8 (the network run failed) or 9 (an image step failed); result is written on 0 only.
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation);
    // The network runs on every interval-th call only; 0 runs it on every call.
    void setReuseInterval(int interval) { m_reuseInterval = interval; }

    SegmentWorkspace* workspace() const { return m_workspace.get(); }
    int threadCount() const { return m_config.numThread; }
    int maskMode() const { return m_maskMode; }
    int inputWidth() const { return m_inputWidth; }
    int inputHeight() const { return m_inputHeight; }
    const float* mean() const { return m_mean; }
    const float* scale() const { return m_scale; }

private:
    struct SModelHandle {
        const std::uint8_t* data;
        std::uint64_t size;
    };

    int loadNetwork(int threadCount);
    int findTensors();
    void readSettings();
    void normaliseInput(int pixelFormat);
    const float* outputValues();

    // Declared in the reverse of the order they are released in.
    std::vector<std::uint8_t> m_container;
    const VxcSegment::SegmentNetwork* m_root = nullptr;
    std::vector<std::uint8_t> m_network;
    SModelHandle m_handle { nullptr, 0 };
    CMnRefPtr<CMnInterpreter> m_interpreter;
    CMnRefPtr<CMnSession> m_session;
    // The session's own output tensor.
    CMnTensor* m_output = nullptr;
    CMnRefPtr<CMnTensor> m_hostInput;
    CMnScheduleConfig m_config;
    std::string m_inputName;
    std::string m_outputName;
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    float m_maskThreshold = 0.5f;
    CMnRefPtr<CMnTensor> m_hostOutput;
    std::unique_ptr<SegmentWorkspace> m_workspace;
    float m_mean[3] = { 127.5f, 127.5f, 127.5f };
    float m_scale[3] = { 0.007843138f, 0.007843138f, 0.007843138f };
    int m_maskMode = 0;
    int m_callCount = 0;
    int m_reuseInterval = 0;
    SVxcSegmentResult m_lastResult;
};
