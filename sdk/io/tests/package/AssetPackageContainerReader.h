#pragma once

#include "CVxAssetPackageSegmenter_p.h"

#include <cstdint>
#include <string>
#include <vector>

// The package reader's side of an asset package container, for the tests: takes a container's bytes
// apart and rebuilds the zip inside.
struct SAssetPackageContents {
    bool valid = false;
    std::uint32_t magic = 0, version = 0, headerLength = 0, packageType = 0;
    std::string headerPadding;
    std::uint32_t tableLength = 0;
    std::vector<SVxAssetPackageSegment> segments;
    std::string zip;
};

SAssetPackageContents readAssetPackageContainer(const std::string& container);
