#pragma once

#include "CVxByteArray.h"
#include "CVxObject.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

class CVxOpenGLContextGroup;
class CVxOpenGLFunctions;
class CVxPlatformOpenGLContext;

// Creation flags of CVxOpenGLContext::create.
enum EVxOpenGLContextFlag : std::int32_t {
    // Desktop 3.2 and up: a core profile; without it, the compatibility profile.
    VxOpenGLCoreProfile = 1,
    VxOpenGLES2 = 2,
};

// What nativeHandle tells of the handle.
enum EVxNativeOpenGLContextKind : std::int32_t { VxNativeContextNone = 0, VxNativeContextEGL = 4 };

// A context made outside the SDK, such as Qt's global share context on EGL: an EGLContext and
// the EGLDisplay it lives on.
struct SVxNativeOpenGLContext {
    void* display = nullptr;
    void* context = nullptr;
};

// An OpenGL context of the SDK, without any windowing toolkit: surfaceless over EGL (a 1 by 1
// pbuffer where the display cannot go without a surface). Contexts that share GL objects form a
// CVxOpenGLContextGroup, which holds the one function table of the group.
//
// Threads: it lives in the thread that created it (CVxObject) and is current on at most one thread
// as far as this layer knows; with the thread check, makeCurrent refuses any other thread. Every
// operation runs on the thread that uses the context; only the group is shared.
class CVxOpenGLContext : public CVxObject {
public:
    explicit CVxOpenGLContext(std::int32_t threadCheck);
    ~CVxOpenGLContext() override;

    // The context to share objects with at the next create; it must have been created itself.
    void setShareContext(CVxOpenGLContext* context) { m_shareContext = context; }
    CVxOpenGLContext* shareContext() const { return m_shareContext; }
    // A foreign context to share with at the next create only; it wins over the share context.
    void setNativeShareContext(const SVxNativeOpenGLContext& context) { m_nativeShareContext = context; }

    // Makes the platform context and joins the share context's group (else a new group); a context
    // whose platform part failed still joins, invalid. With adopt, wraps the calling thread's
    // current context without owning or switching it. Answers isValid. A context that was
    // created already is released first. The calling thread's current context is kept.
    bool create(bool adopt, std::int32_t flags);
    bool isValid() const;

    bool makeCurrent();
    // Releases the platform context and clears the calling thread's record, even when this
    // context was not the one recorded.
    void doneCurrent();
    static CVxOpenGLContext* currentContext();
    static CVxOpenGLContextGroup* currentContextGroup();
    CVxOpenGLContextGroup* shareGroup() const { return m_group.get(); }

    // Made on the first call for the context current at that moment, then kept: make the context
    // current first.
    CVxOpenGLFunctions* functions();
    // Looked up in the current context's extension list, read on the first call.
    bool hasExtension(const CVxByteArray& name);
    void* getProcAddress(const char* name) const;

    bool isOpenGLES() const;
    bool isCoreProfile() const;
    // 2.0 without a platform context, 0.0 when the driver's version text could not be read.
    int majorVersion() const;
    int minorVersion() const;
    // The context and its display; kind (may be null) is VxNativeContextEGL while there is one.
    SVxNativeOpenGLContext nativeHandle(std::int32_t* kind = nullptr) const;

    // For the platform layer: the foreign share context, which only one create uses.
    SVxNativeOpenGLContext takeNativeShareContext();
    CVxPlatformOpenGLContext* platformContext() const { return m_platform.get(); }

private:
    void release();

    CVxOpenGLContext* m_shareContext = nullptr;
    CVxRefPtr<CVxOpenGLContextGroup> m_group;
    std::unique_ptr<CVxPlatformOpenGLContext> m_platform;
    std::unique_ptr<CVxOpenGLFunctions> m_functions;
    std::unordered_set<CVxByteArray> m_extensions;
    bool m_extensionsRead = false;
    std::int32_t m_threadCheck;
    SVxNativeOpenGLContext m_nativeShareContext;
};
