#pragma once

#include "CVxByteArray.h"
#include "ResizeHelper.h"
#include "SVxImagePlanes.h"
#include "VxcAvatarSmoothing.h"
#include "VxcNetworkSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The object behind an avatar-expression handle: the avatar network, which turns the square around
// a face into 52 expression coefficients, and their smoothing per face identity. Driven by one
// thread at a time.
class CVxAvatarContextImpl {
public:
    // Reads the avatar model file at modelPath (local 8-bit encoding) with that many interpreter
    // threads. 0 or -1 (logged "read model failed, path: " and the path for a file that is not an
    // avatar model; a network whose first output holds fewer than 52 values is refused too).
    int load(const char* modelPath, int threads);
    // The expression coefficients of the face in faceRect (left, top, right, bottom) into
    // outputs[0], further model outputs into outputs[1]. A faceId of 0 or more smooths over that
    // face's earlier runs. 0 or -1; a failed run leaves the outputs and the face's history alone.
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        const std::int32_t faceRect[4], std::vector<float> outputs[2], std::int32_t faceId, bool mirrored);

private:
    bool readContainer(const char* modelPath);
    bool buildNetwork(int threads);
    void normaliseInput(const VxcImageView views[2], int pixelFormat);

    CVxByteArray m_fileBytes;
    CVxByteArray m_network;
    std::string m_type;
    std::string m_inputName;
    std::vector<std::string> m_outputNames;
    float m_mean[3] = {};
    float m_scale[3] = {};
    VxcNetworkSession m_session;
    CMnRefPtr<CMnTensor> m_hostInput;
    CMnRefPtr<CMnTensor> m_hostOutput;
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    int m_inputChannels = 0;
    std::unique_ptr<ResizeHelper> m_resizer;
    bool m_ready = false;
    VxcAvatarSmoother m_smoother;
};
