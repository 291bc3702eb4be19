#pragma once

#include "SVxDetectionCore.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A detection core that plays back what a test scripts and notes every call, in place of the
// facade (no trained model exists). Contexts are fake addresses that nothing dereferences.
// Installed for the lifetime of one SVxScriptedCoreScope.
struct SVxScriptedCore {
    std::mutex mutex; // the loader threads create contexts while the test reads the calls
    std::vector<std::string> calls;
    int faceCreateCode = 0;
    int segmentCreateCode = 0;
    std::vector<SVxcFaceConfig> faceConfigs;
    std::vector<std::string> modelPaths;
    // One list per faceDetect call, oldest first; an empty queue finds nothing.
    std::deque<std::vector<SVxcFaceResult>> faceRuns;
    // Finds the faces in the picture it is shown (planes, width, height, pixel format), in place
    // of the runs once set: for detections whose number and order a test cannot know beforehand,
    // as an export's are.
    std::function<std::vector<SVxcFaceResult>(const SVxImagePlanes&, int, int, int)> faceFinder;
    struct SView {
        const std::uint8_t* plane0;
        int width, height, format, rotation;
    };
    std::vector<SView> faceViews;
    std::vector<float> avatarCoefficients;
    std::vector<SVxcHandResult> hands;
    // The mask memory of the segmentation context, overwritten by every run with its run count.
    std::vector<std::uint8_t> maskMemory = std::vector<std::uint8_t>(8 * 6);
    int segmentRuns = 0;
    // A GRAY8 mask of rows that wide that a test paints, found by every run in place of the run
    // count once it holds anything.
    std::vector<std::uint8_t> paintedMask;
    int paintedMaskWidth = 0;
    std::uint8_t contexts[16] {};

    void note(const std::string& call)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> callsSoFar()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

inline SVxScriptedCore*& scriptedCoreSlot()
{
    static SVxScriptedCore* core = nullptr;
    return core;
}

inline SVxScriptedCore& scriptedCore()
{
    return *scriptedCoreSlot();
}

template <typename Context> Context* scriptedContext(int index)
{
    return reinterpret_cast<Context*>(&scriptedCore().contexts[index]);
}

inline SVxDetectionCore scriptedDetectionCore()
{
    SVxDetectionCore core;
    core.faceCreate = [](CVxFaceContextImpl** slot, const char* path, const SVxcFaceConfig* config) {
        SVxScriptedCore& s = scriptedCore();
        s.note("faceCreate " + std::string(path));
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.faceConfigs.push_back(*config);
        s.modelPaths.push_back(path);
        if (s.faceCreateCode)
            return s.faceCreateCode;
        *slot = scriptedContext<CVxFaceContextImpl>(int(s.faceConfigs.size()) % 4);
        return 0;
    };
    core.faceDestroy = [](CVxFaceContextImpl** slot) {
        if (*slot)
            scriptedCore().note("faceDestroy");
        *slot = nullptr;
    };
    core.faceDetect = [](CVxFaceContextImpl**, const SVxImagePlanes* image, int width, int height, int format,
                          int rotation, std::vector<SVxcFaceResult>* results) {
        SVxScriptedCore& s = scriptedCore();
        s.note("faceDetect");
        s.faceViews.push_back({ image->data[0], width, height, format, rotation });
        if (s.faceFinder) {
            *results = s.faceFinder(*image, width, height, format);
        } else if (!s.faceRuns.empty()) {
            *results = s.faceRuns.front();
            s.faceRuns.pop_front();
        }
        return 0;
    };
    core.faceSetMaxFaceCount = [](CVxFaceContextImpl**, int v) { scriptedCore().note("max " + std::to_string(v)); };
    core.faceSetIdleDetectInterval
        = [](CVxFaceContextImpl**, int v) { scriptedCore().note("idle " + std::to_string(v)); };
    core.faceSetRedetectInterval
        = [](CVxFaceContextImpl**, int v) { scriptedCore().note("redetect " + std::to_string(v)); };
    core.faceSetScoreThreshold
        = [](CVxFaceContextImpl**, float v) { scriptedCore().note("threshold " + std::to_string(v)); };
    core.faceSetMirror = [](CVxFaceContextImpl**, bool v) { scriptedCore().note("mirror " + std::to_string(v)); };
    core.faceSetForgetFaces = [](CVxFaceContextImpl**, bool v) { scriptedCore().note("forget " + std::to_string(v)); };
    core.handCreate = [](CVxHandContextImpl** slot, const char*, const SVxcHandConfig* config) {
        scriptedCore().note("handCreate " + std::to_string(config->runMode));
        *slot = scriptedContext<CVxHandContextImpl>(8);
        return 0;
    };
    core.handDestroy = [](CVxHandContextImpl** slot) { *slot = nullptr; };
    core.handDetect = [](CVxHandContextImpl**, const SVxImagePlanes*, int, int, int, int,
                          std::vector<SVxcHandResult>* results) {
        *results = scriptedCore().hands;
        return 0;
    };
    core.handSetParam = [](CVxHandContextImpl**, int v) {
        scriptedCore().note("hand " + std::to_string(v));
        return v;
    };
    core.avatarCreate = [](CVxAvatarContextImpl** slot, const char*, int) {
        scriptedCore().note("avatarCreate");
        *slot = scriptedContext<CVxAvatarContextImpl>(9);
        return 0;
    };
    core.avatarDestroy = [](CVxAvatarContextImpl** slot) { *slot = nullptr; };
    core.avatarRun = [](CVxAvatarContextImpl**, const SVxImagePlanes*, int, int, int, int, const std::int32_t*,
                         std::vector<float>* outputs, std::int32_t, bool) {
        *outputs = scriptedCore().avatarCoefficients;
        return 0;
    };
    core.segmentCreate = [](SegmentContext** slot, const std::uint8_t*, std::size_t size, int) {
        SVxScriptedCore& s = scriptedCore();
        s.note("segmentCreate " + std::to_string(size));
        *slot = scriptedContext<SegmentContext>(10);
        return s.segmentCreateCode;
    };
    core.segmentDestroy = [](SegmentContext** slot) {
        if (*slot)
            scriptedCore().note("segmentDestroy");
        *slot = nullptr;
    };
    core.segmentRun = [](SegmentContext**, const SVxImagePlanes*, int, int, int, int rotation,
                          SVxcSegmentResult* result, bool, bool, bool, bool alternate) {
        SVxScriptedCore& s = scriptedCore();
        s.note("segmentRun " + std::to_string(rotation) + " " + std::to_string(alternate));
        std::fill(s.maskMemory.begin(), s.maskMemory.end(), std::uint8_t(++s.segmentRuns));
        const bool painted = !s.paintedMask.empty() && s.paintedMaskWidth > 0;
        result->planes.data[0] = painted ? s.paintedMask.data() : s.maskMemory.data();
        result->planes.lineSize[0] = painted ? s.paintedMaskWidth : 8;
        result->width = result->planes.lineSize[0];
        result->height = painted ? int(s.paintedMask.size()) / s.paintedMaskWidth : 6;
        result->pixelFormat = 7;
        return 0;
    };
    core.segmentRotate = [](SegmentContext**, const SVxcSegmentResult* source, SVxcSegmentResult* destination,
                             int rotation, bool mirror, bool) {
        scriptedCore().note("segmentRotate " + std::to_string(rotation) + " " + std::to_string(mirror));
        *destination = *source;
        return 0;
    };
    core.segmentSetParam = [](SegmentContext**, int v) { scriptedCore().note("segmentParam " + std::to_string(v)); };
    return core;
}

// Puts a fresh scripted core in for the scope's lifetime.
struct SVxScriptedCoreScope {
    SVxScriptedCore core;
    SVxScriptedCoreScope()
    {
        scriptedCoreSlot() = &core;
        const SVxDetectionCore table = scriptedDetectionCore();
        VxSetDetectionCore(&table);
    }
    ~SVxScriptedCoreScope()
    {
        VxSetDetectionCore(nullptr);
        scriptedCoreSlot() = nullptr;
    }
};
