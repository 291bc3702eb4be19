#pragma once

#include "CQelSyncObject.h"
#include "VxOpenGL.h"

class CQelOglContext;

// A GL fence of one context. It may be waited on and released on another thread that has a
// context of the same share group current.
class CQelOglSyncObject : public CQelSyncObject {
public:
    enum EKind : std::int32_t { KindFence = 1 };

    CQelOglSyncObject(CQelOglContext* context, GLsync fence);

    bool Wait(std::int64_t timeout) override;

protected:
    ~CQelOglSyncObject() override;

private:
    CQelOglContext* OglContext() const;

    std::int32_t m_kind = KindFence;
    GLsync m_fence;
};
