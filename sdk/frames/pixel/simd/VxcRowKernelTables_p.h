#pragma once

// The table of row functions of one vector type V, for the file that builds V's form.

#include "VxcRearrangeSimd_p.h"
#include "VxcRgbToYuvSimd_p.h"
#include "VxcScaleSimd_p.h"
#include "VxcTurnSimd_p.h"
#include "VxcYuvToRgbSimd_p.h"

namespace {

template <class V> struct SVxcRowKernelTables {
    static constexpr SVxcYuvToRgbRows yuvToRgb = { yuvToRgbaRows<V>, yuvToRgb24Rows<V> };
    static constexpr SVxcRgbToYuvRows rgbToYuv = { rgbToYuvRows<V> };
    static constexpr SVxcRearrangeRows rearrange
        = { interleaveRow<V>, deinterleaveRow<V>, swapPairsRow<V>, packed422LumaRow<V>, packed422ToPlanarRow<V>,
              packed422ToInterleavedRow<V>, reorderRow<V>, dropFourthByteRow<V>, grayToVideoLumaRow<V> };
    static constexpr SVxcScaleRows scale = { horizontalRow<V>, verticalRow<V>, halveRow };
    static constexpr SVxcTurnRows turn = { mirrorRow<V>, transposePlane };
    static constexpr SVxcRowKernels all = { &yuvToRgb, &rgbToYuv, &rearrange, &scale, &turn };
};

} // namespace
