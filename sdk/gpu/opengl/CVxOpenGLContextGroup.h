#pragma once

#include "CVxRefCountedObjBase.h"

#include <memory>
#include <mutex>
#include <unordered_set>

class CVxOpenGLContext;
class CVxOpenGLFunctionTable;

// The contexts that share GL objects, and their one function table. Counted: every member holds a
// reference. Members join and leave on their own threads, so the member set and the table are
// guarded by the group's recursive mutex.
class CVxOpenGLContextGroup : public CVxRefCountedObjBase {
public:
    // The foreign context is the native one (an EGLContext) made outside the SDK whose objects the
    // group's first member was made to share; null when it shares with none.
    explicit CVxOpenGLContextGroup(void* foreignShareContext = nullptr);

    // Whose share group, outside the SDK, this one belongs to: a toolkit's context that shares with
    // it may use the group's objects and fences.
    void* foreignShareContext() const { return m_foreignShareContext; }

    // Made on the first call, on the calling thread's current context; null while none was made
    // and no context is current.
    CVxOpenGLFunctionTable* sharedFunctions();

    void addMember(CVxOpenGLContext* context);
    void removeMember(CVxOpenGLContext* context);
    int memberCount();

protected:
    ~CVxOpenGLContextGroup() override;

private:
    void* const m_foreignShareContext;
    std::recursive_mutex m_mutex;
    std::unordered_set<CVxOpenGLContext*> m_members;
    std::unique_ptr<CVxOpenGLFunctionTable> m_functions;
};
