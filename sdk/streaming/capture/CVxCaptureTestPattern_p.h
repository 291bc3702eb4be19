#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>

class IVxVideoFrame;

// The emulated camera's picture: a disc of a sixth of the height that circles the centre at half
// the height less its radius once every 3 seconds, its colour running once through all hues in the
// same time, over transparent black.
//
// Threads: its GPU objects are made on first use in the current QELA context and used only there.
class CVxCaptureTestPattern {
public:
    static constexpr std::int64_t kPeriod = 3000000;

    // Where the disc is at a time, in pixels from the picture's centre (y up), and its colour.
    struct SDisc {
        float centerX = 0.0f;
        float centerY = 0.0f;
        float radius = 0.0f;
        float rgba[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    };
    static SDisc discAt(std::int64_t time, int height);

    // Draws the picture of the time over the whole RGBA8 GPU frame; false without a current context
    // or when a GPU object cannot be made.
    bool draw(IVxVideoFrame* target, std::int64_t time);

private:
    bool prepare();

    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
};
