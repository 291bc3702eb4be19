// Execution of resource bindings (texture units, samplers, images, storage and uniform buffers,
// member uniforms) and of vertex input.
#include "CQelOglBuffer.h"
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglComputePipelineState.h"
#include "CQelOglContext.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglSampler.h"
#include "CQelOglShaderResourceBindings.h"
#include "CQelOglTexture.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglBarrierBits_p.h"
#include "QelOglPipelineTables_p.h"
#include "SQelShaderVariables.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kStd140Stride = 16;
constexpr int kVertexLocations = 8;

enum EUniformClass { UniformFloat, UniformInt, UniformUInt, UniformMatrix };

// How a member uniform's type is sent: its class, the components of one value (of one column for
// matrices) and the column count.
struct SUniformShape {
    EUniformClass kind = UniformFloat;
    int components = 1;
    int columns = 1;
};

bool shapeOf(std::int32_t type, SUniformShape* shape)
{
    if (type >= 1 && type <= 4) {
        *shape = { UniformFloat, type, 1 };
    } else if (type == 5 || type == 8 || type == 11) {
        const int n = type == 5 ? 2 : type == 8 ? 3 : 4;
        *shape = { UniformMatrix, n, n };
    } else if ((type >= 14 && type <= 17) || (type >= 22 && type <= 25)) {
        *shape = { UniformInt, (type - 14) % 8 + 1, 1 };
    } else if (type >= 18 && type <= 21) {
        *shape = { UniformUInt, type - 17, 1 };
    } else {
        return false;
    }
    return true;
}

bool sameValue(const SQelOglUniformValue& cached, const SUniformShape& shape, const std::uint32_t* bits)
{
    if (cached.kind != shape.components)
        return false;
    for (int i = 0; i < shape.components; ++i) {
        if (shape.kind != UniformFloat) {
            if (cached.bits[std::size_t(i)] != bits[i])
                return false;
            continue;
        }
        // Float equality, so that a NaN is always sent again.
        float a = 0;
        float b = 0;
        std::memcpy(&a, &cached.bits[std::size_t(i)], sizeof(a));
        std::memcpy(&b, &bits[i], sizeof(b));
        if (!(a == b))
            return false;
    }
    return true;
}

void sendVector(
    CVxOpenGLFunctionTable& gl, const SUniformShape& shape, GLint location, GLsizei count, const std::uint32_t* values)
{
    const auto* floats = reinterpret_cast<const GLfloat*>(values);
    const auto* ints = reinterpret_cast<const GLint*>(values);
    switch (shape.kind * 4 + shape.components - 1) {
    case UniformFloat * 4 + 0:
        gl.glUniform1fv(location, count, floats);
        break;
    case UniformFloat * 4 + 1:
        gl.glUniform2fv(location, count, floats);
        break;
    case UniformFloat * 4 + 2:
        gl.glUniform3fv(location, count, floats);
        break;
    case UniformFloat * 4 + 3:
        gl.glUniform4fv(location, count, floats);
        break;
    case UniformInt * 4 + 0:
        gl.glUniform1iv(location, count, ints);
        break;
    case UniformInt * 4 + 1:
        gl.glUniform2iv(location, count, ints);
        break;
    case UniformInt * 4 + 2:
        gl.glUniform3iv(location, count, ints);
        break;
    case UniformInt * 4 + 3:
        gl.glUniform4iv(location, count, ints);
        break;
    case UniformUInt * 4 + 0:
        gl.glUniform1uiv(location, count, values);
        break;
    case UniformUInt * 4 + 1:
        gl.glUniform2uiv(location, count, values);
        break;
    case UniformUInt * 4 + 2:
        gl.glUniform3uiv(location, count, values);
        break;
    case UniformUInt * 4 + 3:
        gl.glUniform4uiv(location, count, values);
        break;
    case UniformMatrix * 4 + 1:
        gl.glUniformMatrix2fv(location, count, GL_FALSE, floats);
        break;
    case UniformMatrix * 4 + 2:
        gl.glUniformMatrix3fv(location, count, GL_FALSE, floats);
        break;
    case UniformMatrix * 4 + 3:
        gl.glUniformMatrix4fv(location, count, GL_FALSE, floats);
        break;
    default:
        break;
    }
}

void sendSingle(CVxOpenGLFunctionTable& gl, const SUniformShape& shape, GLint location, const std::uint32_t* values)
{
    if (shape.components != 1 || shape.kind == UniformMatrix) {
        sendVector(gl, shape, location, 1, values);
        return;
    }
    if (shape.kind == UniformFloat) {
        GLfloat value = 0;
        std::memcpy(&value, values, sizeof(value));
        gl.glUniform1f(location, value);
    } else if (shape.kind == UniformInt) {
        gl.glUniform1i(location, GLint(values[0]));
    } else {
        gl.glUniform1ui(location, values[0]);
    }
}

// The QELA name of the format of a constant attribute that GL cannot take.
const char* unsupportedConstantAttribute(std::int32_t format, bool version3)
{
    if (format >= 4 && format <= 7)
        return "Constant UNormByte/UNormByte2/UNormByte3/UNormByte4 vertex attributes are not supported!";
    if (format >= 8 && format <= 11)
        return "Constant UShort/UShort2/UShort3/UShort4 vertex attributes are not supported!";
    if (format >= 12 && format <= 14)
        return "Constant UInt/UInt2/UInt3 vertex attributes are not supported!";
    if (format == 15 && !version3)
        return "Constant UInt4 vertex attributes are not supported!";
    if (format >= 16 && format <= 18)
        return "Constant SInt/SInt2/SInt3 vertex attributes are not supported!";
    if (format == 19 && !version3)
        return "Constant SInt4 vertex attributes are not supported!";
    return nullptr;
}

void setConstantAttribute(CVxOpenGLFunctionTable& gl, bool version3, GLuint location, std::int32_t format,
    const CQelOglBuffer& buffer, std::uint32_t offset)
{
    if (buffer.GetUsage() != QelBufferConstantVertex || !buffer.GetHostCopy())
        return;
    const SQelOglVertexFormat shape = QelOglVertexFormat(format);
    const std::uint32_t size = std::uint32_t(shape.components) * 4;
    if (offset > std::uint32_t(buffer.GetSize()) || size > std::uint32_t(buffer.GetSize()) - offset)
        return;
    if (const char* refusal = unsupportedConstantAttribute(format, version3)) {
        CVxMessageLogger().warning("%s", refusal);
        return;
    }
    std::uint32_t value[4] = {};
    std::memcpy(value, buffer.GetHostCopy() + offset, size);
    const auto* floats = reinterpret_cast<const GLfloat*>(value);
    switch (format) {
    case 1:
        gl.glVertexAttrib2fv(location, floats);
        break;
    case 2:
        gl.glVertexAttrib3fv(location, floats);
        break;
    case 3:
        gl.glVertexAttrib4fv(location, floats);
        break;
    case 15:
        gl.glVertexAttribI4uiv(location, value);
        break;
    case 19:
        gl.glVertexAttribI4iv(location, reinterpret_cast<const GLint*>(value));
        break;
    default:
        gl.glVertexAttrib1fv(location, floats);
        break;
    }
}

} // namespace

void CQelOglCommandBuffer::ApplyBindings(const SQelOglBindingsCommand& command)
{
    CQelOglContext* context = Context();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    const std::vector<SQelResourceBinding>& entries = command.bindings->GetBindings();
    if (UsesBarriers()) {
        GLbitfield mask = 0;
        for (const SQelResourceBinding& entry : entries) {
            const bool texture = entry.kind == QelBindingSampledTexture || entry.IsImage();
            if (texture && entry.resource->GetContext() != context)
                mask |= kQelOglTextureBarrierBits;
            mask |= TakeIncoherent(entry.resource);
        }
        IssueBarrier(mask);
    }
    SQelOglProgram* program = command.graphics ? command.graphics->GetProgram()
        : command.compute                      ? command.compute->GetProgram()
                                               : nullptr;
    if (!program)
        return;
    const bool compute = command.compute != nullptr;
    const bool computeShaders = caps.HasA(QelOglCompute);
    GLuint unit = 0;
    bool detach = false;
    for (const SQelResourceBinding& entry : entries) {
        if (entry.kind == QelBindingUniformBuffer) {
            BindUniformBuffer(entry, *program);
        } else if (entry.kind == QelBindingSampledTexture) {
            const auto location = std::find_if(program->samplerLocations.begin(), program->samplerLocations.end(),
                [&entry](const SQelOglSamplerLocation& sampler) { return sampler.binding == entry.binding; });
            if (location == program->samplerLocations.end())
                continue;
            SQelOglUniformValue& cached = program->valueCache[location->location];
            if (cached.kind != 1 || cached.bits[0] != unit) {
                context->GL()->glUniform1i(location->location, GLint(unit));
                cached = { 1, { unit, 0, 0, 0 } };
            }
            auto* texture = static_cast<CQelOglTexture*>(entry.resource);
            const auto* sampler = static_cast<const CQelOglSampler*>(entry.sampler);
            BindTexture(unit, *texture);
            if (sampler->GetSamplerObject() != 0)
                context->BindSampler(unit, sampler->GetSamplerObject());
            else
                texture->ApplySampler(sampler->GetParameters());
            ++unit;
            detach = detach || compute;
        } else if (entry.IsImage()) {
            if (!computeShaders || !(entry.kind == QelBindingReadOnlyImage || compute)
                || (entry.stages & QelStageMaskVertex))
                continue;
            static const GLenum kAccess[] = { GL_READ_ONLY, GL_WRITE_ONLY, GL_READ_WRITE };
            const auto* texture = static_cast<const CQelOglTexture*>(entry.resource);
            context->GL()->glBindImageTexture(GLuint(entry.binding), texture->GetName(), entry.level,
                texture->HasUsage(QelTextureCubeMap) ? GL_TRUE : GL_FALSE, 0,
                kAccess[entry.kind - QelBindingReadOnlyImage], texture->GetInternalFormat());
            detach = true;
        } else if (computeShaders && (entry.kind == QelBindingReadOnlyStorageBuffer || compute)) {
            BindStorageBuffer(entry);
        }
    }
    // A texture that shaders write is never also attached.
    if (detach)
        DetachColorAttachments(0);
}

void CQelOglCommandBuffer::BindStorageBuffer(const SQelResourceBinding& entry)
{
    BindRange(GL_SHADER_STORAGE_BUFFER, m_storageRanges, entry);
}

void CQelOglCommandBuffer::BindRange(
    GLenum target, std::array<SRangeRecord, kCachedRanges>& records, const SQelResourceBinding& entry)
{
    if (entry.binding < 0 || entry.binding >= kCachedRanges)
        return;
    const auto* buffer = static_cast<const CQelOglBuffer*>(entry.resource);
    const GLsizeiptr size = entry.size != 0 ? entry.size : buffer->GetSize() - entry.offset;
    SRangeRecord& record = records[std::size_t(entry.binding)];
    const SRangeRecord wanted { buffer->GetName(0), entry.offset, size, true };
    if (record.valid && record.buffer == wanted.buffer && record.offset == wanted.offset && record.size == size)
        return;
    Context()->BindBufferRange(target, GLuint(entry.binding), wanted.buffer, entry.offset, size);
    record = wanted;
}

void CQelOglCommandBuffer::BindUniformBuffer(const SQelResourceBinding& entry, SQelOglProgram& program)
{
    const bool block = std::any_of(program.blockBindings.begin(), program.blockBindings.end(),
        [&entry](const SQelOglBlockBinding& binding) { return binding.binding == entry.binding; });
    if (!block) {
        SetMemberUniforms(entry, program);
        return;
    }
    auto* buffer = static_cast<CQelOglBuffer*>(entry.resource);
    if (!buffer->PrepareUniformBuffer())
        return;
    if (Context()->GetCapabilities().HasA(QelOglUniformBuffers))
        BindRange(GL_UNIFORM_BUFFER, m_uniformRanges, entry);
}

void CQelOglCommandBuffer::SetMemberUniforms(const SQelResourceBinding& entry, SQelOglProgram& program)
{
    CQelOglContext* context = Context();
    CVxOpenGLFunctionTable& gl = *context->GL();
    const auto* buffer = static_cast<const CQelOglBuffer*>(entry.resource);
    const bool version3 = context->GetCapabilities().major >= 3;
    for (const SQelOglMemberUniform& uniform : program.memberUniforms) {
        if (uniform.blockBinding != entry.binding)
            continue;
        SUniformShape shape;
        if (!shapeOf(uniform.type, &shape)) {
            CVxMessageLogger().warning("Uniform with buffer binding=%d, buffer offset=%d has unsupported type %d",
                entry.binding, uniform.offset, uniform.type);
            continue;
        }
        if (shape.kind == UniformUInt && !version3)
            continue;
        const std::int32_t elements = std::max(uniform.arrayCount, 1);
        const std::int64_t start = std::int64_t(entry.offset) + uniform.offset;
        const std::int64_t extent = std::int64_t(elements) * shape.columns * kStd140Stride;
        // The last element needs only its used components.
        const std::int64_t used = extent - (kStd140Stride - shape.components * 4);
        if (!buffer->GetHostCopy() || start < 0 || start + used > buffer->GetSize())
            continue;
        const unsigned char* bytes = buffer->GetHostCopy() + start;
        const int vectors = elements * shape.columns;
        m_packed.clear();
        if (shape.components == 4) {
            m_packed.resize(std::size_t(vectors) * 4);
            std::memcpy(m_packed.data(), bytes, std::size_t(used));
        } else {
            m_packed.resize(std::size_t(vectors) * std::size_t(shape.components));
            for (int v = 0; v < vectors; ++v) {
                std::memcpy(m_packed.data() + std::size_t(v) * std::size_t(shape.components),
                    bytes + std::ptrdiff_t(v) * kStd140Stride, std::size_t(shape.components) * 4);
            }
        }
        if (uniform.arrayCount > 0 || shape.kind == UniformMatrix) {
            sendVector(gl, shape, uniform.location, elements, m_packed.data());
            continue;
        }
        SQelOglUniformValue& cached = program.valueCache[uniform.location];
        if (sameValue(cached, shape, m_packed.data()))
            continue;
        sendSingle(gl, shape, uniform.location, m_packed.data());
        cached.kind = shape.components;
        std::copy(m_packed.begin(), m_packed.end(), cached.bits.begin());
    }
}

void CQelOglCommandBuffer::SetUpVertexInput(const SQelOglVertexBuffersCommand& command)
{
    if (UsesBarriers()) {
        GLbitfield mask = 0;
        for (std::uint32_t i = 0; i < command.count; ++i)
            mask |= TakeIncoherent(command.entries[i].buffer);
        IssueBarrier(mask);
    }
    if (!command.pipeline)
        return;
    CQelOglContext* context = Context();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    CVxOpenGLFunctionTable& gl = *context->GL();
    const SQelVertexLayout& layout = command.pipeline->GetVertexLayout();
    if (layout.bindings.empty())
        return;
    if (command.count == 0) {
        CVxMessageLogger().warning("Vertex buffer count you provided is less than what graphics pipeline want!");
        return;
    }
    std::vector<const SQelOglVertexBufferEntry*> byBinding(layout.bindings.size(), nullptr);
    for (std::size_t b = 0; b < byBinding.size(); ++b) {
        for (std::uint32_t i = 0; i < command.count; ++i) {
            if (command.entries[i].binding == std::int32_t(b))
                byBinding[b] = &command.entries[i];
        }
        if (!byBinding[b])
            CVxMessageLogger().warning("Couldn't find vbo for binding %d!", int(b));
    }
    struct SLocation {
        bool enabled = false;
        GLuint divisor = 0;
    };
    SLocation locations[kVertexLocations];
    for (const SQelVertexAttribute& attribute : layout.attributes) {
        if (attribute.location >= kVertexLocations || attribute.location < 0) {
            CVxMessageLogger().warning("Vertex attribute array location exceed limits!");
            continue;
        }
        const bool known = attribute.binding >= 0 && std::size_t(attribute.binding) < byBinding.size();
        const SQelOglVertexBufferEntry* entry = known ? byBinding[std::size_t(attribute.binding)] : nullptr;
        if (!entry) {
            CVxMessageLogger().warning("Couldn't find vertex attribute's vertex buffer!");
            continue;
        }
        const SQelVertexBinding& binding = layout.bindings[std::size_t(attribute.binding)];
        const GLuint location = GLuint(attribute.location);
        SLocation& record = locations[location];
        const std::uint32_t offset = entry->offset + std::uint32_t(attribute.offset);
        if (binding.stepMode == QelStepConstant) {
            setConstantAttribute(gl, caps.major >= 3, location, attribute.format, *entry->buffer, offset);
            continue;
        }
        record.enabled = true;
        if (binding.stepMode == QelStepPerInstance)
            record.divisor = GLuint(binding.stepRate);
        CQelOglBuffer& buffer = *entry->buffer;
        if (buffer.IsHostShadowed() && !buffer.Upload()) {
            record.enabled = false;
            continue;
        }
        context->BindBuffer(GL_ARRAY_BUFFER, buffer.GetCurrentName());
        const SQelOglVertexFormat format = QelOglVertexFormat(attribute.format);
        const auto* pointer = reinterpret_cast<const GLvoid*>(std::uintptr_t(offset));
        if (!format.integer) {
            gl.glVertexAttribPointer(location, format.components, format.type, format.normalized ? GL_TRUE : GL_FALSE,
                binding.stride, pointer);
        } else if (caps.HasB(QelOglIntegerAttributes)) {
            gl.glVertexAttribIPointer(location, format.components, format.type, binding.stride, pointer);
        } else {
            CVxMessageLogger().warning("Integer vertex attributes is not supported in this device!");
        }
    }
    for (int location = 0; location < kVertexLocations; ++location) {
        const SLocation& record = locations[location];
        context->SetVertexAttribEnabled(GLuint(location), record.enabled);
        if (record.enabled && caps.HasA(QelOglInstancedAttributes))
            context->SetVertexAttribDivisor(GLuint(location), record.divisor);
    }
}
