#pragma once

#include "SCpuImage.h"

#include <string>

// Saves the picture as "<suite>.<test>-<step>.png" under the build folder's screenshots/, drawn over
// a grey checkerboard so that what is transparent shows as such, and prints the file's path, so that
// a reviewer sees what a user would. Answers the path, or the empty string when the picture could not
// be saved (the test fails then).
std::string VxSaveTestPicture(const SCpuImage& picture, const std::string& step);
