#pragma once

#include "VxcAvatarFacade.h"
#include "VxcFaceFacade.h"
#include "VxcHandFacade.h"
#include "VxcSegmentFacade.h"

// The detection core's entry points as the detector over it calls them. The defaults are the
// detection facade's; tests put in a scripted core, since no trained model exists to run.
struct SVxDetectionCore {
    decltype(&VxcFaceCreate) faceCreate = &VxcFaceCreate;
    decltype(&VxcFaceDestroy) faceDestroy = &VxcFaceDestroy;
    decltype(&VxcFaceDetect) faceDetect = &VxcFaceDetect;
    decltype(&VxcFaceSetMaxFaceCount) faceSetMaxFaceCount = &VxcFaceSetMaxFaceCount;
    decltype(&VxcFaceSetIdleDetectInterval) faceSetIdleDetectInterval = &VxcFaceSetIdleDetectInterval;
    decltype(&VxcFaceSetRedetectInterval) faceSetRedetectInterval = &VxcFaceSetRedetectInterval;
    decltype(&VxcFaceSetScoreThreshold) faceSetScoreThreshold = &VxcFaceSetScoreThreshold;
    decltype(&VxcFaceSetMirror) faceSetMirror = &VxcFaceSetMirror;
    decltype(&VxcFaceSetForgetFaces) faceSetForgetFaces = &VxcFaceSetForgetFaces;
    decltype(&VxcHandCreate) handCreate = &VxcHandCreate;
    decltype(&VxcHandDestroy) handDestroy = &VxcHandDestroy;
    decltype(&VxcHandDetect) handDetect = &VxcHandDetect;
    decltype(&VxcHandSetParam) handSetParam = &VxcHandSetParam;
    decltype(&VxcAvatarCreate) avatarCreate = &VxcAvatarCreate;
    decltype(&VxcAvatarDestroy) avatarDestroy = &VxcAvatarDestroy;
    decltype(&VxcAvatarRun) avatarRun = &VxcAvatarRun;
    decltype(&VxcSegmentCreate) segmentCreate = &VxcSegmentCreate;
    decltype(&VxcSegmentDestroy) segmentDestroy = &VxcSegmentDestroy;
    decltype(&VxcSegmentRun) segmentRun = &VxcSegmentRun;
    decltype(&VxcSegmentRotate) segmentRotate = &VxcSegmentRotate;
    decltype(&VxcSegmentSetParam) segmentSetParam = &VxcSegmentSetParam;
};

// The core that detectors created from now on call; the facade's until replaced. The table is
// copied; null puts the facade's back.
//
// Threads: set before the detectors are created (tests set it before they load any).
void VxSetDetectionCore(const SVxDetectionCore* core);
SVxDetectionCore VxDetectionCore();
