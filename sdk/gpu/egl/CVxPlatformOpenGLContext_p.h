#pragma once

#include "CVxOpenGLContext.h"

// The platform's part of one CVxOpenGLContext. An adopted one wraps the context that was current
// on the creating thread and never owns, switches or deletes it.
class CVxPlatformOpenGLContext {
public:
    CVxPlatformOpenGLContext(CVxOpenGLContext* owner, bool adopted)
        : m_owner(owner)
        , m_adopted(adopted)
    {
    }
    virtual ~CVxPlatformOpenGLContext() = default;

    CVxPlatformOpenGLContext(const CVxPlatformOpenGLContext&) = delete;
    CVxPlatformOpenGLContext& operator=(const CVxPlatformOpenGLContext&) = delete;

    // Runs once, right after the platform context was made.
    virtual void initialize() { }
    virtual bool isOpenGLES() const = 0;
    virtual bool makeCurrent() = 0;
    virtual void doneCurrent() = 0;
    virtual bool isValid() const { return true; }
    virtual void* getProcAddress(const char* name) const = 0;
    virtual SVxNativeOpenGLContext nativeHandle(std::int32_t* kind) const = 0;

    CVxOpenGLContext* owner() const { return m_owner; }
    bool isAdopted() const { return m_adopted; }
    // 0.0 until known.
    int majorVersion() const { return m_major; }
    int minorVersion() const { return m_minor; }
    bool isCoreProfile() const { return m_coreProfile; }

protected:
    int m_major = 0;
    int m_minor = 0;
    bool m_coreProfile = false;

private:
    CVxOpenGLContext* m_owner;
    bool m_adopted;
};
