#pragma once

#include "SQelOglCapabilities.h"
#include "TVxOpenGLEntry.h"
#include "VxOpenGL.h"

#include <cstdint>

// What probing asks of the driver: the GL context's own calls at initialisation, a table of
// answers in tests.
class IQelOglProbeDriver {
public:
    virtual ~IQelOglProbeDriver() = default;
    virtual bool HasExtension(const char* name) = 0;
    virtual std::int32_t GetInteger(GLenum name) = 0;
    virtual std::int32_t GetIntegerIndexed(GLenum name, GLuint index) = 0;
    // The context's entry point, without suffixes; null when unknown.
    virtual void* Resolve(const char* name) = 0;
    virtual void Enable(GLenum capability) = 0;
};

// What the probe starts from: the GL context's kind and version, its function table's two
// capability words, and the vendor id of the GPU.
struct SQelOglProbeInput {
    bool openGLES = false;
    bool coreProfile = false;
    int major = 2;
    int minor = 0;
    std::int32_t extensionWord = 0;
    std::int32_t featureWord = 0;
    std::int32_t vendorId = 0;
};

// The entry points that only some drivers have; null where the capabilities leave them out.
struct SQelOglOptionalEntryPoints {
    TVxOpenGLEntry<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC> renderbufferStorageMultisample;
    TVxOpenGLEntry<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC> renderbufferStorageMultisampleEXT;
    TVxOpenGLEntry<PFNGLBLITFRAMEBUFFERPROC> blitFramebuffer;
    TVxOpenGLEntry<PFNGLBLITFRAMEBUFFEREXTPROC> blitFramebufferEXT;
    TVxOpenGLEntry<PFNVXFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC> framebufferTexture2DMultisampleEXT;
    TVxOpenGLEntry<PFNGLTEXIMAGE2DMULTISAMPLEPROC> texImage2DMultisample;
    // glInvalidateFramebuffer, else glDiscardFramebufferEXT.
    TVxOpenGLEntry<PFNGLINVALIDATEFRAMEBUFFERPROC> invalidateFramebuffer;
    TVxOpenGLEntry<PFNGLDRAWELEMENTSBASEVERTEXPROC> drawElementsBaseVertex;
    TVxOpenGLEntry<PFNGLDRAWELEMENTSINSTANCEDBASEVERTEXPROC> drawElementsInstancedBaseVertex;
    TVxOpenGLEntry<PFNGLCOPYIMAGESUBDATAPROC> copyImageSubData;
    // Only where advanced blending is not coherent.
    TVxOpenGLEntry<PFNGLBLENDBARRIERKHRPROC> blendBarrier;
};

// Reads the limits, decides both capability words and resolves the optional entry points. The
// words and limits of `capabilities` are all overwritten.
void QelProbeOglCapabilities(const SQelOglProbeInput& input, IQelOglProbeDriver& driver,
    SQelOglCapabilities& capabilities, SQelOglOptionalEntryPoints& entries);
