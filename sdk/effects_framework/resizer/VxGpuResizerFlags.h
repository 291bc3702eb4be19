#pragma once

#include <cstdint>

// What callers of "gpu_resizer" pass: its render flags and its parameter ids.
enum EVxGpuResizerFlag : std::int32_t {
    // Fit the picture into the output by display aspect; without it the picture is placed pixel for
    // pixel in display coordinates.
    VxGpuResizerFitMode = 0x1,
    // Build mipmaps of the input before drawing when the geometries differ.
    VxGpuResizerBuildMipmaps = 0x2,
    // The fill rule of fit mode: none fits inside, VxGpuResizerFillByAmount fills by the fill amount
    // with pan, VxGpuResizerStretch (or both bits) stretches to the output in both axes.
    VxGpuResizerFillByAmount = 0x100,
    VxGpuResizerStretch = 0x200,
    VxGpuResizerFillRuleMask = 0x300,
};

enum EVxGpuResizerParam : std::int32_t {
    // Scale of the picture in pixel-exact placement.
    VxGpuResizerScaleParam = 100,
    // Pan along the overflowing axis in fill mode, -1 to 1.
    VxGpuResizerFillOffsetParam = 200,
    // 0 fits the picture inside, 1 fills the output.
    VxGpuResizerFillAmountParam = 300,
    // Straight RGBA under the picture.
    VxGpuResizerBackgroundParam = 400,
    VxGpuResizerOpacityParam = 500,
    // Mirror horizontally.
    VxGpuResizerMirrorParam = 600,
};
