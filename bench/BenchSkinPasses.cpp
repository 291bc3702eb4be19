#include "BenchSkinPasses.h"

#include "VxDetailTaps_p.h"

#include <algorithm>

std::vector<SRawPass> BenchRawBasicNeat(int width, int height)
{
    const std::vector<float> weights { 0.0366f, 0.1113f, 0.2167f, 0.2707f, 0.2167f, 0.1113f, 0.0366f };
    const float step = float(width) / 135.0f;
    SRawPass across { "BasicNeat1stPass.vert.zvc", "BasicNeat1stPass.frag.zvc", width, height, { { 2, kClip } },
        CStd140Block().array(weights).bytes() };
    across.secondUniforms = CStd140Block().vec2(step / float(width), 0).scalar(4).scalar(0).bytes();
    SRawPass down { "BasicNeat2ndPass.vert.zvc", "BasicNeat2ndPass.frag.zvc", width, height, { { 2, kClip }, { 3, 0 } },
        CStd140Block().array(weights).bytes() };
    down.secondUniforms = CStd140Block().vec2(0, step / float(height)).scalar(4).scalar(0.8f).bytes();
    // Its strip carries (pos, texCoord, blurTexCoord); the three-coordinate strip's last pair goes unread.
    down.coordinates = 3;
    return { across, down };
}

std::vector<SRawPass> BenchRawNeat(int width, int height, float radius)
{
    CStd140Block highpass;
    for (const auto& point : kVxHighpassDisc)
        highpass.vec3(point[0], point[1], 0);
    const float spread = VxHighpassSpread(radius, true);
    highpass.vec2(2.0f * spread / float(width), 2.0f * spread / float(height)).scalar(4);
    SRawPass detail { kQuadVertexStage, "Highpass17.frag.zvc", width, height, { { 1, kClip } }, highpass.bytes() };
    detail.nearest = true;
    SRawPass blend { kQuadVertexStage, "NeatBlendVividLightWithSkinKey.frag.zvc", width, height,
        { { 1, kClip }, { 2, 0 } }, CStd140Block().whole(1).scalar(0.5f).bytes() };
    blend.nearest = true;
    return { detail, blend };
}

std::vector<SRawPass> BenchRawBeauty(int width, int height)
{
    std::vector<SRawPass> passes = BenchRawNeat(width, height, float(std::min(width, height)) / 90.0f);
    const int smoothed = int(passes.size()) - 1;
    // The default-beauty table: a 289 x 17 cube texture, here of the clip's colours, as the table
    // is sampled.
    passes.push_back({ kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", 17 * 17, 17, { { 0, kClip } }, {} });
    passes.push_back({ kQuadVertexStage, "3Dlut.frag.zvc", width, height, { { 1, smoothed }, { 2, smoothed + 1 } },
        CStd140Block().scalar(1.0f / 17).scalar(16.0f / 17).scalar(1.0f).bytes() });
    return passes;
}
