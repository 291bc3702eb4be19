#pragma once

#include <string>

// The text of a custom avatar part file whose one layer has the id.
inline std::string customAvatarPartText(const char* layerId)
{
    return std::string(R"(<storyboard3d><objectTable><layer id=")") + layerId
        + R"(" geometryType="model"/></objectTable></storyboard3d>)";
}
