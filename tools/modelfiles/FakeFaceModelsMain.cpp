// fake_face_models <folder>: writes the built-in fake-face models below the folder, at their
// resource paths.
#include "Model3DFakeFaces.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake_face_models <folder>\n");
        return 2;
    }
    for (int model = 0; model < Model3DFakeFaces::kModelCount; ++model) {
        const std::filesystem::path path = std::filesystem::path(argv[1]) / Model3DFakeFaces::ResourcePath(model);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << Model3DFbx::Text(Model3DFakeFaces::Scene(model));
        if (!out.flush()) {
            std::fprintf(stderr, "fake_face_models: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
