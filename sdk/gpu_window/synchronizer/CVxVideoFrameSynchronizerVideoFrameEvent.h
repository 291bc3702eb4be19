#pragma once

#include "CVxEvent.h"

#include <cstdint>

// Tells the frame synchroniser that the container of the id holds a new pending frame.
class CVxVideoFrameSynchronizerVideoFrameEvent : public CVxEvent {
public:
    static constexpr int kType = 1000;

    explicit CVxVideoFrameSynchronizerVideoFrameEvent(std::uint32_t containerId)
        : CVxEvent(kType)
        , m_containerId(containerId)
    {
    }

    std::uint32_t containerId() const { return m_containerId; }

private:
    std::uint32_t m_containerId;
};
