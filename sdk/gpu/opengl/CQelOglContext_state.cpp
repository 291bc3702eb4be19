// The tracked GL state: every setter compares with the value it sent last and skips the driver
// call when that value is valid and equal, unless forced.
#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"

#include <algorithm>

namespace {

// Floats compare with ==, so a NaN never matches and is always sent.
template <typename T, typename Call>
void track(std::uint32_t& valid, std::uint32_t bit, T& tracked, const T& value, bool force, Call call)
{
    if (!force && (valid & bit) && tracked == value)
        return;
    call();
    tracked = value;
    valid |= bit;
}

template <typename T, typename Call> void trackItem(bool& valid, T& tracked, const T& value, bool force, Call call)
{
    if (!force && valid && tracked == value)
        return;
    call();
    tracked = value;
    valid = true;
}

// The attachment's record, or -1 for an attachment that is not tracked.
int attachmentIndex(GLenum attachment)
{
    if (attachment >= GL_COLOR_ATTACHMENT0 && attachment <= GL_COLOR_ATTACHMENT3)
        return int(attachment - GL_COLOR_ATTACHMENT0);
    if (attachment == GL_DEPTH_ATTACHMENT)
        return 4;
    if (attachment == GL_STENCIL_ATTACHMENT)
        return 5;
    return -1;
}

struct STrackedBuffer {
    GLenum target;
    int index;
    std::uint32_t capabilityA;
    std::uint32_t capabilityB;
};

const STrackedBuffer* trackedBuffer(GLenum target)
{
    static const STrackedBuffer kBuffers[] = {
        { GL_ARRAY_BUFFER, QelTrackedBufferArray, 0, 0 },
        { GL_ELEMENT_ARRAY_BUFFER, QelTrackedBufferElementArray, 0, 0 },
        { GL_UNIFORM_BUFFER, QelTrackedBufferUniform, QelOglUniformBuffers, 0 },
        { GL_SHADER_STORAGE_BUFFER, QelTrackedBufferShaderStorage, QelOglCompute, 0 },
        { GL_PIXEL_UNPACK_BUFFER, QelTrackedBufferPixelUnpack, 0, QelOglPixelBuffers },
        { GL_PIXEL_PACK_BUFFER, QelTrackedBufferPixelPack, 0, QelOglPixelBuffers },
    };
    const auto found = std::find_if(
        std::begin(kBuffers), std::end(kBuffers), [target](const STrackedBuffer& b) { return b.target == target; });
    return found != std::end(kBuffers) ? found : nullptr;
}

} // namespace

int CQelOglContext::DrawBufferLimit() const
{
    return std::min(SQelOglTrackedState::kDrawBuffers, m_caps.maxDrawBuffers);
}

int CQelOglContext::VertexAttributeLimit() const
{
    return std::min(SQelOglTrackedState::kVertexAttributes, m_caps.maxVertexAttributes);
}

int CQelOglContext::TextureUnitLimit() const
{
    return std::min(SQelOglTrackedState::kTextureUnits, m_caps.maxCombinedTextureUnits);
}

void CQelOglContext::SetEnabled(std::uint32_t bit, bool& tracked, GLenum capability, bool enabled, bool force)
{
    track(m_state.valid1, bit, tracked, enabled, force, [&] {
        if (enabled)
            m_gl->glEnable(capability);
        else
            m_gl->glDisable(capability);
    });
}

void CQelOglContext::SetViewport(GLint x, GLint y, GLsizei width, GLsizei height, bool force)
{
    track(m_state.valid1, QelTrackedViewport, m_state.viewport, { x, y, width, height }, force,
        [&] { m_gl->glViewport(x, y, width, height); });
}

void CQelOglContext::SetClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, bool force)
{
    track(m_state.valid1, QelTrackedClearColor, m_state.clearColor, { r, g, b, a }, force,
        [&] { m_gl->glClearColor(r, g, b, a); });
}

void CQelOglContext::SetColorMask(bool r, bool g, bool b, bool a, bool force)
{
    track(m_state.valid1, QelTrackedColorMask, m_state.colorMask, { r, g, b, a }, force,
        [&] { m_gl->glColorMask(r, g, b, a); });
}

void CQelOglContext::SetBlendEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedBlend, m_state.blend, GL_BLEND, enabled, force);
}

void CQelOglContext::SetBlendEquation(GLenum mode, bool force)
{
    track(m_state.valid1, QelTrackedBlendEquations, m_state.blendEquations, { mode, mode }, force,
        [&] { m_gl->glBlendEquation(mode); });
}

void CQelOglContext::SetBlendEquationSeparate(GLenum rgb, GLenum alpha, bool force)
{
    track(m_state.valid1, QelTrackedBlendEquations, m_state.blendEquations, { rgb, alpha }, force,
        [&] { m_gl->glBlendEquationSeparate(rgb, alpha); });
}

void CQelOglContext::SetBlendFuncSeparate(
    GLenum sourceRGB, GLenum destinationRGB, GLenum sourceAlpha, GLenum destinationAlpha, bool force)
{
    track(m_state.valid1, QelTrackedBlendFunctions, m_state.blendFunctions,
        { sourceRGB, destinationRGB, sourceAlpha, destinationAlpha }, force,
        [&] { m_gl->glBlendFuncSeparate(sourceRGB, destinationRGB, sourceAlpha, destinationAlpha); });
}

void CQelOglContext::SetBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, bool force)
{
    track(m_state.valid1, QelTrackedBlendColor, m_state.blendColor, { r, g, b, a }, force,
        [&] { m_gl->glBlendColor(r, g, b, a); });
}

void CQelOglContext::SetDepthTestEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedDepthTest, m_state.depthTest, GL_DEPTH_TEST, enabled, force);
}

void CQelOglContext::SetDepthRange(GLfloat nearValue, GLfloat farValue, bool force)
{
    track(m_state.valid1, QelTrackedDepthRange, m_state.depthRange, { nearValue, farValue }, force,
        [&] { m_gl->glDepthRangef(nearValue, farValue); });
}

void CQelOglContext::SetClearDepth(GLfloat depth, bool force)
{
    track(m_state.valid1, QelTrackedClearDepth, m_state.clearDepth, depth, force, [&] { m_gl->glClearDepthf(depth); });
}

void CQelOglContext::SetDepthFunc(GLenum function, bool force)
{
    track(
        m_state.valid1, QelTrackedDepthFunc, m_state.depthFunc, function, force, [&] { m_gl->glDepthFunc(function); });
}

void CQelOglContext::SetDepthMask(bool write, bool force)
{
    track(m_state.valid1, QelTrackedDepthMask, m_state.depthMask, write, force, [&] { m_gl->glDepthMask(write); });
}

void CQelOglContext::SetPolygonOffsetFillEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedPolygonOffsetFill, m_state.polygonOffsetFill, GL_POLYGON_OFFSET_FILL, enabled, force);
}

void CQelOglContext::SetPolygonOffset(GLfloat factor, GLfloat units, bool force)
{
    track(m_state.valid1, QelTrackedPolygonOffset, m_state.polygonOffset, { factor, units }, force,
        [&] { m_gl->glPolygonOffset(factor, units); });
}

void CQelOglContext::SetStencilTestEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedStencilTest, m_state.stencilTest, GL_STENCIL_TEST, enabled, force);
}

void CQelOglContext::SetClearStencil(GLint value, bool force)
{
    track(m_state.valid1, QelTrackedClearStencil, m_state.clearStencil, value, force,
        [&] { m_gl->glClearStencil(value); });
}

void CQelOglContext::SetStencilMask(bool front, GLuint mask, bool force)
{
    track(m_state.valid1, front ? QelTrackedStencilMaskFront : QelTrackedStencilMaskBack,
        m_state.stencilMask[front ? 0 : 1], mask, force,
        [&] { m_gl->glStencilMaskSeparate(front ? GL_FRONT : GL_BACK, mask); });
}

void CQelOglContext::SetStencilFunc(bool front, GLenum function, GLint reference, GLuint mask, bool force)
{
    track(m_state.valid1, front ? QelTrackedStencilFuncFront : QelTrackedStencilFuncBack,
        m_state.stencilFunc[front ? 0 : 1], { function, GLuint(reference), mask }, force,
        [&] { m_gl->glStencilFuncSeparate(front ? GL_FRONT : GL_BACK, function, reference, mask); });
}

void CQelOglContext::SetStencilOp(bool front, GLenum stencilFail, GLenum depthFail, GLenum depthPass, bool force)
{
    track(m_state.valid1, front ? QelTrackedStencilOpFront : QelTrackedStencilOpBack, m_state.stencilOp[front ? 0 : 1],
        { stencilFail, depthFail, depthPass }, force,
        [&] { m_gl->glStencilOpSeparate(front ? GL_FRONT : GL_BACK, stencilFail, depthFail, depthPass); });
}

void CQelOglContext::SetScissorTestEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedScissorTest, m_state.scissorTest, GL_SCISSOR_TEST, enabled, force);
}

void CQelOglContext::SetCullFaceEnabled(bool enabled, bool force)
{
    SetEnabled(QelTrackedCullFace, m_state.cullFace, GL_CULL_FACE, enabled, force);
}

void CQelOglContext::SetProgramPointSizeEnabled(bool enabled, bool force)
{
    if (m_caps.IsES())
        return;
    track(m_state.valid2, QelTrackedProgramPointSize, m_state.programPointSize, enabled, force, [&] {
        if (enabled)
            m_gl->glEnable(GL_PROGRAM_POINT_SIZE);
        else
            m_gl->glDisable(GL_PROGRAM_POINT_SIZE);
    });
}

void CQelOglContext::SetCullFace(GLenum face, bool force)
{
    track(m_state.valid1, QelTrackedCulledFace, m_state.culledFace, face, force, [&] { m_gl->glCullFace(face); });
}

void CQelOglContext::SetFrontFace(GLenum winding, bool force)
{
    track(m_state.valid1, QelTrackedFrontFace, m_state.frontFace, winding, force, [&] { m_gl->glFrontFace(winding); });
}

void CQelOglContext::SetDrawBuffers(GLsizei count, const GLenum* buffers, bool force)
{
    if (!m_caps.HasA(QelOglDrawBuffers))
        return;
    count = std::max(count, 0);
    if (count > DrawBufferLimit()) {
        CVxMessageLogger().warning("Exceed maximum tracked draw buffers count!");
        count = std::max(DrawBufferLimit(), 0);
    }
    if (!force && (m_state.valid1 & QelTrackedDrawBuffers) && m_state.drawBufferCount == count
        && std::equal(buffers, buffers + count, m_state.drawBuffers.begin()))
        return;
    m_gl->glDrawBuffers(count, buffers);
    m_state.drawBufferCount = count;
    std::copy(buffers, buffers + count, m_state.drawBuffers.begin());
    m_state.valid1 |= QelTrackedDrawBuffers;
}

void CQelOglContext::SetReadBuffer(GLenum buffer, bool force)
{
    track(m_state.valid1, QelTrackedReadBuffer, m_state.readBuffer, buffer, force, [&] { m_gl->glReadBuffer(buffer); });
}

void CQelOglContext::SetPixelStore(GLenum name, GLint value, bool force)
{
    const auto send = [&] { m_gl->glPixelStorei(name, value); };
    switch (name) {
    case GL_UNPACK_ALIGNMENT:
        return track(m_state.valid1, QelTrackedUnpackAlignment, m_state.unpackAlignment, value, force, send);
    case GL_UNPACK_ROW_LENGTH:
        return track(m_state.valid1, QelTrackedUnpackRowLength, m_state.unpackRowLength, value, force, send);
    case GL_PACK_ALIGNMENT:
        return track(m_state.valid2, QelTrackedPackAlignment, m_state.packAlignment, value, force, send);
    case GL_PACK_ROW_LENGTH:
        return track(m_state.valid2, QelTrackedPackRowLength, m_state.packRowLength, value, force, send);
    default:
        send();
    }
}

void CQelOglContext::UseProgram(GLuint program, bool force)
{
    track(m_state.valid2, QelTrackedProgram, m_state.program, program, force, [&] { m_gl->glUseProgram(program); });
}

void CQelOglContext::BindVertexArray(GLuint vertexArray, bool force)
{
    if (!m_caps.HasA(QelOglVertexArrays))
        return;
    track(m_state.valid1, QelTrackedVertexArray, m_state.vertexArray, vertexArray, force,
        [&] { m_gl->glBindVertexArray(vertexArray); });
}

void CQelOglContext::SetActiveTexture(GLuint unit, bool force)
{
    if (int(unit) >= TextureUnitLimit() || int(unit) < 0) {
        CVxMessageLogger().error("Exceed maximum tracked texture units count!");
        return;
    }
    track(m_state.valid1, QelTrackedActiveTexture, m_state.activeTexture, unit, force,
        [&] { m_gl->glActiveTexture(GL_TEXTURE0 + unit); });
}

void CQelOglContext::BindSampler(GLuint unit, GLuint sampler, bool force)
{
    if (!m_caps.HasB(QelOglSamplerObjects))
        return;
    if (int(unit) >= TextureUnitLimit() || int(unit) < 0) {
        CVxMessageLogger().error("Binding sampler exceed maximum tracked texture units count!");
        return;
    }
    SQelOglSamplerRecord& record = m_state.samplers[unit];
    trackItem(record.valid, record.sampler, sampler, force, [&] { m_gl->glBindSampler(unit, sampler); });
}

void CQelOglContext::SetVertexAttribEnabled(GLuint index, bool enabled, bool force)
{
    if (int(index) >= VertexAttributeLimit() || int(index) < 0) {
        CVxMessageLogger().error("Exceed maximum tracked vertex attributes count!");
        return;
    }
    SQelOglVertexAttributeRecord& record = m_state.vertexAttributes[index];
    trackItem(record.enabledValid, record.enabled, enabled, force, [&] {
        if (enabled)
            m_gl->glEnableVertexAttribArray(index);
        else
            m_gl->glDisableVertexAttribArray(index);
    });
}

void CQelOglContext::SetVertexAttribDivisor(GLuint index, GLuint divisor, bool force)
{
    if (!m_caps.HasA(QelOglInstancedAttributes))
        return;
    if (int(index) >= VertexAttributeLimit() || int(index) < 0) {
        CVxMessageLogger().error("Exceed maximum tracked vertex attributes count!");
        return;
    }
    SQelOglVertexAttributeRecord& record = m_state.vertexAttributes[index];
    trackItem(
        record.divisorValid, record.divisor, divisor, force, [&] { m_gl->glVertexAttribDivisor(index, divisor); });
}

void CQelOglContext::BindBuffer(GLenum target, GLuint buffer, bool force)
{
    const STrackedBuffer* tracked = trackedBuffer(target);
    if (!tracked) {
        m_gl->glBindBuffer(target, buffer);
        return;
    }
    if (!m_caps.HasA(tracked->capabilityA) || !m_caps.HasB(tracked->capabilityB)) {
        // Without the capability nothing is tracked: only a forced call reaches the driver.
        if (force)
            m_gl->glBindBuffer(target, buffer);
        return;
    }
    track(m_state.valid2, QelTrackedArrayBuffer << tracked->index, m_state.buffers[std::size_t(tracked->index)], buffer,
        force, [&] { m_gl->glBindBuffer(target, buffer); });
}

void CQelOglContext::BindBufferRange(GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size)
{
    m_gl->glBindBufferRange(target, index, buffer, offset, size);
    if (const STrackedBuffer* tracked = trackedBuffer(target)) {
        m_state.buffers[std::size_t(tracked->index)] = buffer;
        m_state.valid2 |= QelTrackedArrayBuffer << tracked->index;
    }
}

void CQelOglContext::AttachRenderBuffer(GLenum attachment, GLuint renderBuffer, bool force)
{
    const int index = attachmentIndex(attachment);
    const auto attach
        = [&] { m_gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderBuffer); };
    if (index < 0) {
        attach();
        return;
    }
    SQelOglAttachmentRecord& record = m_state.attachments[std::size_t(index)];
    // Render buffer 0 and texture 0 both leave the attachment empty.
    const bool same
        = record.renderBuffer ? record.nameOrTarget == renderBuffer : renderBuffer == 0 && record.texture == 0;
    if (!force && record.valid && same)
        return;
    attach();
    record = { true, true, renderBuffer, 0, 0, 0 };
}

void CQelOglContext::AttachTexture2D(
    GLenum attachment, GLenum target, GLuint texture, GLint level, GLsizei samples, bool force)
{
    const int index = attachmentIndex(attachment);
    if (index >= 0 && !force) {
        const SQelOglAttachmentRecord& record = m_state.attachments[std::size_t(index)];
        const bool same = record.renderBuffer ? texture == 0 && record.nameOrTarget == 0
                                              : record.nameOrTarget == target && record.texture == texture
                && record.level == level && record.samples == samples;
        if (record.valid && same)
            return;
    }
    if (samples <= 1) {
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, target, texture, level);
    } else if (m_caps.multisampleKinds & QelOglMultisampleRenderToTexture) {
        m_entries.framebufferTexture2DMultisampleEXT(GL_FRAMEBUFFER, attachment, target, texture, level, samples);
    } else {
        CVxMessageLogger().error("EXT_multisampled_render_to_texture is not supported in this device!");
        return;
    }
    if (index >= 0)
        m_state.attachments[std::size_t(index)] = { true, false, target, texture, level, samples };
}

void CQelOglContext::ForgetBufferBindings()
{
    for (int i = 0; i < QelTrackedBufferCount; ++i)
        m_state.valid2 &= ~(std::uint32_t(QelTrackedArrayBuffer) << i);
}

void CQelOglContext::ForgetTextureAttachments(GLuint texture)
{
    for (SQelOglAttachmentRecord& record : m_state.attachments) {
        if (!record.renderBuffer && record.texture == texture)
            record.valid = false;
    }
}

void CQelOglContext::ForgetRenderBufferAttachments()
{
    for (SQelOglAttachmentRecord& record : m_state.attachments) {
        if (record.renderBuffer && record.nameOrTarget != 0)
            record.valid = false;
    }
}

void CQelOglContext::ForgetSamplerBindings(GLuint sampler)
{
    for (SQelOglSamplerRecord& record : m_state.samplers) {
        if (record.sampler == sampler)
            record.valid = false;
    }
}

void CQelOglContext::ForgetAttachment(GLenum attachment)
{
    const int index = attachmentIndex(attachment);
    if (index >= 0)
        m_state.attachments[std::size_t(index)].valid = false;
}

void CQelOglContext::ResetTrackedState(bool force)
{
    if (!MakeGLContextCurrent())
        return;
    BindContextFramebuffers();
    const int colorAttachments = std::min(m_caps.maxColorAttachments, 4);
    for (int i = 0; i < colorAttachments; ++i)
        AttachTexture2D(GL_COLOR_ATTACHMENT0 + GLenum(i), GL_TEXTURE_2D, 0, 0, 1, force);
    AttachRenderBuffer(GL_DEPTH_ATTACHMENT, 0, force);
    AttachRenderBuffer(GL_STENCIL_ATTACHMENT, 0, force);
    const GLenum firstColor = GL_COLOR_ATTACHMENT0;
    SetDrawBuffers(1, &firstColor, force);
    if (!(m_caps.IsES() && m_caps.major < 3))
        SetReadBuffer(GL_COLOR_ATTACHMENT0, force);

    SetClearColor(0, 0, 0, 0, force);
    SetColorMask(true, true, true, true, force);
    SetBlendEnabled(false, force);
    SetBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD, force);
    SetBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO, force);
    SetBlendColor(0, 0, 0, 0, force);

    SetDepthTestEnabled(false, force);
    SetDepthRange(0, 1, force);
    SetClearDepth(1, force);
    SetDepthFunc(GL_LESS, force);
    SetDepthMask(true, force);
    SetPolygonOffsetFillEnabled(false, force);
    SetPolygonOffset(0, 0, force);

    SetStencilTestEnabled(false, force);
    SetClearStencil(0, force);
    for (const bool front : { true, false }) {
        SetStencilMask(front, 0xFFFFFFFFu, force);
        SetStencilFunc(front, GL_ALWAYS, 0, 0xFFFFFFFFu, force);
        SetStencilOp(front, GL_KEEP, GL_KEEP, GL_KEEP, force);
    }
    SetCullFaceEnabled(false, force);
    SetCullFace(GL_BACK, force);
    SetFrontFace(GL_CCW, force);

    BindVertexArray(0, force);
    // A core profile has no vertex array to hold these while array 0 is bound.
    if (!m_caps.IsCoreProfile()) {
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0, force);
        for (int index = 0; index < VertexAttributeLimit(); ++index) {
            SetVertexAttribEnabled(GLuint(index), false, force);
            SetVertexAttribDivisor(GLuint(index), 0, force);
        }
    }
    BindBuffer(GL_ARRAY_BUFFER, 0, force);
    SetActiveTexture(0, force);
    if (m_caps.HasB(QelOglSamplerObjects)) {
        for (int unit = 0; unit < TextureUnitLimit(); ++unit)
            BindSampler(GLuint(unit), 0, force);
    }
    if (m_caps.HasB(QelOglPixelBuffers)) {
        BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0, force);
        BindBuffer(GL_PIXEL_PACK_BUFFER, 0, force);
    }
    SetPixelStore(GL_UNPACK_ALIGNMENT, 4, force);
    SetPixelStore(GL_PACK_ALIGNMENT, 4, force);
    if (m_caps.HasB(QelOglPixelRowLength)) {
        SetPixelStore(GL_UNPACK_ROW_LENGTH, 0, force);
        SetPixelStore(GL_PACK_ROW_LENGTH, 0, force);
    }
    UseProgram(0, force);
    m_gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    FlushGLErrors(true);
}
