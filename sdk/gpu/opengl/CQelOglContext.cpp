/*
 * Sets up and tears down the GL side of a rendering context and tracks which framebuffers are
 * bound while it is current. Init obtains a GL context, probes what it can do and only then
 * creates the framebuffers and vertex array that depend on the answers. DoMakeCurrent and
 * DoDoneCurrent bracket normal use, while DoBeginExternalGL and DoEndExternalGL bracket foreign GL
 * code, after which the tracked state and the framebuffer binding count as unknown. Fences, sample
 * counts, quad corners and the set of incoherently written resources are served from here too.
 */
#include "CQelOglContext.h"

#include "CQelOglSyncObject.h"
#include "CQelStagingUploader_p.h"
#include "CQelSyncObject.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "CVxRefCountedObjBase.h"
#include "CVxThread.h"
#include "VxFlushGLErrors.h"

CQelOglContext::CQelOglContext(CQelDevice* device, std::int32_t argument)
    : CQelContext(device, argument)
{
}

CQelOglContext::~CQelOglContext()
{
    // A context that was never made current at this level still belongs to its creating thread.
    const bool ownThread = GetOwnerThread() ? CheckThread() : m_initThread == CVxThread::currentThread();
    // Everything below issues GL calls or clears unlocked caches, so on a foreign thread the
    // destructor does none of it.
    if (!ownThread) {
        CVxMessageLogger().error("Try to destruct CQelOglContext in a wrong thread!");
        return;
    }
    if (!m_incoherentResources.empty())
        CVxMessageLogger().warning("Resurces with incoherent writes still exists!");
    if (!MakeGLContextCurrent())
        return;
    // Buffers that only the uploader still holds die here, while this object is whole.
    GetStagingUploader().Abandon();
    ClearSamplerCaches();
    ReleaseCachedShaders();
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DeleteContextObjects();
    m_glContext->doneCurrent();
}

// The order matters: the function table is fetched with the context current, and
// CreateContextObjects reads the capabilities that the probe fills in. On failure ForgetGLContext
// clears the pointers again and destroys a GL context this object owns.
bool CQelOglContext::Init(SQelOglContextInitParams* params)
{
    if (!params || !TakeGLContext(params))
        return false;
    if (!m_glContext->makeCurrent()) {
        ForgetGLContext();
        return false;
    }
    m_initThread = CVxThread::currentThread();
    m_functions = m_glContext->functions();
    m_gl = m_functions->table();
    if (m_gl)
        ProbeCapabilities();
    if (!m_gl || !CreateContextObjects()) {
        m_glContext->doneCurrent();
        ForgetGLContext();
        return false;
    }
    // Errors raised during probing and creation are drained here, so that they are not blamed on
    // later calls.
    FlushGLErrors(false);
    return true;
}

// Three cases: a borrowed context is only pointed at; one handed over is owned, and
// params->glContext is nulled so that the caller no longer holds it; with none given, a new one is
// created and owned.
bool CQelOglContext::TakeGLContext(SQelOglContextInitParams* params)
{
    m_glContext = params->glContext;
    if (m_glContext && !params->borrow) {
        m_ownedGLContext.reset(m_glContext);
        params->glContext = nullptr;
    }
    if (m_glContext)
        return true;
    auto made = std::make_unique<CVxOpenGLContext>(1);
    if (!made->create(false, 0))
        return false;
    m_ownedGLContext = std::move(made);
    m_glContext = m_ownedGLContext.get();
    return true;
}

void CQelOglContext::ForgetGLContext()
{
    m_functions = nullptr;
    m_gl = nullptr;
    m_glContext = nullptr;
    // Destroys an owned context; for a borrowed one this pointer is already empty and the context
    // lives on.
    m_ownedGLContext.reset();
}

bool CQelOglContext::CreateContextObjects()
{
    const auto fail = [this](const char* message) {
        CVxMessageLogger().error("%s", message);
        // A borrowed GL context outlives this one: leave nothing in it.
        DeleteContextObjects();
        return false;
    };
    m_gl->glGenFramebuffers(1, &m_framebuffer);
    if (m_framebuffer == 0)
        return fail("Failed to create fbo!");
    if (m_caps.HasA(QelOglReadDrawFramebuffers)) {
        m_gl->glGenFramebuffers(1, &m_readFramebuffer);
        if (m_readFramebuffer == 0)
            return fail("Failed to create read fbo!");
    }
    // A core profile has no usable vertex array 0, so vertex attribute setup and draws need a real
    // object bound.
    if (m_caps.IsCoreProfile()) {
        m_gl->glGenVertexArrays(1, &m_defaultVertexArray);
        if (m_defaultVertexArray == 0)
            return fail("Failed to create default vao!");
    }
    return true;
}

// Also runs after a partly failed creation: names still 0 are skipped, and each name is zeroed
// once deleted, so a second call does nothing.
void CQelOglContext::DeleteContextObjects()
{
    for (GLuint* framebuffer : { &m_framebuffer, &m_readFramebuffer }) {
        if (*framebuffer != 0)
            m_gl->glDeleteFramebuffers(1, framebuffer);
        *framebuffer = 0;
    }
    if (m_defaultVertexArray != 0)
        m_gl->glDeleteVertexArrays(1, &m_defaultVertexArray);
    m_defaultVertexArray = 0;
}

bool CQelOglContext::IsGLContextCurrent() const
{
    return m_glContext && CVxOpenGLContext::currentContext() == m_glContext;
}

bool CQelOglContext::MakeGLContextCurrent()
{
    if (!m_glContext)
        return false;
    if (IsGLContextCurrent())
        return true;
    if (m_glContext->makeCurrent())
        return true;
    CVxMessageLogger().warning("QELA: Failed to make current OpenGL context!");
    return false;
}

// Only a known BindingBound skips the GL calls; BindingUnknown always binds, since foreign code
// may have changed the framebuffer.
void CQelOglContext::BindContextFramebuffers()
{
    if (m_framebufferBinding == BindingBound)
        return;
    if (m_caps.HasA(QelOglReadDrawFramebuffers)) {
        m_gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        m_gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    } else {
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
    m_framebufferBinding = BindingBound;
}

void CQelOglContext::UnbindContextFramebuffers()
{
    if (m_framebufferBinding == BindingUnbound)
        return;
    if (m_caps.HasA(QelOglReadDrawFramebuffers)) {
        m_gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        m_gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else {
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m_framebufferBinding = BindingUnbound;
}

void CQelOglContext::FlushGLErrors(bool quiet)
{
    VxDrainGLErrors(m_gl->glGetError, [quiet](GLenum error) {
        if (!quiet)
            CVxMessageLogger().error("Flushed GL error 0x%x", error);
    });
}

bool CQelOglContext::DoMakeCurrent()
{
    if (!MakeGLContextCurrent())
        return false;
    BindContextFramebuffers();
    return true;
}

void CQelOglContext::DoDoneCurrent()
{
    m_glContext->doneCurrent();
    m_framebufferBinding = BindingUnknown;
}

// Foreign code gets the GL defaults first. Whatever it binds afterwards is not seen here, hence
// the unknown framebuffer binding.
bool CQelOglContext::DoBeginExternalGL()
{
    ResetTrackedState(false);
    m_framebufferBinding = BindingUnknown;
    return true;
}

void CQelOglContext::DoEndExternalGL()
{
    // A flush is not enough. Foreign code draws into our textures through framebuffers of its own,
    // often dropped before it hands back, and llvmpipe then let a later read of such a texture (one
    // just taken over from the pool) run before the draw had landed. Nothing of ours tracks what
    // foreign code wrote, so its commands complete here; that also makes them visible to the share
    // group's other contexts.
    const CVxRefPtr<CQelSyncObject> done(CreateSyncObject());
    // A null sync object means that CreateSyncObject already waited in glFinish.
    if (done)
        done->Wait(-1);
    FlushGLErrors(false);
    m_framebufferBinding = BindingUnknown;
    // Forgetting comes before any tracked setter runs again; otherwise a setter could skip a call
    // because of a value that foreign code has since overwritten.
    ForgetTrackedState();
    // Foreign code may have left another GL context current, so this one is made current again
    // before its framebuffers are bound.
    if (!m_glContext->makeCurrent()) {
        CVxMessageLogger().error("Restore OpenGL context failed!");
        return;
    }
    BindContextFramebuffers();
}

CQelSyncObject* CQelOglContext::CreateSyncObject()
{
    if (m_caps.HasB(QelOglFenceSync)) {
        const GLsync fence = m_gl->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (fence) {
            // The flush submits the fence to the GPU; a fence still sitting in this context's
            // queue might never signal to a waiter in another context.
            m_gl->glFlush();
            return new CQelOglSyncObject(this, fence);
        }
        CVxMessageLogger().error("Failed to create ARB fence sync object!");
    }
    // Without a fence the work is complete once glFinish returns.
    m_gl->glFinish();
    return nullptr;
}

// Corners in clip space, in triangle strip order: top left, bottom left, top right, bottom right.
// An index of 4 or more yields corner 0.
const float* CQelOglContext::GetQuadCorner(std::uint32_t index) const
{
    static const float kCorners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    return kCorners[index < 4 ? index : 0];
}

void CQelOglContext::GetSupportedSampleCounts(std::vector<std::int32_t>& counts)
{
    // Powers of two up to the limit: maxSamples 8 appends 1, 2, 4, 8, and 6 appends 1, 2, 4. A
    // limit below 1 appends nothing.
    for (std::int32_t count = 1; count <= m_caps.maxSamples; count *= 2)
        counts.push_back(count);
}

void CQelOglContext::AddIncoherentResource(CQelResource* resource)
{
    // The set holds plain pointers and no references, so a resource has to be removed before it is
    // destroyed. Adding one twice keeps a single entry.
    if (resource)
        m_incoherentResources.insert(resource);
}

bool CQelOglContext::IsIncoherentResource(const CQelResource* resource) const
{
    return resource && m_incoherentResources.count(resource) != 0;
}

void CQelOglContext::RemoveIncoherentResource(CQelResource* resource)
{
    m_incoherentResources.erase(resource);
}
