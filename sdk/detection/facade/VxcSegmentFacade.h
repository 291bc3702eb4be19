#pragma once

#include "SVxImagePlanes.h"
#include "SVxcSegmentResult.h"

#include <cstddef>
#include <cstdint>

// The segmentation entries of the detection facade, on the caller's handle slot (null when empty).
// Codes: 0 success; 2 the container's input tensor does not exist; 3 its output tensor does not
// exist or is too small for the mask mode; 6 the network model does not load; 7 no session; 8 the
// network run failed; 9 an image step failed; 10 the container is empty, malformed or too large;
// 11 a work image could not be allocated; 12 the slot is in use; 13 no ready context. No entry
// lets an exception out: one is logged and the entry returns 11.
class SegmentContext;

// 12 on a filled slot. Otherwise the slot takes a new context before it loads the model file's
// bytes (copied); on a non-zero code the context stays in the slot, not ready, for the caller to
// destroy.
int VxcSegmentCreate(SegmentContext** slot, const std::uint8_t* data, std::size_t size, int threadCount);
// Destroys the context and empties the slot; an empty slot is left alone.
void VxcSegmentDestroy(SegmentContext** slot);
// The frame's masks into result, which a failure leaves untouched; 9 without a frame or result. rotationCode 0-3; the
// sub-model of a three-network bundle is chosen by the rotated frame's shape and altPortrait.
int VxcSegmentRun(SegmentContext** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation,
    bool altPortrait);
// A run's result rotated by rotationCode after mirroring and flipping, into destination.
int VxcSegmentRotate(SegmentContext** slot, const SVxcSegmentResult* source, SVxcSegmentResult* destination,
    int rotationCode, bool mirrorHorizontal, bool flipVertical);
// On a ready context: the network runs on every value-th call only (a negative value counts as 0,
// every call); the calls between get the last result again.
void VxcSegmentSetParam(SegmentContext** slot, int value);
