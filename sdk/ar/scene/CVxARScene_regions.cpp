// "Detection ROI": rectangles of the output to look for faces in, "left,top,right,bottom" parts
// separated by ';'. The text comes with drafts and packages, so every rectangle is kept inside the
// output and their number is bounded.
#include "CVxARScene_p.h"

#include "CVxMessageLogger.h"
#include "CVxStringList.h"

#include <algorithm>
#include <cmath>

namespace {

// More regions than this only slow the detection down.
constexpr std::size_t kMostRegions = 64;

float within(float value, unsigned limit)
{
    return std::min(std::max(value, 0.0f), float(limit));
}

} // namespace

void CVxARScene::ParseRegions(const CVxString& text, SVxARSceneFrameState* state)
{
    const unsigned width = state->imagePosition.width;
    const unsigned height = state->imagePosition.height;
    for (const CVxString& part : text.split(CVxChar(';'), CVxString::DropEmpty)) {
        const CVxStringList fields = part.split(CVxChar(','), CVxString::DropEmpty);
        std::array<float, 4> values {};
        bool finite = fields.size() == 4;
        for (std::size_t i = 0; finite && i < 4; ++i) {
            values[i] = fields[i].toFloat();
            finite = std::isfinite(values[i]);
        }
        if (!finite) {
            CVxMessageLogger().error("Wrong ROI format ...");
            continue;
        }
        if (state->regions.size() == kMostRegions) {
            CVxMessageLogger().error("Too many detection regions, the rest is ignored");
            return;
        }
        // A right edge left of the left one is kept: the detector skips such a region.
        state->regions.push_back({ within(values[0], width), within(values[1], height), within(values[2], width),
            within(values[3], height) });
    }
}
