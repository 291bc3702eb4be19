#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcFaceResult.h"

#include <vector>

// The object behind a face handle: the creation record, the settings the facade's setters change
// and the loaded model. Driven by one thread at a time.
class CVxFaceContextImpl {
public:
    // A frame's faces into results, emptied first. 5 for a pixel format the run mode does not take.
    int detectFaces(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees,
        std::vector<SVxcFaceResult>* results);

    SVxcFaceConfig config;
    // At most this many detections are kept per full detection.
    int maxFaceCount = 3;
    // Narrower or lower detections, in upright frame pixels, are dropped.
    int minFaceWidth = 30;
    int minFaceHeight = 30;
    // Asynchronous mode: while detections find no face, only every N-th frame starts one.
    unsigned idleDetectInterval = 8;
    // Modes 0 and 2: a full detection after every N tracked frames; 0 never forces one.
    unsigned redetectInterval = 8;
    float scoreThreshold = 0.7f;
    bool forgetFaces = false;
    bool mirrored = false;
    // The loaded model's major version; the score threshold is the model's own from 2 on.
    int modelMajorVersion = 0;
};

// Face frames in these formats run in every mode; the packed 4:2:2 ones only in run mode 2.
bool VxcFaceAcceptsPixelFormat(int pixelFormat, int runMode);
