#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxWaitableEvent.h"

#include <functional>

// A job for a CVxThreadPool: run() once on a worker, after which the job is done for good and wait()
// answers its result. Counted: the submitter, the pool's queue and the worker that runs it each hold
// a count, so the job lives until the last of them lets go.
//
// Threads: wait may be called from any number of threads at once; run is called by the pool only.
class CVxRunnable : public CVxRefCountedObjBase {
public:
    CVxRunnable();

    // True once the job has run, within msecs milliseconds (CVxWaitableEvent::wait; -1 waits without
    // limit); it then stores the job's result when result is not null, which is left alone otherwise.
    bool wait(int msecs, int* result);

protected:
    ~CVxRunnable() override;

    // The job's work, on a worker thread; answers its result.
    virtual int run() = 0;

private:
    friend class CVxThreadPool;

    // Runs the job and makes it done.
    void execute();

    CVxWaitableEvent m_done { true, false }; // manual reset: set for good once the job has run
    int m_result = 0; // written before m_done is set
};

// A job that calls a function with its user data.
class CVxSimpleRunnable : public CVxRunnable {
public:
    // An empty function makes a job that warns and answers -1.
    CVxSimpleRunnable(std::function<int(void*)> function, void* userData);

protected:
    int run() override;

private:
    std::function<int(void*)> m_function;
    void* m_userData;
};
