#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

class CQelContext;

// A fence after some GPU work of one context. It is made on the context's thread and may be waited
// on and released on any other, so its registration goes through the context's sync mutex.
class CQelSyncObject : public CVxRefCountedObjBase {
public:
    CQelContext* GetContext() const { return m_context; }
    // True once the work before the fence has finished; the timeout is in nanoseconds, -1 waits
    // without limit and 0 only polls.
    virtual bool Wait(std::int64_t timeout) = 0;

protected:
    explicit CQelSyncObject(CQelContext* context);
    ~CQelSyncObject() override;

private:
    CQelContext* m_context;
};
