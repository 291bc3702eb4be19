// Reads arbitrary bytes as the side files and layer texts of a small 3D model: four parts split at
// zero bytes become its companion file, its bone-physics file and its "reflectivity" and
// "animationWrapMode" texts. The model imports with them and runs its spring chains for a few
// frames: no crash, no read out of bounds, no endless chain.
#include "CVx3DModelScene.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "SVx3DModelPhysicsState.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string g_sideFilesFolder;

// Three objects make three nodes below the root, for chains to name.
const char kSideFilesModel[] = "o Hair\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                               "o Tip\nv 0 2 0\nv 1 2 0\nv 0 3 0\nf 4 5 6\n"
                               "o Root\nv 0 0 1\nv 1 0 1\nv 0 1 1\nf 7 8 9\n";

void sideFilesWrite(const std::string& name, const std::string& contents)
{
    CVxFile file(CVxString::fromUtf8((g_sideFilesFolder + "/" + name).c_str()));
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
        || file.write(contents.data(), std::int64_t(contents.size())) != std::int64_t(contents.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken side file logs
    std::string pattern = std::filesystem::temp_directory_path().string() + "/fuzz-model-side-files-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    g_sideFilesFolder = pattern;
    sideFilesWrite("model.obj", kSideFilesModel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> parts(4);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part < 3)
            ++part;
        else
            parts[part] += char(data[i]);
    }
    sideFilesWrite("model.obj.json", parts[0]);
    sideFilesWrite("model.obj.physics.json", parts[1]);
    const CVxString texts[2] = { CVxString::fromUtf8(parts[2].c_str(), int(parts[2].size())),
        CVxString::fromUtf8(parts[3].c_str(), int(parts[3].size())) };
    CVx3DModelScene scene(CVxString::fromUtf8((g_sideFilesFolder + "/model.obj").c_str()), texts, nullptr, 0);
    if (!scene.scene())
        std::abort(); // the model itself is well formed
    SVx3DModelPhysicsState physics;
    for (const double layerTime : { 0.0, 40.0, 100.0, 90.0, 2000.0 }) {
        scene.update(nullptr, CVxMatrix4x4(), SVx3DModelAnimationSelection(), layerTime, &physics, nullptr, nullptr,
            nullptr, nullptr, nullptr);
    }
    return 0;
}
