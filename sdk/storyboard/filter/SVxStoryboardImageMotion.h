#pragma once

#include <cstdint>

// The pan-and-zoom of a track whose source is an external image, made by the storyboard renderer
// from the track's region of interest. Regions are left, top, right, bottom in -1..1 of the source.
// Plain value.
struct SVxStoryboardImageMotion {
    enum EMode : std::uint32_t { ZoomIn = 0, ZoomOut = 1, RegionMotion = 2 };

    bool enabled = false;
    std::uint32_t mode = ZoomIn; // 2 and above move between the regions
    float startRegion[4] = { -1, 1, 1, -1 };
    float endRegion[4] = { -1, 1, 1, -1 };
    float width = 0; // scene units
    float height = 0; // scene units
    float duration = 0; // the unit of the chain's time
    std::int32_t rotation = 0; // the image's display rotation code
    float pixelsPerUnit = 1;
};
