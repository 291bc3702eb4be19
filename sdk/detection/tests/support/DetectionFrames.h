#pragma once

#include "FaceNetworkWriter.h"
#include "SVxImagePlanes.h"

#include <QImage>

#include <cstdint>
#include <vector>

// A test frame drawn with Qt and held in one of the SDK's pixel formats, with 64-byte lines.
struct SDetectionFrame {
    int format = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    SVxImagePlanes planes;

    SDetectionFrame() = default;
    SDetectionFrame(const SDetectionFrame&) = delete;
    SDetectionFrame& operator=(const SDetectionFrame&) = delete;
};

// A horizontal red ramp, a vertical green ramp, blue 60, with a white square in the top-left
// quarter: no two quarter turns or mirrorings of it look alike.
QImage drawDetectionPicture(int width, int height);

// The picture converted into format (packed or planar) by the SDK's converter.
void fillDetectionFrame(SDetectionFrame* frame, const QImage& picture, int format);

// A square tracker's layout with the luma of black and white the network sees of a frame in format:
// a planar frame's own, a packed frame's after the tracker turns it into NV12.
SSquareTrackerLayout squareTrackerLevels(int format);
