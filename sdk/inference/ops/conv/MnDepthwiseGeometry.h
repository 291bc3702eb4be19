#pragma once

class CMnTensor;
namespace MnNet {
struct Convolution2DCommon;
}

// The geometry of a depthwise convolution over NC4HW4 planes, taken at resize: the window and the
// output rectangle [left, right) x [top, bottom) whose windows lie wholly inside the input, so that
// only the border around it needs its taps clipped.
struct SDepthwiseGeometry {
    int inW = 0;
    int inH = 0;
    int outW = 0;
    int outH = 0;
    int kernelX = 1;
    int kernelY = 1;
    int strideX = 1;
    int strideY = 1;
    int dilateX = 1;
    int dilateY = 1;
    int padX = 0;
    int padY = 0;
    int groups = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

SDepthwiseGeometry depthwiseGeometry(
    const MnNet::Convolution2DCommon& common, int padX, int padY, const CMnTensor& input, const CMnTensor& output);

// The kernel taps [first, end) along one axis whose source, start + tap * dilate, lies in
// [0, extent); empty, with first at most the kernel, when none does.
struct STapRange {
    int first;
    int end;
};
STapRange insideTaps(int start, int dilate, int kernel, int extent);

// Calls unit(x, y) for every output position outside the interior rectangle: the top rows, the
// bottom rows, then the left and right columns of the rows between.
template <typename Unit> void forEachBorderUnit(const SDepthwiseGeometry& g, Unit&& unit)
{
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < g.outW; ++x)
                unit(x, y);
    };
    const bool hasInterior = g.left < g.right && g.top < g.bottom;
    if (!hasInterior) {
        rows(0, g.outH);
        return;
    }
    rows(0, g.top);
    rows(g.bottom, g.outH);
    for (int y = g.top; y < g.bottom; ++y) {
        for (int x = 0; x < g.left; ++x)
            unit(x, y);
        for (int x = g.right; x < g.outW; ++x)
            unit(x, y);
    }
}
