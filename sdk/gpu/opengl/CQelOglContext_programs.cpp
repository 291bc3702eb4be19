// Shader variants, compilation with the per-context shader caches, linking, the program cache and
// the binding of uniform blocks and samplers.
#include "CQelOglContext.h"
#include "CQelShaderDesc.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglProgramBinary_p.h"
#include "QelOglProgramCacheDir_p.h"
#include "QelProgramCacheKey.h"

#include <map>
#include <string>

namespace {

// Whole caches are dropped at this size, which bounds them without bookkeeping per shader.
constexpr std::size_t kMaxCachedShaders = 128;

// The table is indexed by slot without a range check, so callers test validSlot first. Its order
// has to follow the slot constants, as does that of shaderTypeOf.
std::int32_t stageCodeOf(std::int32_t slot)
{
    static const std::int32_t kCodes[] = { QelStageCodeVertex, QelStageCodeFragment, QelStageCodeCompute };
    return kCodes[slot];
}

GLenum shaderTypeOf(std::int32_t slot)
{
    static const GLenum kTypes[] = { GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER };
    return kTypes[slot];
}

// Guards the indexing of the two tables above and of m_shaderCaches, which has three entries.
bool validSlot(std::int32_t slot)
{
    return slot >= QelSlotVertex && slot <= QelSlotCompute;
}

std::string nameOf(const CVxByteArray& name)
{
    return std::string(name.constData(), std::size_t(name.size()));
}

// A comment line of names with their numbers, in the order of the names.
CVxByteArray numberedNamesComment(const std::map<std::string, std::int32_t>& numbers)
{
    // Inputs uv at 1 and pos at 0 give the line " // pos0uv1" between two newlines. The map sorts
    // by name, so the order of declaration does not change the key.
    std::string comment = "\n // ";
    for (const auto& [name, number] : numbers)
        comment += name + std::to_string(number);
    comment += "\n";
    return CVxByteArray(comment.data(), int(comment.size()));
}

// The vertex inputs with their locations, so that programs whose sources agree but whose inputs
// sit elsewhere get different keys.
CVxByteArray vertexInputComment(const std::vector<SQelShaderInOutVariable>& inputs)
{
    std::map<std::string, std::int32_t> byName;
    for (const SQelShaderInOutVariable& input : inputs)
        byName.emplace(nameOf(input.name), input.location);
    return numberedNamesComment(byName);
}

// The bindings of the stage's samplers and uniform blocks: dialects without binding qualifiers
// give stages that differ only in them the same source, yet the program records its bindings.
// Empty for a stage without either, whose key stays as it was.
CVxByteArray bindingComment(const CQelShaderDesc& desc)
{
    // Samplers and blocks share one map, and emplace keeps the first entry for a name.
    std::map<std::string, std::int32_t> byName;
    for (const SQelShaderInOutVariable& sampler : desc.GetCombinedImageSamplers())
        byName.emplace(nameOf(sampler.name), sampler.binding);
    for (const SQelShaderUniformBlock& block : desc.GetUniformBlocks())
        byName.emplace(nameOf(block.blockName), block.binding);
    return byName.empty() ? CVxByteArray() : numberedNamesComment(byName);
}

template <typename GetLength, typename GetLog> std::string infoLogOf(GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(&length);
    // The length GL reports counts the terminating null, so 0 and 1 both mean an empty log.
    if (length < 2)
        return std::string();
    std::string log(std::size_t(length), '\0');
    GLsizei written = 0;
    getLog(length, &written, log.data());
    // The written count leaves the null out: for the log "bad" the length is 4 and written is 3,
    // so the string is cut to three characters.
    log.resize(std::size_t(std::max(written, 0)));
    return log;
}

} // namespace

SQelGlslSource CQelOglContext::BuildGLSLSource(const SQelShaderStage& stage)
{
    // The candidates depend only on the capabilities, so they are worked out at the first use and
    // kept.
    if (m_glslVersions.empty())
        m_glslVersions = QelGlslVersionCandidates(m_caps);
    return QelBuildGlslSource(m_caps, m_glslVersions, stage);
}

CVxByteArray CQelOglContext::ComposeProgramKey(const SQelShaderStage* stages, int count,
    const std::vector<SQelShaderInOutVariable>& vertexInputs, SQelGlslSource* variants)
{
    std::vector<std::pair<std::int32_t, CVxByteArray>> sources;
    // Cleared up front, so that a skipped stage or an early return leaves no stale variant from an
    // earlier call.
    for (int i = 0; i < count; ++i)
        variants[i] = SQelGlslSource();
    for (int i = 0; i < count; ++i) {
        const SQelShaderStage& stage = stages[i];
        // Stages without a usable shader add nothing to the key, and their variant stays empty.
        if (!stage.shader || !stage.shader->HasVariants() || !validSlot(stage.slot))
            continue;
        variants[i] = BuildGLSLSource(stage);
        if (variants[i].source.isEmpty())
            return CVxByteArray();
        // The comments are appended to a copy that serves only the key. The variant keeps the
        // plain source, and so do the shader caches, which lets programs that differ only in
        // bindings share a compiled shader.
        CVxByteArray keySource = variants[i].source;
        if (stage.slot == QelSlotVertex)
            keySource.append(vertexInputComment(vertexInputs));
        if (const CQelShaderDesc* desc = stage.shader->GetDescription())
            keySource.append(bindingComment(*desc));
        sources.emplace_back(stageCodeOf(stage.slot), keySource);
    }
    return QelProgramCacheKey(sources);
}

SQelOglProgram* CQelOglContext::FindProgram(const CVxByteArray& key)
{
    const auto found = m_programs.find(key);
    if (found == m_programs.end())
        return nullptr;
    // Each successful find must be paired with one ReleaseProgram.
    ++found->second->refCount;
    return found->second.get();
}

SQelOglProgram* CQelOglContext::CreateProgramRecord(const CVxByteArray& key)
{
    auto record = std::make_unique<SQelOglProgram>();
    record->key = key;
    SQelOglProgram* made = record.get();
    // Assigning replaces a record already stored under the key, so callers look for one with
    // FindProgram first. The record lives on the heap, and the returned pointer therefore stays
    // valid when the map rehashes.
    m_programs[key] = std::move(record);
    return made;
}

void CQelOglContext::ReleaseProgram(SQelOglProgram* program)
{
    if (!program)
        return;
    const auto found = m_programs.find(program->key);
    // The pointer is compared as well as the key, so a record that has been replaced under its key
    // cannot uncount its successor.
    if (found == m_programs.end() || found->second.get() != program)
        return;
    if (--program->refCount > 0)
        return;
    // A record whose GL program could not be made is dropped all the same.
    if (program->program != 0) {
        m_gl->glDeleteProgram(program->program);
        // The name may come back for another program, which must then be bound again.
        m_state.valid2 &= ~QelTrackedProgram;
    }
    // This destroys the record, so the caller's pointer is dead from here on.
    m_programs.erase(found);
}

int CQelOglContext::LoadProgramBinary(GLuint program, const CVxByteArray& key)
{
    // Without binary support the answer is the same as for a cache miss, and the caller compiles.
    if (!m_caps.HasB(QelOglProgramBinaries))
        return 1;
    return LoadQelOglProgramBinary(QelOglProgramCacheDir::Instance(), *this, key, program) ? 0 : 1;
}

void CQelOglContext::SaveProgramBinary(GLuint program, const CVxByteArray& key)
{
    if (m_caps.HasB(QelOglProgramBinaries))
        SaveQelOglProgramBinary(QelOglProgramCacheDir::Instance(), *this, key, program);
}

// Attaches the stage's shader object, compiling it only when its source is not yet in the cache
// for that slot. On false nothing was attached, and the program remains the caller's to delete.
bool CQelOglContext::CompileAndAttachShader(GLuint program, const SQelShaderStage& stage)
{
    if (!validSlot(stage.slot))
        return false;
    if (stage.slot == QelSlotCompute && !m_caps.HasA(QelOglCompute)) {
        CVxMessageLogger().error("Compute shader is not supported in this device!");
        return false;
    }
    const CVxByteArray source = BuildGLSLSource(stage).source;
    if (source.isEmpty())
        return false;
    std::unordered_map<CVxByteArray, GLuint>& cache = m_shaderCaches[stage.slot];
    if (const auto cached = cache.find(source); cached != cache.end()) {
        // GL lets one shader object be attached to several programs, so a hit needs no
        // compilation.
        m_gl->glAttachShader(program, cached->second);
        return true;
    }
    const GLuint shader = m_gl->glCreateShader(shaderTypeOf(stage.slot));
    const GLchar* text = source.constData();
    const GLint length = source.size();
    m_gl->glShaderSource(shader, 1, &text, &length);
    m_gl->glCompileShader(shader);
    GLint compiled = GL_FALSE;
    m_gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        const std::string log = infoLogOf([&](GLint* n) { m_gl->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, n); },
            [&](GLint n, GLsizei* written, char* out) { m_gl->glGetShaderInfoLog(shader, n, written, out); });
        CVxMessageLogger().warning("Failed to compile shader: %s\nSource was:\n%s", log.c_str(), source.constData());
        // Failed shaders are never cached, so the same source is compiled, and logged, again at
        // the next attempt.
        m_gl->glDeleteShader(shader);
        return false;
    }
    // With 128 shaders cached, the next new source empties the cache and becomes its only entry.
    // Programs already using the old shaders are unharmed, because GL keeps a deleted shader alive
    // while it is attached. The check follows the compilation, so a source that fails to compile
    // evicts nothing.
    if (cache.size() >= kMaxCachedShaders) {
        for (const auto& entry : cache)
            m_gl->glDeleteShader(entry.second);
        cache.clear();
    }
    cache.emplace(source, shader);
    m_gl->glAttachShader(program, shader);
    return true;
}

// Expects the shaders to be attached already. A failed program is logged but not deleted here.
bool CQelOglContext::LinkProgram(GLuint program)
{
    m_gl->glLinkProgram(program);
    GLint linked = GL_FALSE;
    m_gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return true;
    const std::string log = infoLogOf([&](GLint* n) { m_gl->glGetProgramiv(program, GL_INFO_LOG_LENGTH, n); },
        [&](GLint n, GLsizei* written, char* out) { m_gl->glGetProgramInfoLog(program, n, written, out); });
    CVxMessageLogger().warning("Failed to link shader program due to: %s", log.c_str());
    return false;
}

// Only warns and never fails the program. Varyings are paired by location, so output v_uv and
// input uv both at location 1 draw a warning, while an output that the fragment stage does not
// read is passed over.
void CQelOglContext::CheckVaryings(const CQelShaderDesc* vertex, const CQelShaderDesc* fragment)
{
    if (!vertex || !fragment || vertex->IsEmpty() || fragment->IsEmpty())
        return;
    for (const SQelShaderInOutVariable& output : vertex->GetOutputs()) {
        for (const SQelShaderInOutVariable& input : fragment->GetInputs()) {
            if (input.location != output.location)
                continue;
            if (input.name != output.name) {
                CVxMessageLogger().warning("Vertex shader output '%s' does not match fragment input '%s'. This should "
                                           "be avoided because it causes problems with older GLSL versions.",
                    output.name.constData(), input.name.constData());
            }
            break;
        }
    }
}

// Handles a block in one of two ways. Where the variant has real uniform blocks, the block index
// is tied to its binding point; otherwise each member is looked up as a plain uniform and recorded
// with its offset in the block, so that its value can be set from the buffer's data.
void CQelOglContext::BindUniformBlocks(const std::vector<SQelShaderUniformBlock>& blocks, SQelOglProgram& program,
    const SQelGlslSource& variant, std::unordered_set<GLint>& located, std::unordered_set<GLuint>& bound)
{
    for (const SQelShaderUniformBlock& block : blocks) {
        // GL also answers GL_INVALID_INDEX for a block the linker dropped. The member lookups
        // below then find no locations, and nothing is recorded.
        const GLuint index = variant.uniformBlocks
            ? m_gl->glGetUniformBlockIndex(program.program, block.blockName.constData())
            : GL_INVALID_INDEX;
        if (index != GL_INVALID_INDEX) {
            // A block that both stages declare is bound once.
            if (bound.insert(index).second) {
                m_gl->glUniformBlockBinding(program.program, index, GLuint(block.binding));
                program.blockBindings.push_back({ index, block.binding });
            }
            continue;
        }
        // For instance name ubuf and member mvp the uniform is called ubuf_mvp or ubuf.mvp,
        // depending on the variant.
        CVxByteArray prefix = block.instanceName;
        prefix.append(variant.underscoreMembers ? '_' : '.');
        for (const SQelShaderBlockVariable& member : block.members) {
            if (member.type != QelTypeStruct) {
                RegisterUniform(program, prefix, member, 0, block.binding, located);
                continue;
            }
            if (member.arrayDims.size() > 1) {
                CVxMessageLogger().warning("Array of struct '%s' has more than one dimension which is not supported!",
                    member.name.constData());
                continue;
            }
            // A struct that is not an array counts as one element and gets no index in its name.
            const int elements = member.arrayDims.empty() ? 1 : member.arrayDims[0];
            for (int i = 0; i < elements; ++i) {
                CVxByteArray fieldPrefix = prefix;
                fieldPrefix.append(member.name);
                if (!member.arrayDims.empty())
                    fieldPrefix.append('[').append(CVxByteArray::number(i)).append(']');
                fieldPrefix.append('.');
                // member.size covers the whole array. With offset 16, size 96 and 3 elements the
                // stride is 32, so the elements start at 16, 48 and 80, and the second one's
                // fields are looked up under a name like ubuf.lights[1].color.
                const std::int32_t elementOffset = member.offset + (elements > 1 ? i * (member.size / elements) : 0);
                for (const SQelShaderBlockVariable& field : member.structMembers)
                    RegisterUniform(program, fieldPrefix, field, elementOffset, block.binding, located);
            }
        }
    }
}

void CQelOglContext::RegisterUniform(SQelOglProgram& program, const CVxByteArray& prefix,
    const SQelShaderBlockVariable& member, std::int32_t baseOffset, std::int32_t blockBinding,
    std::unordered_set<GLint>& located)
{
    if (member.type == QelTypeStruct) {
        CVxMessageLogger().warning(
            "Right now nested structs are not supported. '%s' was ignored.", member.name.constData());
        return;
    }
    CVxByteArray name = prefix;
    name.append(member.name);
    const GLint location = m_gl->glGetUniformLocation(program.program, name.constData());
    // A negative location means that the linked program does not use the uniform. The located set
    // is shared between stages, so a member declared in both is recorded once.
    if (location < 0 || !located.insert(location).second)
        return;
    if (member.arrayDims.size() > 1) {
        CVxMessageLogger().warning(
            "Array '%s' has more than one dimension. This is not supported.", member.name.constData());
        return;
    }
    // 0 marks a plain member, which keeps it distinct from an array of one element. The offset
    // stored below is absolute in the block: a field at 12 in a struct element at 48 is recorded
    // at 60.
    const std::int32_t arrayCount = member.arrayDims.empty() ? 0 : member.arrayDims[0];
    program.memberUniforms.push_back(
        { member.type, location, blockBinding, baseOffset + member.offset, member.size, arrayCount });
}

// Records location and binding pairs without setting a uniform. Samplers that the linker removed
// have no location and are left out.
void CQelOglContext::LocateSamplers(SQelOglProgram& program, const std::vector<SQelShaderInOutVariable>& samplers)
{
    for (const SQelShaderInOutVariable& sampler : samplers) {
        const GLint location = m_gl->glGetUniformLocation(program.program, sampler.name.constData());
        if (location >= 0)
            program.samplerLocations.push_back({ location, sampler.binding });
    }
}

// Needs the GL context current, as the destructor ensures before calling it. Linked programs go on
// working, since GL puts off deleting a shader until no program has it attached; the next
// compilation simply fills the caches again.
void CQelOglContext::ReleaseCachedShaders()
{
    for (auto& cache : m_shaderCaches) {
        for (const auto& entry : cache)
            m_gl->glDeleteShader(entry.second);
        cache.clear();
    }
}
