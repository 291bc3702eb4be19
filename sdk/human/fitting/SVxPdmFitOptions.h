#pragma once

// How fitFace runs for one face.
struct SVxPdmFitOptions {
    bool video = false; // 2 iterations per pass instead of 10
    bool smoothPose = false; // blend the pose with the previous one when it barely moved
    bool rigidOnly = false; // skip the non-rigid pass
    float smoothThreshold = 0.5f; // pose distance below which the blend applies
    float verticalFov = 45.0f; // degrees
};
