/*
 * Writes one file per model type, stopping at the first failure with earlier files left in place.
 */
#include "FaceModelFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

// face_models <folder>: writes the nine built-in point-distribution templates into <folder>.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: face_models <folder>\n");
        return 2;
    }
    for (int type = 0; type <= 8; ++type) {
        const std::string path = std::string(argv[1]) + "/" + FaceModelFiles::builtinFileName(type);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << FaceModelFiles::modelFile(FaceModelFiles::builtinTemplate(type));
        // Flushing before the test brings out errors still held in the buffer; a failed open is
        // caught here too.
        if (!out.flush()) {
            std::fprintf(stderr, "face_models: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
