/*
 * Stubs the backend interface so that a test can derive from it and override just the calls it
 * observes; the buffer calls ignore their arguments and reserve no memory.
 */
#pragma once

#include "CMnBackend.h"

// A backend that does nothing and succeeds at everything; tests override what they look at.
class CMnTestBackend : public CMnBackend {
public:
    explicit CMnTestBackend(CMnForwardType type = CMnForwardType::Cpu)
        : CMnBackend(type)
    {
    }

    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*) override
    {
        // No execution is made here, so a test that goes on to run one has to override this
        // method.
        return nullptr;
    }
    void OnResizeBegin() override { }
    void OnResizeEnd() override { }
    void OnExecuteBegin() override { }
    void OnExecuteEnd() override { }
    bool OnWaitFinish() override { return true; }
    bool OnAcquireBuffer(CMnTensor*, CMnStorageType) override { return true; }
    bool OnReleaseBuffer(CMnTensor*, CMnStorageType) override { return true; }
    bool OnAllocateBuffer() override { return true; }
    bool OnClearBuffer() override { return true; }
    CMnErrorCode OnCopyBuffer(const CMnTensor&, CMnTensor&) override { return CMnErrorCode::NoError; }
};
