#pragma once

#include "CQelContext.h"
#include "QelGlslSource.h"
#include "QelOglCapabilityProbe.h"
#include "SQelOglContextInitParams.h"
#include "SQelOglProgram.h"
#include "SQelOglTrackedState.h"
#include "SQelShaderVariables.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CQelShaderDesc;
class CVxOpenGLContext;
class CVxOpenGLFunctionTable;
class CVxOpenGLFunctions;

// The OpenGL form of a rendering context. Every GL call of the back end goes through the function
// table of its GL context while that context is current, and every GL state change through the
// tracked setters below, which skip a call when the state already holds the value (force sends it
// anyway). Foreign GL code runs between BeginExternalGL and EndExternalGL, which hand over a
// default state and forget the tracked one; EndExternalGL returns once the foreign commands have
// completed.
//
// Threads: single-threaded, like every rendering context; nothing here takes a lock.
//
// The class is split by topic: CQelOglContext.cpp (initialisation, framebuffers, fences, errors,
// the external-GL bracket), _capabilities.cpp (probing and the capability queries), _state.cpp
// (the tracked state), _programs.cpp (shaders and programs), _resources.cpp (the factories),
// _transfers.cpp (pixel transfers and staged buffer writes).
class CQelOglContext : public CQelContext {
public:
    CQelOglContext(CQelDevice* device, std::int32_t argument);
    ~CQelOglContext() override;

    // Makes the GL context current on the calling thread, where it stays; see SQelOglContextInitParams.
    bool Init(SQelOglContextInitParams* params);

    CQelTexture* CreateTexture(
        std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage) override;
    CQelTexture* CreateTextureFromNative(const SQelNativeTexture& native, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t usage) override;
    CQelRenderBuffer* CreateRenderBuffer(
        std::int32_t kind, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t flags) override;
    CQelBuffer* CreateBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size) override;
    CQelGraphicsPipelineState* CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc) override;
    CQelComputePipelineState* CreateComputePipelineState(const SQelComputePipelineDesc* desc) override;
    CQelShaderResourceBindings* CreateShaderResourceBindings(
        const SQelResourceBinding* first, const SQelResourceBinding* end) override;
    using CQelContext::CreateShaderResourceBindings;
    // A GL fence where the driver has them; otherwise waits for the GPU and answers null.
    CQelSyncObject* CreateSyncObject() override;

    // What the driver can do, less the features a test turned off (QelFeatureMask_p.h).
    bool IsFeatureSupported(std::int32_t feature) const override;
    std::int32_t GetLimit(std::int32_t limit) const override { return m_caps.GetLimit(limit); }
    bool HasDriverWorkaround(std::int32_t) const override { return false; }
    std::int32_t GetUniformBufferOffsetAlignment() const override { return m_caps.uniformBufferOffsetAlignment; }
    bool IsTextureFormatSupported(std::int32_t format) const override
    {
        return m_caps.IsTextureFormatSupported(format);
    }
    bool IsRenderBufferFormatSupported(std::int32_t format) const override
    {
        return m_caps.IsRenderBufferFormatSupported(format);
    }
    bool IsAdvancedBlendModeSupported(std::int32_t mode, bool* coherent) const override
    {
        return m_caps.IsAdvancedBlendModeSupported(mode, coherent);
    }
    const float* GetQuadCorner(std::uint32_t index) const override;

    CVxOpenGLContext* GetGLContext() const { return m_glContext; }
    // The function table; null before Init.
    CVxOpenGLFunctionTable* GL() const { return m_gl; }
    const SQelOglCapabilities& GetCapabilities() const { return m_caps; }
    const SQelOglOptionalEntryPoints& GetOptionalEntryPoints() const { return m_entries; }
    const CVxByteArray& GetVendor() const { return m_vendor; }
    const CVxByteArray& GetRenderer() const { return m_renderer; }
    GLuint GetFramebuffer() const { return m_framebuffer; }
    GLuint GetReadFramebuffer() const { return m_readFramebuffer; }
    GLuint GetDefaultVertexArray() const { return m_defaultVertexArray; }

    bool MakeGLContextCurrent();
    bool IsGLContextCurrent() const;
    void BindContextFramebuffers();
    void UnbindContextFramebuffers();
    // Drains pending GL errors, logging each unless quiet.
    void FlushGLErrors(bool quiet);

    // Resources written by shaders through image or storage access since their last barrier.
    void AddIncoherentResource(CQelResource* resource);
    bool IsIncoherentResource(const CQelResource* resource) const;
    void RemoveIncoherentResource(CQelResource* resource);
    bool HasIncoherentResources() const { return !m_incoherentResources.empty(); }

    // Records that a deleted GL object's recycled name would match are forgotten.
    void ForgetBufferBindings();
    void ForgetTextureAttachments(GLuint texture);
    void ForgetRenderBufferAttachments();
    void ForgetSamplerBindings(GLuint sampler);
    // For an attachment changed outside the tracked state.
    void ForgetAttachment(GLenum attachment);

    // The tracked state setters.
    void SetViewport(GLint x, GLint y, GLsizei width, GLsizei height, bool force = false);
    void SetClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, bool force = false);
    void SetColorMask(bool r, bool g, bool b, bool a, bool force = false);
    void SetBlendEnabled(bool enabled, bool force = false);
    void SetBlendEquation(GLenum mode, bool force = false);
    void SetBlendEquationSeparate(GLenum rgb, GLenum alpha, bool force = false);
    void SetBlendFuncSeparate(
        GLenum sourceRGB, GLenum destinationRGB, GLenum sourceAlpha, GLenum destinationAlpha, bool force = false);
    void SetBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, bool force = false);
    void SetDepthTestEnabled(bool enabled, bool force = false);
    void SetDepthRange(GLfloat nearValue, GLfloat farValue, bool force = false);
    void SetClearDepth(GLfloat depth, bool force = false);
    void SetDepthFunc(GLenum function, bool force = false);
    void SetDepthMask(bool write, bool force = false);
    void SetPolygonOffsetFillEnabled(bool enabled, bool force = false);
    void SetPolygonOffset(GLfloat factor, GLfloat units, bool force = false);
    void SetStencilTestEnabled(bool enabled, bool force = false);
    void SetClearStencil(GLint value, bool force = false);
    void SetStencilMask(bool front, GLuint mask, bool force = false);
    void SetStencilFunc(bool front, GLenum function, GLint reference, GLuint mask, bool force = false);
    void SetStencilOp(bool front, GLenum stencilFail, GLenum depthFail, GLenum depthPass, bool force = false);
    void SetScissorTestEnabled(bool enabled, bool force = false);
    void SetCullFaceEnabled(bool enabled, bool force = false);
    // Desktop OpenGL takes a point's size from its vertex stage only while GL_PROGRAM_POINT_SIZE is
    // on; OpenGL ES always does, and has no such switch.
    void SetProgramPointSizeEnabled(bool enabled, bool force = false);
    void SetCullFace(GLenum face, bool force = false);
    void SetFrontFace(GLenum winding, bool force = false);
    void SetDrawBuffers(GLsizei count, const GLenum* buffers, bool force = false);
    void SetReadBuffer(GLenum buffer, bool force = false);
    // GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_PACK_ALIGNMENT and GL_PACK_ROW_LENGTH are
    // tracked; other names are always sent.
    void SetPixelStore(GLenum name, GLint value, bool force = false);
    void UseProgram(GLuint program, bool force = false);
    void BindVertexArray(GLuint vertexArray, bool force = false);
    void SetActiveTexture(GLuint unit, bool force = false);
    void BindSampler(GLuint unit, GLuint sampler, bool force = false);
    void SetVertexAttribEnabled(GLuint index, bool enabled, bool force = false);
    void SetVertexAttribDivisor(GLuint index, GLuint divisor, bool force = false);
    void BindBuffer(GLenum target, GLuint buffer, bool force = false);
    // glBindBufferRange, which binds the buffer to the target's generic binding too.
    void BindBufferRange(GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
    void AttachRenderBuffer(GLenum attachment, GLuint renderBuffer, bool force = false);
    void AttachTexture2D(
        GLenum attachment, GLenum target, GLuint texture, GLint level, GLsizei samples, bool force = false);
    // Puts the GL defaults in place (with the context current and its framebuffers bound), except the
    // viewport, scissor test, texture and indexed buffer bindings.
    void ResetTrackedState(bool force);
    // The next use of every state issues its GL call.
    void ForgetTrackedState() { m_state.Forget(); }
    const SQelOglTrackedState& GetTrackedState() const { return m_state; }

    // Shaders and programs, for the pipeline states.
    SQelGlslSource BuildGLSLSource(const SQelShaderStage& stage);
    // The key of the program made of the stages; variants (one per stage) receives the variant each
    // stage compiles as. Empty when a stage with variants has no source for this context.
    CVxByteArray ComposeProgramKey(const SQelShaderStage* stages, int count,
        const std::vector<SQelShaderInOutVariable>& vertexInputs, SQelGlslSource* variants);
    // A cached program, counted once more; null when none has the key.
    SQelOglProgram* FindProgram(const CVxByteArray& key);
    // A new record under the key, counted once, in the program cache.
    SQelOglProgram* CreateProgramRecord(const CVxByteArray& key);
    // Uncounts the program, deleting it with its GL program at the last release.
    void ReleaseProgram(SQelOglProgram* program);
    // 0 when the program was loaded from the binary cache, 1 when it must be compiled.
    int LoadProgramBinary(GLuint program, const CVxByteArray& key);
    void SaveProgramBinary(GLuint program, const CVxByteArray& key);
    bool CompileAndAttachShader(GLuint program, const SQelShaderStage& stage);
    bool LinkProgram(GLuint program);
    void CheckVaryings(const CQelShaderDesc* vertex, const CQelShaderDesc* fragment);
    // located and bound are shared by the calls for all stages of one program.
    void BindUniformBlocks(const std::vector<SQelShaderUniformBlock>& blocks, SQelOglProgram& program,
        const SQelGlslSource& variant, std::unordered_set<GLint>& located, std::unordered_set<GLuint>& bound);
    void LocateSamplers(SQelOglProgram& program, const std::vector<SQelShaderInOutVariable>& samplers);
    void ReleaseCachedShaders();
    int GetCachedShaderCount(std::int32_t slot) const { return int(m_shaderCaches[slot].size()); }

protected:
    bool DoMakeCurrent() override;
    void DoDoneCurrent() override;
    CQelSampler* CreateSampler(const SQelSamplerKey& key) override;
    CQelCommandBuffer* DoCreateCommandBuffer() override;
    void DoReleaseCachedObjects() override { ReleaseCachedShaders(); }
    void DoFlushPendingUploads() override;
    bool DoUploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    bool DoDownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    bool DoBeginExternalGL() override;
    void DoEndExternalGL() override;
    void GetSupportedSampleCounts(std::vector<std::int32_t>& counts) override;

private:
    // Framebuffer binding state.
    enum EBinding { BindingUnknown = 0, BindingBound = 1, BindingUnbound = -1 };

    bool TakeGLContext(SQelOglContextInitParams* params);
    void ProbeCapabilities();
    bool CreateContextObjects();
    void DeleteContextObjects();
    void ForgetGLContext();

    void SetEnabled(std::uint32_t bit, bool& tracked, GLenum capability, bool enabled, bool force);
    void RegisterUniform(SQelOglProgram& program, const CVxByteArray& prefix, const SQelShaderBlockVariable& member,
        std::int32_t baseOffset, std::int32_t blockBinding, std::unordered_set<GLint>& located);
    int DrawBufferLimit() const;
    int VertexAttributeLimit() const;
    int TextureUnitLimit() const;

    CVxOpenGLContext* m_glContext = nullptr;
    std::unique_ptr<CVxOpenGLContext> m_ownedGLContext;
    CVxOpenGLFunctions* m_functions = nullptr;
    CVxOpenGLFunctionTable* m_gl = nullptr;
    CVxThread* m_initThread = nullptr;
    CVxByteArray m_vendor;
    CVxByteArray m_renderer;
    SQelOglCapabilities m_caps;
    SQelOglOptionalEntryPoints m_entries;
    SQelOglTrackedState m_state;
    GLuint m_framebuffer = 0;
    GLuint m_readFramebuffer = 0;
    int m_framebufferBinding = BindingUnknown;
    GLuint m_defaultVertexArray = 0;
    std::vector<std::int32_t> m_glslVersions;
    std::unordered_set<const CQelResource*> m_incoherentResources;
    std::unordered_map<CVxByteArray, std::unique_ptr<SQelOglProgram>> m_programs;
    std::unordered_map<CVxByteArray, GLuint> m_shaderCaches[3]; // by stage slot
};
