#include "VxMatteReference.h"

#include "VxMatteParams_p.h"

#include <algorithm>
#include <cmath>

namespace {

float Stored(float value, bool eightBit)
{
    return eightBit ? std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f : value;
}

// The red channel shrunk bilinearly onto the cells, row 0 at the top.
std::vector<float> Cells(const SCpuImage& picture, const SMatteGridSetup& setup)
{
    std::vector<float> cells(std::size_t(setup.rows * setup.columns));
    for (int r = 0; r < setup.rows; ++r) {
        for (int c = 0; c < setup.columns; ++c) {
            const float u = (float(c) + 0.5f) / float(setup.columns);
            const float v = (float(r) + 0.5f) / float(setup.rows);
            cells[std::size_t(r * setup.columns + c)] = Stored(picture.Bilinear(u, v)[0], setup.eightBit);
        }
    }
    return cells;
}

} // namespace

std::vector<float> MatteRecursiveGaussian(const std::vector<float>& x, float sigma)
{
    const float alpha = 1.695f / sigma;
    const float e1 = std::exp(-alpha);
    const float e2 = std::exp(-2.0f * alpha);
    const float k = (1.0f - e1) * (1.0f - e1) / (1.0f + 2.0f * alpha * e1 - e2);
    const float a0 = k;
    const float a1 = k * (alpha - 1.0f) * e1;
    const float a2 = k * (alpha + 1.0f) * e1;
    const float a3 = -k * e2;
    const float b1 = -2.0f * e1;
    const float b2 = e2;
    const float cp = (a0 + a1) / (1.0f + b1 + b2);
    const float cn = (a2 + a3) / (1.0f + b1 + b2);
    const int n = int(x.size());
    std::vector<float> out(x.size());
    float xp = x[0];
    float yp = cp * xp;
    float yb = yp;
    for (int i = 0; i < n; ++i) {
        const float y = a0 * x[std::size_t(i)] + a1 * xp - b1 * yp - b2 * yb;
        xp = x[std::size_t(i)];
        yb = yp;
        yp = y;
        out[std::size_t(i)] = y;
    }
    float xn = x[std::size_t(n - 1)];
    float xa = xn;
    float yn = cn * xn;
    float ya = yn;
    for (int i = n - 1; i >= 0; --i) {
        const float y = a2 * xn + a3 * xa - b1 * yn - b2 * ya;
        xa = xn;
        xn = x[std::size_t(i)];
        ya = yn;
        yn = y;
        out[std::size_t(i)] += y;
    }
    return out;
}

SCpuImage MatteGridReference(const SCpuImage& value, const SCpuImage& guide, const SMatteGridSetup& setup)
{
    const int rows = setup.rows;
    const int columns = setup.columns;
    const int bins = setup.bins;
    const std::vector<float> values = Cells(value, setup);
    const std::vector<float> guides = Cells(guide, setup);
    const std::array<float, kVxMatteRangeTableSize> table = VxMatteRangeTable(setup.rangeSigma);
    const auto at = [&](int b, int r, int c) { return std::size_t((b * rows + r) * columns + c); };

    std::vector<float> weights(std::size_t(bins * rows * columns));
    std::vector<float> weighted(weights.size());
    for (int b = 0; b < bins; ++b) {
        const float level = float(b) / float(bins - 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::size_t cell = std::size_t(r * columns + c);
                const float g = std::clamp(guides[cell], 0.0f, 1.0f);
                const float w = table[std::size_t(int(255.0f * std::fabs(g - level) + 0.5f))];
                weights[at(b, r, c)] = w;
                weighted[at(b, r, c)] = values[cell] * w;
            }
        }
    }
    const float sigma = setup.spatialSigma * float(std::min(rows, columns));
    // Each line of count cells at (line, i), blurred in place.
    const auto blurLines = [&](std::vector<float>& grid, int lines, int count, auto index) {
        for (int line = 0; line < lines; ++line) {
            std::vector<float> cells(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                cells[std::size_t(i)] = grid[index(line, i)];
            cells = MatteRecursiveGaussian(cells, sigma);
            for (int i = 0; i < count; ++i)
                grid[index(line, i)] = cells[std::size_t(i)];
        }
    };
    for (std::vector<float>* grid : { &weights, &weighted }) {
        for (int b = 0; b < bins; ++b) {
            blurLines(*grid, rows, columns, [&](int r, int c) { return at(b, r, c); });
            blurLines(*grid, columns, rows, [&](int c, int r) { return at(b, r, c); });
        }
    }
    for (std::size_t i = 0; i < weighted.size(); ++i)
        weighted[i] = weighted[i] / (weights[i] + 0.000001f);

    const auto binAt = [&](int b, float rf, float cf) {
        const int x0 = int(cf);
        const int x1 = std::min(x0 + 1, columns - 1);
        const int y0 = int(rf);
        const int y1 = std::min(y0 + 1, rows - 1);
        const float dx = cf - float(x0);
        const float dy = rf - float(y0);
        return weighted[at(b, y0, x0)] * (1 - dx) * (1 - dy) + weighted[at(b, y0, x1)] * dx * (1 - dy)
            + weighted[at(b, y1, x0)] * (1 - dx) * dy + weighted[at(b, y1, x1)] * dx * dy;
    };
    return SCpuImage::Generate(value.width, value.height, [&](int x, int y) {
        const float kf = std::clamp(guide.at(x, y)[0], 0.0f, 1.0f) * float(bins - 1);
        const int k = int(kf);
        const float rf = (float(y) + 0.5f) / float(value.height) * float(rows - 1);
        const float cf = (float(x) + 0.5f) / float(value.width) * float(columns - 1);
        float filtered = binAt(k, rf, cf);
        if (k < bins - 1)
            filtered = filtered + (binAt(k + 1, rf, cf) - filtered) * (kf - float(k));
        const float stored = Stored(filtered, setup.eightBit);
        return RgbaF { stored, stored, stored, 1.0f };
    });
}
