#pragma once

// What the video graph tells the live window about a rendered frame, handed along with the frame:
// the seven values of the caption that last reported them. A plain value, copied by whoever keeps
// a frame.
struct SVxPresentedFrameInfo {
    float values[7] = {};
};
