#include "PathRendererTest.h"
#include "PathTesting.h"

#include <string>

namespace {

class CVxPathStrokePictureTest : public PathRendererTest { };

INSTANTIATE_TEST_SUITE_P(Ways, CVxPathStrokePictureTest, testing::Bool(), PathRendererTest::WayName);

TEST_P(CVxPathStrokePictureTest, StrokedGlyphOutlinesMatchCairosRoundJoinedStrokes)
{
    const CVxRefPtr<CVxGraphicsPath> glyphs = glyphOutlines("Sg&Q8", 72, 6, 76);
    const SVxColor ink { 0.95f, 0.85f, 0.2f, 1 };
    SVxPathPaint paint;
    paint.color = ink;
    for (const float width : { 1.5f, 4.0f, 11.0f }) {
        const CVxRefPtr<CVxGraphicsPath> outline = glyphs->stroke(width, VxStrokeRoundJoin);
        for (const bool antialias : { false, true }) {
            const std::string name = "path-stroke-" + std::to_string(int(width * 10)) + (antialias ? "-aa" : "");
            CVxRefPtr<CQelTexture> target = NewTarget(240, 100);
            Fill(target.get(), outline.get(), paint, VxPathDrawClear | (antialias ? VxPathDrawAntialias : 0u));
            const SPathPicture ours = Read(target.get());
            const SPathPicture cairo = CairoStroke(*glyphs, 240, 100, width, ink, antialias);
            SavePathPicture(ours, OursName(name));
            SavePathPicture(cairo, name + "-cairo");
            EXPECT_TRUE(PicturesMatch(ours, cairo, antialias ? kAntialiasedPictureTolerance : kAliasedPictureTolerance))
                << name;
        }
    }
}

} // namespace
