#include "VxcFaceTasks.h"

#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTracker.h"
#include "VxcFaceGeometry.h"
#include "VxcLog.h"

namespace {

void logFaceTaskError(const char* message)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), message);
    VxcReleaseLogLine(&line);
}

int failFaceLandmarkTask(const SVxcFaceLandmarkTask& task, const char* message)
{
    logFaceTaskError(message);
    *task.error = -1;
    return 0;
}

} // namespace

int runTrackTask(const SVxcFaceTrackTask& task)
{
    if (!task.tracker) {
        logFaceTaskError("pass null track handle.");
        task.found[task.index] = 0;
        return 0;
    }
    bool found = false;
    task.tracker->trackInFrame(*task.image, task.width, task.height, task.rotation, task.pixelFormat, task.faceId,
        task.box, &found, &task.boxes[task.index]);
    task.found[task.index] = found ? 1 : 0;
    return 0;
}

int runLandmarkTask(const SVxcFaceLandmarkTask& task)
{
    if (!task.landmarker)
        return failFaceLandmarkTask(task, "landmark handle is null");
    if (!task.face)
        return failFaceLandmarkTask(task, "landmark result is null");
    if (!task.resizer)
        return failFaceLandmarkTask(task, "resizer handle is null");
    VxcImageView views[2];
    ResizeLayout layout;
    if (!task.resizer->resizeToCrop(
            task.region, task.params.rotationCode, ResizeHelper::GreyOnly, task.layout, views, &layout))
        return failFaceLandmarkTask(task, "resizer->resize false");
    if (!layout.valid)
        return failFaceLandmarkTask(task, "task.valid_padding false");
    const float scale = static_cast<float>(task.layout.width) / static_cast<float>(layout.targetWidth);
    const int code = task.landmarker->runWithScore(views[1].planes, task.params.networkFormat, task.origin.x,
        task.origin.y, scale, task.face->points, &task.face->score, false);
    *task.error = code;
    if (code != 0) {
        logFaceTaskError("landmark detect error");
        return 0;
    }
    task.face->hasExtraPoints = 0;
    task.face->hasVisibility = 0;
    setPoseAngles(task.landmarker->poseAngles(), task.landmarker->hasAngles(), task.params.rotation, task.face);
    *task.error = 0;
    return 0;
}
