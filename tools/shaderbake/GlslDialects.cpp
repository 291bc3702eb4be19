#include "GlslDialects.h"

#include <spirv_cross/spirv_glsl.hpp>

#include <algorithm>

namespace {

struct SDialect {
    std::int32_t version;
    bool es;
};

const SDialect kGraphicsDialects[] = { { 100, true }, { 120, false }, { 150, false }, { 300, true } };
const SDialect kComputeDialects[] = { { 310, true }, { 430, false } };

bool hasUniformBlocks(const SDialect& dialect)
{
    return dialect.es ? dialect.version >= 300 : dialect.version >= 140;
}

bool holdsArray(const SQelShaderUniformBlock& block)
{
    return std::any_of(block.members.begin(), block.members.end(),
        [](const SQelShaderBlockVariable& member) { return !member.arrayDims.empty(); });
}

std::string dialectName(const SDialect& dialect)
{
    return "GLSL " + std::to_string(dialect.version) + (dialect.es ? " es" : "");
}

SShaderVariant emit(
    const std::vector<std::uint32_t>& spirv, EShaderStage stage, const SDialect& dialect, bool realBlocks)
{
    spirv_cross::CompilerGLSL compiler(spirv);
    spirv_cross::CompilerGLSL::Options options = compiler.get_common_options();
    options.version = std::uint32_t(dialect.version);
    options.es = dialect.es;
    // Binding qualifiers behind an optional extension would break contexts without it; the back end
    // binds by name instead.
    options.enable_420pack_extension = false;
    options.emit_uniform_buffer_as_plain_uniforms = !realBlocks;
    options.vertex.fixup_clipspace = false;
    // GLSL ES 1.00 fragment shaders need not support highp; later ES versions must.
    const bool mediumFragments = dialect.es && dialect.version < 300 && stage == EShaderStage::Fragment;
    options.fragment.default_float_precision
        = mediumFragments ? spirv_cross::CompilerGLSL::Options::Mediump : spirv_cross::CompilerGLSL::Options::Highp;
    options.fragment.default_int_precision
        = mediumFragments ? spirv_cross::CompilerGLSL::Options::Mediump : spirv_cross::CompilerGLSL::Options::Highp;
    compiler.set_common_options(options);

    SShaderVariant variant;
    variant.version = dialect.version;
    variant.keyFlags = dialect.es ? 1 : 0;
    variant.source = compiler.compile();
    variant.flags = realBlocks ? 1 : 0;
    return variant;
}

} // namespace

bool WantsComputeDialects(const std::string& source, EShaderStage stage)
{
    static const char kVersion430[] = "#version 430";
    return stage == EShaderStage::Compute || source.compare(0, sizeof(kVersion430) - 1, kVersion430) == 0;
}

std::vector<SShaderVariant> EmitGlslDialects(const std::vector<std::uint32_t>& spirv, EShaderStage stage,
    bool computeDialects, const SShaderInterface& interface, std::vector<std::string>* skipped)
{
    // Arrays in plain uniforms take one uniform location per element, which long arrays exhaust;
    // where the dialect has uniform blocks, such stages keep them as real std140 blocks.
    const bool arrays = std::any_of(interface.uniformBlocks.begin(), interface.uniformBlocks.end(), holdsArray);
    std::vector<SShaderVariant> variants;
    const SDialect* first = computeDialects ? std::begin(kComputeDialects) : std::begin(kGraphicsDialects);
    const SDialect* last = computeDialects ? std::end(kComputeDialects) : std::end(kGraphicsDialects);
    // Devices of the dialects without uniform blocks need not read textures in a vertex stage.
    const bool vertexTextures = stage == EShaderStage::Vertex && !interface.samplers.empty();
    for (const SDialect* dialect = first; dialect != last; ++dialect) {
        if (vertexTextures && !hasUniformBlocks(*dialect)) {
            skipped->push_back(dialectName(*dialect) + ": no texture reads in a vertex stage");
            continue;
        }
        try {
            variants.push_back(emit(spirv, stage, *dialect, arrays && hasUniformBlocks(*dialect)));
        } catch (const spirv_cross::CompilerError& error) {
            skipped->push_back(dialectName(*dialect) + ": " + error.what());
            continue;
        }
        ValidateGlsl(variants.back().source, stage, dialectName(*dialect));
    }
    return variants;
}
