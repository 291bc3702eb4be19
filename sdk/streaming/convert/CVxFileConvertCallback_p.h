#pragma once

#include "CVxFileConvertGetter.h"

#include <cstdint>
#include <mutex>

class CVxObject;

// The getter of a passthrough run's head conversions: each end becomes a CVxConvertFinishEvent
// posted to the convertor, marked with the run, so that the end of a conversion of an earlier run
// is never taken for one of a later run. Progress and silences are not needed.
//
// Threads: onConvertFinished comes from the convert engine's threads and detach from the
// convertor's; the receiver is guarded.
class CVxFileConvertCallback : public CVxFileConvertGetter {
public:
    CVxFileConvertCallback(CVxObject* convertor, std::uint64_t run);

    void onConvertFinished(
        std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code) override;
    // No event is posted from now on.
    void detach();

protected:
    ~CVxFileConvertCallback() override;

private:
    std::mutex m_mutex;
    CVxObject* m_convertor;
    const std::uint64_t m_run;
};
