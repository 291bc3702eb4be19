// Capability probing and GPU identification at initialisation, and the feature answers.
#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "QelFeatureMask_p.h"
#include "QelIdentifyGPU.h"
#include "QelOglString_p.h"

#include <mutex>

namespace {

// The probe's questions, answered by the GL context and its table.
class CContextProbeDriver : public IQelOglProbeDriver {
public:
    // Keeps references only, so it must not outlive the context and table; ProbeCapabilities uses
    // it as a local.
    CContextProbeDriver(CVxOpenGLContext& context, CVxOpenGLFunctionTable& gl)
        : m_context(context)
        , m_gl(gl)
    {
    }

    bool HasExtension(const char* name) override { return m_context.hasExtension(CVxByteArray(name)); }
    std::int32_t GetInteger(GLenum name) override
    {
        // GL leaves the output untouched when it rejects a name, so an unsupported query reads as
        // 0.
        GLint value = 0;
        m_gl.glGetIntegerv(name, &value);
        return value;
    }
    std::int32_t GetIntegerIndexed(GLenum name, GLuint index) override
    {
        GLint value = 0;
        m_gl.glGetIntegeri_v(name, index, &value);
        return value;
    }
    void* Resolve(const char* name) override { return m_context.getProcAddress(name); }
    void Enable(GLenum capability) override { m_gl.glEnable(capability); }

private:
    CVxOpenGLContext& m_context;
    CVxOpenGLFunctionTable& m_gl;
};

void logFirstContext(const CQelOglContext& context, const CVxByteArray& version)
{
    // One log entry per process: later contexts skip the lambda, even if their driver or profile
    // differs.
    static std::once_flag once;
    std::call_once(once, [&] {
        const SQelOglCapabilities& caps = context.GetCapabilities();
        CVxMessageLogger().info("OpenGL VENDOR: %s RENDERER: %s VERSION: %s", context.GetVendor().constData(),
            context.GetRenderer().constData(), version.constData());
        if (caps.IsCoreProfile())
            CVxMessageLogger().info("OpenGL core profile context was created.");
        if (caps.HasB(QelOglProgramBinaries))
            CVxMessageLogger().info("OpenGL binary program is supported.");
        if (caps.multisampleKinds != 0)
            CVxMessageLogger().info("OpenGL multisample is supported, max samples=%d", caps.maxSamples);
    });
}

} // namespace

// A masked feature is reported as missing whatever the driver offers; the mask can never add one.
bool CQelOglContext::IsFeatureSupported(std::int32_t feature) const
{
    return !QelIsFeatureMasked(feature) && m_caps.IsFeatureSupported(feature);
}

// Needs the GL context current and m_functions and m_gl set. The GPU is identified before the
// capabilities are probed, because the vendor id is part of the probe's input.
void CQelOglContext::ProbeCapabilities()
{
    m_vendor = QelOglString(*m_gl, GL_VENDOR);
    m_renderer = QelOglString(*m_gl, GL_RENDERER);
    const CVxByteArray version = QelOglString(*m_gl, GL_VERSION);
    // Null strings are left out along with their space: vendor "V", renderer "R" and version "4.6"
    // give "V R 4.6", and without a renderer "V 4.6".
    for (const CVxByteArray* part : { &m_vendor, &m_renderer }) {
        if (!part->isNull())
            m_description.append(*part).append(' ');
    }
    if (!version.isNull())
        m_description.append(version);
    m_rendererName = m_renderer;

    const SQelGpuIdentity gpu = QelIdentifyGPU(m_vendor.constData(), m_renderer.constData());
    m_vendorId = gpu.vendorId;
    m_rendererFamily = gpu.rendererFamily;
    m_rendererModel = gpu.rendererModel;
    m_modelNumber = gpu.modelNumber;

    SQelOglProbeInput input;
    input.openGLES = m_glContext->isOpenGLES();
    input.coreProfile = m_glContext->isCoreProfile();
    input.major = m_glContext->majorVersion();
    input.minor = m_glContext->minorVersion();
    input.extensionWord = m_functions->extensionWord();
    input.featureWord = m_functions->featureWord();
    input.vendorId = m_vendorId;
    CContextProbeDriver driver(*m_glContext, *m_gl);
    // Fills m_caps and m_entries, which Init relies on right afterwards when it decides which
    // framebuffers and vertex array to create.
    QelProbeOglCapabilities(input, driver, m_caps, m_entries);
    // Comes last because it reads the capabilities through the public getter.
    logFirstContext(*this, version);
}
