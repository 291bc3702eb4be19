#pragma once

#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "CMnTensor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Width, height and channels of a four-dimensional tensor in its own dimension order; all 0 for
// any other tensor.
struct SVxcTensorPlane {
    int width;
    int height;
    int channels;
};
SVxcTensorPlane VxcTensorPlaneOf(const CMnTensor& tensor);
bool VxcIsFloatTensor(const CMnTensor& tensor);

// A network of a detector: its own copy of the network bytes (or bytes its owner keeps), the
// interpreter reading them in place and one CPU session. Used by one thread at a time.
class VxcNetworkSession {
public:
    // False when the interpreter refuses the bytes.
    bool createInterpreter(const std::uint8_t* bytes, std::size_t length);
    // The same over bytes that the caller keeps alive and unchanged for as long as this object.
    bool createInterpreterOver(const std::uint8_t* bytes, std::size_t length);
    // threadCount is passed on as it is; a width and height hint above 0 replaces the network's
    // input size. False when no session could be built.
    bool createSession(int threadCount, int widthHint, int heightHint);

    CMnSession* session() const { return m_session.get(); }
    const CMnScheduleConfig& config() const { return m_config; }

private:
    struct SModelHandle {
        const std::uint8_t* data;
        std::uint64_t size;
    };

    // Declared in the reverse of the order they are released in.
    std::vector<std::uint8_t> m_bytes;
    SModelHandle m_handle { nullptr, 0 };
    CMnRefPtr<CMnInterpreter> m_interpreter;
    CMnScheduleConfig m_config;
    CMnRefPtr<CMnSession> m_session;
};
