#include "TNRatioTable.h"

#include <cmath>

namespace {

// Two shapes match when their width-to-height values differ by less than this.
constexpr float kRatioTolerance = 0.01f;

} // namespace

const std::array<STNAspectRatio, 9>& aspectRatios()
{
    static const std::array<STNAspectRatio, 9> ratios { {
        { 1, "16v9", 16.0 / 9.0, QSize(1280, 720) },
        { 2, "4v3", 4.0 / 3.0, QSize(960, 720) },
        { 3, "1v1", 1.0, QSize(720, 720) },
        { 4, "3v4", 0.75, QSize(720, 960) },
        { 5, "9v16", 0.5625, QSize(720, 1280) },
        { 7, "9v21", 9.0 / 21.0, QSize(720, 1680) },
        { 6, "21v9", 21.0 / 9.0, QSize(1680, 720) },
        { 8, "18v9", 2.0, QSize(1440, 720) },
        { 9, "9v18", 0.5, QSize(720, 1440) },
    } };
    return ratios;
}

const STNAspectRatio* aspectRatioOfCode(int code)
{
    for (const STNAspectRatio& ratio : aspectRatios()) {
        if (ratio.code == code)
            return &ratio;
    }
    return nullptr;
}

const STNAspectRatio* aspectRatioOfValue(float value)
{
    for (const STNAspectRatio& ratio : aspectRatios()) {
        if (std::fabs(value - float(ratio.value)) < kRatioTolerance)
            return &ratio;
    }
    return nullptr;
}
