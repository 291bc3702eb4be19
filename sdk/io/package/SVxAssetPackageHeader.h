#pragma once

#include <cstdint>

// The header of an asset package container as the caller gives it; each field is written as a
// 32-bit little-endian value, in this order. Plain value.
struct SVxAssetPackageHeader {
    // The bytes "VXAP" read as a little-endian number.
    static constexpr std::uint32_t kMagic = 0x50415856;

    std::uint32_t magic = kMagic;
    // 1 (or 0): the zip follows unchanged; 2 and above: a segment table and a partly substituted zip.
    std::uint32_t version = 2;
    // The written header is padded with spaces up to this length when it is above 16.
    std::uint32_t headerLength = 16;
    // 13 template, 22 project.
    std::uint32_t packageType = 0;
};
