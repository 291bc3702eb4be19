#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "SVxColor.h"
#include "VxStringHash.h"

#include <cstdint>
#include <unordered_map>

// The recolouring of a 3D scene's model textures, by the prefix of a texture's file name. Steps
// between keyframes.
class CVxStoryboard3DTextureInfo final : public CVxFxArbitraryData {
public:
    enum EMode : std::int32_t { FillColour = 0, AddColourOffset = 1 };
    using Colours = std::unordered_map<CVxString, SVxColor>;

    // AddColourOffset adds the colour to the texture; any other value fills with it.
    std::int32_t mode() const { return m_mode; }
    void setMode(std::int32_t mode) { m_mode = mode; }
    Colours& colours() { return m_colours; }
    const Colours& colours() const { return m_colours; }

private:
    std::int32_t m_mode = FillColour;
    Colours m_colours;
};
