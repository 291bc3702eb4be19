#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <cstdint>

class CVxFileConvertEngine;
class CVxFileConvertGetter;

// Flags of CVxMediaFileConvertor::convertMediaFile.
enum EVxMediaFileConvertFlag : std::int32_t {
    // The copy plays the range backwards, video and sound.
    VxMediaFileConvertReverse = 0x1,
};

// What the application converts and reverses media files through: the front of a file convert
// engine of its own, whose tasks run one at a time on the engine's threads.
//
// Threads: any thread; the getter is called as CVxFileConvertGetter says.
class CVxMediaFileConvertor : public CVxRefCountedObjBase {
public:
    CVxMediaFileConvertor();

    // Queues the conversion of [startTime, endTime) of the input (microseconds; an end of 0 means
    // the end of the file) and answers its id.
    std::int64_t convertMediaFile(CVxFileConvertGetter* getter, const CVxString& inputPath, const CVxString& outputPath,
        std::int64_t startTime, std::int64_t endTime, std::int32_t flags, const CVxSettingsMap& settings);
    // Drops the waiting tasks and stops the running one.
    void cancelTask();

protected:
    ~CVxMediaFileConvertor() override;

private:
    CVxRefPtr<CVxFileConvertEngine> m_engine;
};
