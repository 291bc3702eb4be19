/*
 * Turns GLSL text into SPIR-V through glslang and parses generated GLSL to check it, throwing the
 * library's log when either fails. Both paths start by mapping the project's stage to glslang's,
 * and the compile path then parses, links, assigns bindings and locations and generates the words.
 * glslang needs its process set-up first, so a CGlslangProcess has to be alive around these calls.
 */
#include "GlslCompiler.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <stdexcept>

namespace {

EShLanguage languageOf(EShaderStage stage)
{
    switch (stage) {
    case EShaderStage::Vertex:
        return EShLangVertex;
    case EShaderStage::Fragment:
        return EShLangFragment;
    case EShaderStage::Compute:
        return EShLangCompute;
    }
    return EShLangVertex;
}

// The size test comes first because the subtraction is unsigned: "a.b" against ".frag" would wrap
// from 3 - 5 to a huge position.
bool endsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Writes *stage only on a match, so the caller's value survives a false result. The comparison is
// case-sensitive.
bool ShaderStageOfFileName(const std::string& fileName, EShaderStage* stage)
{
    const struct {
        const char* ending;
        EShaderStage stage;
    } endings[] = { { ".vert", EShaderStage::Vertex }, { ".frag", EShaderStage::Fragment },
        { ".comp", EShaderStage::Compute } };
    for (const auto& entry : endings) {
        if (endsWith(fileName, entry.ending)) {
            *stage = entry.stage;
            return true;
        }
    }
    return false;
}

std::int16_t ShaderStageCode(EShaderStage stage)
{
    switch (stage) {
    case EShaderStage::Vertex:
        return 0;
    case EShaderStage::Fragment:
        return 4;
    case EShaderStage::Compute:
        return 5;
    }
    return 0;
}

std::vector<std::uint32_t> CompileGlslToSpirv(
    const std::string& source, EShaderStage stage, const std::string& fileName)
{
    const EShLanguage language = languageOf(stage);
    glslang::TShader shader(language);
    const char* text = source.c_str();
    const char* name = fileName.c_str();
    // Null lengths mean zero-terminated text. The name is what log messages show as the place of
    // an error.
    shader.setStringsWithLengthsAndNames(&text, nullptr, &name, 1);
    shader.setEnvInput(glslang::EShSourceGlsl, language, glslang::EShClientOpenGL, 100);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // These two only mark the shader; the numbers are given out in mapIO, after linking.
    shader.setAutoMapBindings(true);
    shader.setAutoMapLocations(true);
    if (!shader.parse(GetDefaultResources(), 450, false, EShMsgDefault))
        throw std::runtime_error(shader.getInfoLog());
    // The program keeps a pointer to the shader, so the shader is declared first and destroyed
    // last.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(EShMsgDefault) || !program.mapIO())
        throw std::runtime_error(program.getInfoLog());
    std::vector<std::uint32_t> spirv;
    glslang::SpvOptions options;
    options.generateDebugInfo = false; // names are kept anyway; debug info would only add source lines
    glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &options);
    return spirv;
}

// Parses without linking and without a SPIR-V target, so the rules applied are those of plain
// GLSL.
void ValidateGlsl(const std::string& source, EShaderStage stage, const std::string& what)
{
    glslang::TShader shader(languageOf(stage));
    const char* text = source.c_str();
    shader.setStrings(&text, 1);
    // The version line of the source decides the dialect; 100 is only the default without one.
    if (!shader.parse(GetDefaultResources(), 100, false, EShMsgDefault))
        throw std::runtime_error(what + " does not compile:\n" + shader.getInfoLog() + "\n" + source);
}

CGlslangProcess::CGlslangProcess()
{
    glslang::InitializeProcess();
}

CGlslangProcess::~CGlslangProcess()
{
    glslang::FinalizeProcess();
}
