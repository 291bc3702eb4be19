#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class EShaderStage { Vertex, Fragment, Compute };

// The stage a source file holds by its ending: ".vert", ".frag" or ".comp". False for others.
bool ShaderStageOfFileName(const std::string& fileName, EShaderStage* stage);
// The stage code a collection stores: 0 vertex, 4 fragment, 5 compute.
std::int16_t ShaderStageCode(EShaderStage stage);

// Compiles GLSL for OpenGL (as its version line says) into SPIR-V with the names kept, giving
// bindings and locations to what the source leaves open. Throws std::runtime_error with the
// compiler's log on failure.
std::vector<std::uint32_t> CompileGlslToSpirv(
    const std::string& source, EShaderStage stage, const std::string& fileName);

// Checks that a generated dialect source compiles; throws std::runtime_error with the log if not.
void ValidateGlsl(const std::string& source, EShaderStage stage, const std::string& what);

// Sets glslang up for the process and tears it down again.
class CGlslangProcess {
public:
    CGlslangProcess();
    ~CGlslangProcess();
    CGlslangProcess(const CGlslangProcess&) = delete;
    CGlslangProcess& operator=(const CGlslangProcess&) = delete;
};
