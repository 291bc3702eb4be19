#pragma once

#include "CVxFileConvertGetter.h"
#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class CVxFileConvertEngineWorker;
class CVxThread;
struct SVxFileConvertTask;

// Converts media files in the background, one task at a time: a transcode of a time range, a
// reversed copy of it, or its audio as raw PCM ("convert_*" settings). Tasks wait in a queue and
// run on the engine's worker thread, which reads the source on two reader threads and writes on a
// writer thread; each task ends in one onConvertFinished of its getter. Its temporary files live
// in "zelvansdkcache<process id>/" under the cache location.
//
// Threads: ConvertFile, CancelConvert and CancelAll may be called from any thread. The last
// release stops the running task without telling its getter and waits for the threads to end.
class CVxFileConvertEngine : public CVxRefCountedObjBase {
public:
    // Temporary files go under the application's cache folder.
    CVxFileConvertEngine();
    // Temporary files go under cacheLocation; an empty one leaves reversed conversions refused.
    explicit CVxFileConvertEngine(const CVxString& cacheLocation);

    // Queues a task for [start, end) of the source in microseconds (an end of 0 means the end of
    // the file) and answers its id; paths and positions are checked when it starts.
    std::int64_t ConvertFile(CVxFileConvertGetter* getter, const CVxString& sourcePath,
        const CVxString& destinationPath, std::int64_t start, std::int64_t end, bool reverse,
        const CVxSettingsMap& settings);
    // A waiting task with this id ends with VxConvertCancelled at once, the running one as soon as
    // the worker has stopped it. An id of 0 or below removes every waiting task without a word and
    // cancels the running one.
    void CancelConvert(std::int64_t taskId);
    void CancelAll();

protected:
    ~CVxFileConvertEngine() override;

private:
    friend class CVxFileConvertEngineWorker;

    // For the worker: the front of the queue, or null.
    std::unique_ptr<SVxFileConvertTask> TakeNextTask();
    // Tells the getter how the task ended, then deletes it.
    static void FinishTask(std::unique_ptr<SVxFileConvertTask> task);
    void setLastTakenTaskId(std::int64_t id) { m_lastTakenTaskId.store(id, std::memory_order_release); }
    // Deletes every waiting task without telling its getter.
    void dropWaitingTasks();

    std::unique_ptr<CVxFileConvertEngineWorker> m_worker;
    std::unique_ptr<CVxThread> m_workerThread;
    // Written by the worker, read by CancelConvert on any thread.
    std::atomic<std::int64_t> m_lastTakenTaskId { 0 };
    std::mutex m_queueMutex;
    // Both under m_queueMutex.
    std::uint64_t m_nextTaskId = 1;
    std::deque<std::unique_ptr<SVxFileConvertTask>> m_queue;
};
