// The guided filter on llvmpipe against a CPU reference of the same steps (box windows clipped at
// the borders, the up-sampling, the erosion), constants kept, the temporal blend from the third
// frame, and the refusals that leave the caller with its unrefined mask.
#include "CQelFeatureMask.h"
#include "CVxGuideFilter_p.h"
#include "OglContextTest.h"
#include "QelTextureFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kCols = int(CVxGuideFilter::kWorkColumns);
constexpr int kRows = int(CVxGuideFilter::kWorkRows);
constexpr int kFullCols = int(CVxGuideFilter::kFullColumns);
constexpr int kFullRows = int(CVxGuideFilter::kFullRows);

using Grid = std::vector<double>;

// Sum over the clipped window of 21 rows x 41 columns, read off a table of the sums above and to
// the left of each cell: summing each window cell by cell took most of the binary's time under the
// sanitizers.
Grid boxSum(const Grid& cells)
{
    constexpr int kStride = kCols + 1;
    std::vector<double> above((kRows + 1) * kStride, 0.0);
    double* const table = above.data();
    const double* const in = cells.data();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            table[(r + 1) * kStride + c + 1] = in[r * kCols + c] + table[r * kStride + c + 1]
                + table[(r + 1) * kStride + c] - table[r * kStride + c];
    Grid sums(cells.size());
    double* const out = sums.data();
    for (int r = 0; r < kRows; ++r) {
        const int top = std::max(0, r - 10) * kStride;
        const int bottom = (std::min(kRows - 1, r + 10) + 1) * kStride;
        for (int c = 0; c < kCols; ++c) {
            const int left = std::max(0, c - 20);
            const int right = std::min(kCols - 1, c + 20) + 1;
            out[r * kCols + c] = table[bottom + right] - table[top + right] - table[bottom + left] + table[top + left];
        }
    }
    return sums;
}

Grid referenceFilter(const Grid& I, const Grid& p)
{
    const Grid N = boxSum(Grid(I.size(), 1.0));
    Grid Ip(I.size()), II(I.size());
    for (std::size_t i = 0; i < I.size(); ++i) {
        Ip[i] = I[i] * p[i];
        II[i] = I[i] * I[i];
    }
    const Grid sI = boxSum(I), sp = boxSum(p), sIp = boxSum(Ip), sII = boxSum(II);
    Grid a(I.size()), b(I.size());
    for (std::size_t i = 0; i < I.size(); ++i) {
        const double cov = N[i] * sIp[i] - sI[i] * sp[i];
        const double var = N[i] * sII[i] - sI[i] * sI[i];
        a[i] = cov / (var + 0.001);
        b[i] = (sp[i] - a[i] * sI[i]) / N[i];
    }
    const Grid sa = boxSum(a), sb = boxSum(b);
    Grid q(I.size());
    for (std::size_t i = 0; i < I.size(); ++i)
        q[i] = std::round(std::clamp((sa[i] * I[i] + sb[i]) / N[i], 0.0, 1.0) * 255.0) / 255.0;
    return q;
}

// Bilinear up-sampling at texel centres, then the 3 x 3 minimum.
Grid referenceFull(const Grid& q)
{
    const auto at = [&](int r, int c) {
        return q[std::size_t(std::clamp(r, 0, kRows - 1) * kCols + std::clamp(c, 0, kCols - 1))];
    };
    Grid up(std::size_t(kFullRows * kFullCols));
    for (int r = 0; r < kFullRows; ++r)
        for (int c = 0; c < kFullCols; ++c) {
            const double y = (r + 0.5) * kRows / kFullRows - 0.5;
            const double x = (c + 0.5) * kCols / kFullCols - 0.5;
            const int y0 = int(std::floor(y)), x0 = int(std::floor(x));
            const double fy = y - y0, fx = x - x0;
            up[std::size_t(r * kFullCols + c)] = (1 - fy) * ((1 - fx) * at(y0, x0) + fx * at(y0, x0 + 1))
                + fy * ((1 - fx) * at(y0 + 1, x0) + fx * at(y0 + 1, x0 + 1));
        }
    Grid eroded(up.size());
    for (int r = 0; r < kFullRows; ++r)
        for (int c = 0; c < kFullCols; ++c) {
            double lowest = 1.0;
            for (int wr = std::max(0, r - 1); wr <= std::min(kFullRows - 1, r + 1); ++wr)
                for (int wc = std::max(0, c - 1); wc <= std::min(kFullCols - 1, c + 1); ++wc)
                    lowest = std::min(lowest, up[std::size_t(wr * kFullCols + wc)]);
            eroded[std::size_t(r * kFullCols + c)] = lowest;
        }
    return eroded;
}

class CVxGuideFilterTest : public OglContextTest {
protected:
    void TearDown() override
    {
        filter.ReleaseResources();
        textures.clear();
        OglContextTest::TearDown();
    }

    // A working-grid texture whose blue channel holds value(row, column) as 8-bit, rows from the top.
    CQelTexture* Picture(const std::function<double(int, int)>& value, Grid* stored = nullptr)
    {
        std::vector<std::uint8_t> pixels(std::size_t(kCols * kRows * 4));
        if (stored)
            stored->assign(std::size_t(kCols * kRows), 0.0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const auto level = std::uint8_t(std::lround(std::clamp(value(r, c), 0.0, 1.0) * 255.0));
                std::uint8_t* pixel = &pixels[std::size_t((r * kCols + c) * 4)];
                pixel[0] = 17;
                pixel[1] = 99;
                pixel[2] = level;
                pixel[3] = 255;
                if (stored)
                    (*stored)[std::size_t(r * kCols + c)] = level / 255.0;
            }
        CVxRefPtr<CQelTexture> texture(
            context->CreateTexture(QelFormatRGBA8, { kCols, kRows }, 1, QelTextureImageLoad | QelTextureRenderTarget));
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), pixels.data(), kCols * 4, 0, 0, kCols, kRows, 0, 0));
        textures.push_back(texture);
        return texture.get();
    }

    CQelTexture* Constant(double value)
    {
        return Picture([=](int, int) { return value; });
    }

    // The red channel of the full result, rows from the top.
    Grid Read(CQelTexture* texture)
    {
        std::vector<std::uint8_t> pixels(std::size_t(kFullCols * kFullRows * 4));
        EXPECT_TRUE(
            context->DownloadTextureImage(texture, pixels.data(), kFullCols * 4, 0, 0, kFullCols, kFullRows, 0, 0));
        Grid values(std::size_t(kFullCols * kFullRows));
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = pixels[i * 4] / 255.0;
        return values;
    }

    bool Ready()
    {
        if (!filter.EnsureResources())
            return false;
        filter.BuildPipelines();
        return true;
    }

    CVxGuideFilter filter;
    std::vector<CVxRefPtr<CQelTexture>> textures;
};

double largestDifference(const Grid& a, const Grid& b)
{
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST_F(CVxGuideFilterTest, RefinesLikeTheReference)
{
    ASSERT_TRUE(Ready());
    Grid guide, mask;
    // A bright sky over a darker ground with a blurred, misplaced mask edge: the filter pulls the
    // mask towards the guide's edge, and the windows clip at every border.
    CQelTexture* guideTexture = Picture(
        [](int r, int c) { return r < 70 + c / 20 ? 0.85 - 0.001 * c : 0.2 + 0.1 * std::sin(c * 0.05); }, &guide);
    CQelTexture* maskTexture
        = Picture([](int r, int c) { return std::clamp((95.0 - r) / 30.0 + 0.0005 * c, 0.0, 1.0); }, &mask);
    CQelTexture* refined = filter.Refine(guideTexture, maskTexture);
    ASSERT_NE(refined, nullptr);
    ASSERT_EQ(refined->GetSize().width, kFullCols);
    ASSERT_EQ(refined->GetSize().height, kFullRows);
    EXPECT_LE(largestDifference(Read(refined), referenceFull(referenceFilter(guide, mask))), 3.0 / 255.0);
}

TEST_F(CVxGuideFilterTest, BlendsWithThePreviousResultFromTheThirdFrame)
{
    ASSERT_TRUE(Ready());
    CQelTexture* guide = Picture([](int r, int c) { return (r * 7 + c * 3) % 256 / 255.0; });
    const double masks[] = { 40 / 255.0, 200 / 255.0, 100 / 255.0, 0.0 };
    double previous = 0;
    for (int frame = 0; frame < 4; ++frame) {
        CQelTexture* refined = filter.Refine(guide, Constant(masks[frame]));
        ASSERT_NE(refined, nullptr);
        // A constant mask fits a = 0 and b = the constant everywhere.
        const double expected = frame < 2 ? masks[frame] : 0.7 * masks[frame] + 0.3 * previous;
        const Grid values = Read(refined);
        EXPECT_NEAR(*std::min_element(values.begin(), values.end()), expected, 1.5 / 255.0) << frame;
        EXPECT_NEAR(*std::max_element(values.begin(), values.end()), expected, 1.5 / 255.0) << frame;
        previous = expected;
    }
    // After a reset the history starts again.
    filter.ResetHistory();
    const Grid fresh = Read(filter.Refine(guide, Constant(masks[1])));
    EXPECT_NEAR(fresh[0], masks[1], 1.5 / 255.0);
}

TEST_F(CVxGuideFilterTest, RefusesWithoutWhatItNeeds)
{
    // No pipelines yet: nothing, rather than whatever the buffers held.
    ASSERT_TRUE(filter.EnsureResources());
    EXPECT_EQ(filter.Refine(Constant(0.5), Constant(0.5)), nullptr);
    filter.BuildPipelines();
    EXPECT_EQ(filter.Refine(nullptr, Constant(0.5)), nullptr);
    EXPECT_EQ(filter.Refine(Constant(0.5), nullptr), nullptr);
    // The refusals did not count as frames: the first two real ones stay unblended.
    for (const double value : { 0.2, 0.8 }) {
        const Grid values = Read(filter.Refine(Constant(0.5), Constant(value)));
        EXPECT_NEAR(values[1000], value, 1.5 / 255.0);
    }
}

TEST_F(CVxGuideFilterTest, WithoutComputeShadersThereIsNoRefinement)
{
    const CQelFeatureMask noCompute({ QelFeatureComputeShaders });
    EXPECT_FALSE(filter.EnsureResources());
    filter.BuildPipelines();
    EXPECT_EQ(filter.Refine(Constant(0.5), Constant(0.5)), nullptr);
}

} // namespace
