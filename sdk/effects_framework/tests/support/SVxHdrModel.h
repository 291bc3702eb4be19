/*
 * Recomputes on the CPU, one pixel at a time, the colours that HDR shaders should give, and
 * supplies HDR10+ records to feed them. hdr picks its curve by transfer, while hdrPlus always
 * decodes PQ and can scale by a tone curve table. Both bring light into units of the display's
 * brightness, optionally compress it, and finish in display709. The fields act as the shader's
 * uniforms and must be set before a call; lut is needed once plusType is not 0.
 */
#pragma once

// A CPU model of the HDR shaders' arithmetic, for the tests of the programs that use it.
#include "VxHdr10PlusToneCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

// What the HDR shaders compute, in double precision.
struct SHdrModel {
    // 1 selects PQ and 2 HLG in hdr; with other values hdr returns its input unchanged. hdrPlus
    // does not look at it.
    int transfer = 0;
    float mastering = 1000;
    float display = 100;
    float systemGamma = 1.2f;
    bool tonemap = false;
    int plusType = 0;
    float normalize = 1;
    // Borrowed, and read only by lookUp, so it must outlive the calls.
    const SVxToneCurve* lut = nullptr;

    // PQ signal to linear light, where 1.0 stands for 10000 nits. The inner max keeps the dark end
    // at 0, as pow of a negative base would be NaN.
    static double pq(double x)
    {
        const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
        const double p = std::pow(std::clamp(x, 0.0, 1.0), 1.0 / m2);
        return std::pow(std::max(p - c1, 0.0) / std::max(c2 - c3 * p, 1e-11), 1.0 / m1);
    }
    // HLG signal to scene light. Both branches give 1/12 at 0.5, and a signal of 1 gives about 1.
    static double hlg(double x)
    {
        return x <= 0.5 ? x * x / 3.0 : (std::exp((x - 0.5599107) / 0.17883277) + 0.28466892) / 12.0;
    }
    // Filmic curve shifted so that 0 maps to about 0. Callers divide by hable(peak), which sends
    // the peak to 1.
    static double hable(double x)
    {
        return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667;
    }
    double lookUp(double s) const
    {
        // Takes the nearest lower entry without interpolation. With a width of 256, 0.5 reads
        // entry 128, and 1.0 would read 256 and is held at 255.
        const int index = std::min(int(s * lut->width), lut->width - 1);
        float value = 0;
        std::memcpy(&value, lut->data.constData() + index * 4, 4);
        return value;
    }
    std::array<double, 3> display709(std::array<double, 3> rgb, bool lift) const
    {
        // Linear BT.2020 to BT.709 primaries. Each row sums to about 1, so greys stay grey.
        const double m[3][3]
            = { { 1.6605, -0.5876, -0.0728 }, { -0.1246, 1.1329, -0.0083 }, { -0.0182, -0.1006, 1.1187 } };
        std::array<double, 3> out {};
        for (int row = 0; row < 3; ++row) {
            const double v = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
            // Colours outside BT.709 come out negative and are cut to 0 before the power. Values
            // above 1 are left as they are.
            out[std::size_t(row)] = v < 0 ? 0 : std::pow(v, 1 / 2.4);
        }
        if (!lift)
            return out;
        // Splits the colour into luma and two colour differences, raises the differences by a
        // quarter and converts back, which adds saturation and keeps greys.
        const double y = 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
        const double u = (-0.09991 * out[0] - 0.33609 * out[1] + 0.436 * out[2]) * 1.25;
        const double v = (0.615 * out[0] - 0.55861 * out[1] - 0.05639 * out[2]) * 1.25;
        return { y + 1.28033 * v, y - 0.21482 * u - 0.38059 * v, y + 2.12798 * u };
    }
    std::array<double, 3> hdr(std::array<double, 3> rgb) const
    {
        double peak = 0;
        if (transfer == 2) {
            for (double& c : rgb)
                c = hlg(c);
            // Luma must be taken before the loop scales the channels, so that all three get the
            // same factor. White at display 100 gives 1 * 1000 / 100 = 10, which equals the peak.
            const double luma = 0.2627 * rgb[0] + 0.678 * rgb[1] + 0.0593 * rgb[2];
            for (double& c : rgb)
                c *= std::pow(luma, systemGamma - 1.0) * 1000.0 / display;
            peak = 10;
        } else if (transfer == 1) {
            for (double& c : rgb)
                c = std::max(pq(c) * 10000.0, 0.0) / display;
            peak = mastering / 100.0;
        } else {
            return rgb;
        }
        if (tonemap) {
            for (double& c : rgb)
                c = hable(c) / hable(peak);
        }
        return display709(rgb, tonemap);
    }
    std::array<double, 3> hdrPlus(std::array<double, 3> rgb) const
    {
        for (double& c : rgb)
            c = pq(c);
        if (plusType != 0) {
            double brightest = 0;
            // The brightest channel, relative to normalize and capped at 1, chooses the curve
            // entry. One common scale then preserves the channel ratios until the cap at 1
            // applies. Black skips this, which avoids dividing by 0.
            for (const double c : rgb)
                brightest = std::max(brightest, std::min(c / normalize, 1.0));
            if (brightest > 0) {
                const double scale = lookUp(brightest) / brightest;
                for (double& c : rgb)
                    c = std::min(c * scale, 1.0);
            }
        }
        // With normalize 1, mastering 1000 and display 100, a full signal becomes 10000 / 100 *
        // 1000 / 10000 = 10, the same as the peak below.
        for (double& c : rgb)
            c = std::max(c, 0.0) * 10000.0 / display * 1000.0 / std::max(normalize * 10000.0, double(mastering));
        const double peak = mastering / display;
        // With a tone curve already applied, a plain division by the peak is enough; otherwise
        // hable compresses. Only the hable path gets the saturation lift.
        for (double& c : rgb)
            c = !tonemap ? c : plusType == 0 ? hable(c) / hable(peak) : c / peak;
        return display709(rgb, tonemap && plusType == 0);
    }
};

// An HDR10+ record whose first window tone-maps through a knee and three anchors.
inline AVDynamicHDRPlus ToneMappedHdrPlusRecord()
{
    AVDynamicHDRPlus record {};
    record.num_windows = 1;
    record.targeted_system_display_maximum_luminance = { 400, 1 };
    AVHDRPlusColorTransformParams& window = record.params[0];
    // The three maxima are 0.4, 0.6 and 0.2 as fractions.
    window.maxscl[0] = { 40000, 100000 };
    window.maxscl[1] = { 60000, 100000 };
    window.maxscl[2] = { 20000, 100000 };
    window.tone_mapping_flag = 1;
    window.knee_point_x = { 100, 4095 };
    window.knee_point_y = { 200, 4095 };
    window.num_bezier_curve_anchors = 3;
    window.bezier_curve_anchors[0] = { 300, 1023 };
    window.bezier_curve_anchors[1] = { 600, 1023 };
    window.bezier_curve_anchors[2] = { 900, 1023 };
    return record;
}

// The same record with a brighter curve: two anchors moved up.
inline AVDynamicHDRPlus BrighterHdrPlusRecord()
{
    // Everything but the two anchors stays equal, so a different result can come only from the
    // curve. The anchors still rise: 300, 900, 1000.
    AVDynamicHDRPlus record = ToneMappedHdrPlusRecord();
    record.params[0].bezier_curve_anchors[1] = { 900, 1023 };
    record.params[0].bezier_curve_anchors[2] = { 1000, 1023 };
    return record;
}
