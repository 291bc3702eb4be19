// shaderbake: compiles GLSL stages (".vert", ".frag" or ".comp", written for OpenGL 4.5) into shader
// collections with their dialects and the descriptions of their interfaces, one "<file name>.zvc"
// per stage in the output folder. One run bakes many stages because setting glslang up for a
// language version costs several times what compiling a stage does, once per process.
#include "GlslCompiler.h"
#include "GlslDialects.h"
#include "GlslIncludes.h"
#include "ShaderCollectionWriter.h"
#include "ShaderReflection.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kUsage[]
    = "usage: shaderbake --output-folder <folder> [--include <folder>]... <source.vert|.frag|.comp>...\n";

std::optional<std::string> tryReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string readFile(const std::string& path)
{
    std::optional<std::string> contents = tryReadFile(path);
    if (!contents)
        throw std::runtime_error("cannot read " + path);
    return std::move(*contents);
}

// Written beside the output and renamed over it, so that a failed run leaves no partial output.
void writeFile(const std::string& path, const std::string& contents)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), std::streamsize(contents.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot replace " + path);
    }
}

// Includes come from the source's own folder first, then from the given folders in order.
std::string bake(const std::string& sourcePath, const std::vector<std::string>& includeFolders)
{
    EShaderStage stage;
    if (!ShaderStageOfFileName(sourcePath, &stage))
        throw std::runtime_error(sourcePath + ": the name must end with .vert, .frag or .comp");
    const std::size_t slash = sourcePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : sourcePath.substr(0, slash);
    std::vector<std::string> folders { folder };
    folders.insert(folders.end(), includeFolders.begin(), includeFolders.end());
    const std::string text = ExpandGlslIncludes(readFile(sourcePath), folders, tryReadFile);
    const std::vector<std::uint32_t> spirv = CompileGlslToSpirv(text, stage, sourcePath);
    SShaderCollection collection;
    collection.stage = ShaderStageCode(stage);
    collection.interface = ReflectShaderInterface(spirv);
    std::vector<std::string> skipped;
    collection.variants
        = EmitGlslDialects(spirv, stage, WantsComputeDialects(text, stage), collection.interface, &skipped);
    for (const std::string& dialect : skipped)
        std::fprintf(stderr, "shaderbake: %s: left out %s\n", sourcePath.c_str(), dialect.c_str());
    if (collection.variants.empty())
        throw std::runtime_error("no dialect can express the stage");
    return CompressShaderPayload(EncodeShaderCollection(collection));
}

} // namespace

int main(int argc, char** argv)
{
    // --output-folder <folder>, pairs of --include <folder>, the sources.
    if (argc < 4 || std::string(argv[1]) != "--output-folder") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string outputFolder = argv[2];
    std::vector<std::string> includeFolders;
    int next = 3;
    for (; next < argc && std::string(argv[next]) == "--include"; next += 2) {
        if (next + 1 == argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        includeFolders.emplace_back(argv[next + 1]);
    }
    if (next == argc) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const CGlslangProcess glslang;
    for (; next < argc; ++next) {
        const std::string source = argv[next];
        const std::string name = source.substr(source.find_last_of('/') + 1);
        try {
            writeFile(outputFolder + "/" + name + ".zvc", bake(source, includeFolders));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "shaderbake: %s: %s\n", source.c_str(), error.what());
            return 1;
        }
    }
    return 0;
}
