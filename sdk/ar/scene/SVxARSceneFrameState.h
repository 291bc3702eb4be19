#pragma once

#include "CVxString.h"
#include "SVxARScenePoses.h"
#include "SVxHumanDetectionData.h"
#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CVxARSceneAudioPlayer;
class CVxARSceneContext;
class IVxEffectSettings;

// Everything one render of "ar scene" works out before and during its steps: the output's
// geometry, the switches read from the parameters and the scene, this frame's detection with its
// pose records, and the detection regions. Made for every render and handed by pointer to its steps
// and to the detection, which runs on the "Human Detector" thread while the render waits for it, so
// only one thread uses the record at a time.
struct SVxARSceneFrameState {
    SVxImagePosition imagePosition {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    SVxRectF imageRect {};
    std::int32_t pixelFormat = 13; // 8-bit RGBA texture
    // Of the detection frame, upright against the working image.
    SVxImagePosition detectionImagePosition {};
    CVxARSceneContext* sceneContext = nullptr; // not referenced
    CVxARSceneAudioPlayer* audioPlayer = nullptr; // the effect's
    IVxEffectSettings* settings = nullptr; // not referenced
    std::int64_t sceneTime = 0; // microseconds since the context's first render
    std::int32_t sceneTimeMs = 0;

    bool beautyOn = false;
    bool shapeBeautificationOn = false;
    bool faceMeshOn = false;
    bool makeupOn = false;
    bool skinColorOn = false;
    bool customAvatarOn = false;
    bool faceMeshNeeded = false;
    bool faceVerticesNeeded = false;
    bool handPoseNeeded = false;
    bool handVerticesNeeded = false;
    bool beautyInMask = false;
    bool advancedBeautyOn = false;
    bool extraFaceVertices = false;
    bool facesOnRequest = false;
    bool facesOnRequestOff = false;
    bool detectionNeeded = false;
    bool faceDetectionNeeded = false;
    bool handDetectionNeeded = false;
    bool avatarFollowsFace = false;
    bool avatarSingleFace = false;
    bool distortionOption = false;
    bool faceMeshExternalOption = false;

    SVxHumanDetectionData detection;
    float fieldOfView = 45.0f; // vertical, degrees
    std::unordered_map<std::int32_t, SVxARSceneFacePose> facePoses;
    std::unordered_map<std::int32_t, SVxARSceneHandPose> handPoses;
    std::int32_t orientation = 0; // quarter turns from the detection frame to the working image
    std::vector<std::array<float, 4>> regions; // left, top, right, bottom
    CVxString scenePath; // the description's folder and "/"
};
