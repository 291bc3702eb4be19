#pragma once

#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxGraphNodeTime.h"

#include <cstdint>
#include <unordered_map>

class CVxGraph;
class CVxGraphRendererContext;
struct SVxGraphPin;

// What one rendered frame of "graph renderer" keeps while its pins are evaluated.
struct SVxGraphRenderState {
    // The frame an output pin gave, held until its last consumer has rendered.
    struct SPinFrame {
        CVxComPtr<IVxVideoFrame> frame;
        std::int32_t consumers = 0;
        // Source pictures stay until the end of the frame.
        bool fromSource = false;
        // Each pin is evaluated once per frame, also when it gives no frame.
        bool evaluated = false;
        // Set while the pin's node is rendering its inputs: meeting it again is a cycle.
        bool evaluating = false;
    };

    CVxGraph* graph = nullptr;
    CVxGraphRendererContext* context = nullptr;
    // The output's geometry, which every node renders at.
    SVxDefaultGeometry nodeGeometry;
    SVxImagePosition outputPosition {};
    std::int32_t pixelFormat = 13;
    SVxGraphTime time;
    CVxString resourcePrefix;
    float scale = 1;
    std::int32_t nodeFlags = 0;
    std::unordered_map<const SVxGraphPin*, SPinFrame> pinFrames;
};
