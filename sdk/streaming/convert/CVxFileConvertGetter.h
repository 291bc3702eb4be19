#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

// How a conversion task ended (the code of onConvertFinished).
enum EVxFileConvertEndCode : std::int32_t {
    VxConvertCompleted = 0,
    VxConvertCancelled = 1,
    // The file writer reported an error through its callback.
    VxConvertWriterError = 3,
    VxConvertReaderStartFailed = 4,
    // A reader failed to deliver a frame or samples before the end of its stream.
    VxConvertReadFailed = 5,
    VxConvertFailed = 0xffff,
};

// The caller's end of a conversion task (CVxFileConvertEngine::ConvertFile). The engine holds a
// count for every task it has not finished.
//
// Threads: onConvertProgress and onMuteDetected come from the engine's "File Writer Thread";
// onConvertFinished from its "file convert Engine Worker", or from the caller of CancelConvert for
// a task that was still waiting.
class CVxFileConvertGetter : public CVxRefCountedObjBase {
public:
    // progress runs from 0 to 1; a completed task reports 1 right before it finishes.
    virtual void onConvertProgress(std::int64_t taskId, float progress);
    // code is an EVxFileConvertEndCode.
    virtual void onConvertFinished(
        std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code);
    // A silent stretch of the written mono audio, in microseconds of the output.
    virtual void onMuteDetected(std::int64_t taskId, std::int64_t start, std::int64_t end);

protected:
    ~CVxFileConvertGetter() override;
};
