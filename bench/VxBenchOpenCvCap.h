#pragma once

#include <benchmark/benchmark.h>
#include <opencv2/core/utility.hpp>

// OpenCV turns each of its instruction sets off by name and implies nothing: its DNN kernels dispatch
// on AVX, AVX2 and AVX512-SKX, so OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F still leaves it the
// 512-bit kernels of AVX512-SKX beside our SSE4.1 ones. Held to SSE4.1 it needs
// OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F,AVX512-SKX; a peer row run without that says so with
// beyond_sse41 = 1, and its ratio is not like for like.
inline void benchReportOpenCvCap(benchmark::State& state)
{
    const bool beyond = cv::checkHardwareSupport(CV_CPU_AVX) || cv::checkHardwareSupport(CV_CPU_AVX2)
        || cv::checkHardwareSupport(CV_CPU_FMA3) || cv::checkHardwareSupport(CV_CPU_AVX512_SKX);
    state.counters["beyond_sse41"] = beyond ? 1 : 0;
}
