#pragma once

#include "CBenchFolder.h"

#include <string>
#include <vector>

// The 100 generated clips that the import rows read (a second of 320 by 180 video each, every
// other one with sound), made once in a folder of their own and kept to the end of the run.
class CBenchClipFolder {
public:
    static constexpr int kClips = 100;
    static CBenchClipFolder& instance();

    CBenchFolder folder { "clips" };
    std::vector<std::string> files;
    // False when a clip could not be made.
    bool ready = true;

private:
    CBenchClipFolder();
};
