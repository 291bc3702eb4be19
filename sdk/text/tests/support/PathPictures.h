#pragma once

#include "CQelTexture.h"
#include "CVxGraphicsPath.h"
#include "SVxPathPaint.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQelContext;

// An RGBA8 picture with premultiplied alpha, rows from the top: what the path renderer drew, or what
// cairo draws of the same path. Plain value.
struct SPathPicture {
    int width = 0;
    int height = 0;
    std::vector<std::array<std::uint8_t, 4>> pixels;

    SPathPicture() = default;
    SPathPicture(int w, int h)
        : width(w)
        , height(h)
        , pixels(std::size_t(w * h), { 0, 0, 0, 0 })
    {
    }
    std::array<std::uint8_t, 4>& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    const std::array<std::uint8_t, 4>& at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// The texture's pixels, rows from the top whichever way it stores them (RGBA8 or RGBA16F).
SPathPicture ReadPathPicture(CQelContext& context, CQelTexture* texture);

// cairo's rendering of the path (each subpath closed) on a transparent picture, non-zero winding:
// filled with the paint, or stroked with round joins at the width. antialias false is
// CAIRO_ANTIALIAS_NONE.
SPathPicture CairoFill(const CVxGraphicsPath& path, int width, int height, const SVxPathPaint& paint, bool antialias);
SPathPicture CairoStroke(
    const CVxGraphicsPath& path, int width, int height, float strokeWidth, const SVxColor& color, bool antialias);

// How far two pictures of one scene may part: every channel of a pixel within `local` of some
// pixel of the reference's 3 x 3 neighbourhood (edges may move by a pixel), except for at most the
// share `outliers` of all pixels (cairo's aliased edges do not always follow pixel centres), and
// the mean difference of all channels at most `mean`, both in 8-bit steps.
struct SPictureTolerance {
    int local = 0;
    double mean = 0;
    double outliers = 0;
};

// Aliased edges land on pixel centres as cairo's mostly do, and gradient ramps quantise a step
// apart; four samples a pixel part from cairo's exact coverage by up to a quarter on edges.
constexpr SPictureTolerance kAliasedPictureTolerance { 2, 0.75, 0.001 };
constexpr SPictureTolerance kAntialiasedPictureTolerance { 72, 2.25, 0 };

::testing::AssertionResult PicturesMatch(
    const SPathPicture& ours, const SPathPicture& reference, const SPictureTolerance& tolerance);

// Keeps the picture as <name>.png in the build folder's screenshots/text/ for a reviewer.
void SavePathPicture(const SPathPicture& picture, const std::string& name);
