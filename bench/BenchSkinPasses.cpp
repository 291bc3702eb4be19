/*
 * Builds descriptions of GL passes, each with its shader stages, output size, texture inputs and
 * packed uniform bytes; nothing is drawn here. An input pairs a number with a source, which is
 * kClip, kPicture or the index of an earlier pass in the same list, so the order of a list is part
 * of its meaning. BenchRawBeauty extends the list of BenchRawNeat and needs the picture of
 * BenchRawBeautyTables, and the two agree on kBeautyTableLevels.
 */
#include "BenchSkinPasses.h"

#include "CVxLutFile_p.h"
#include "VxDetailTaps_p.h"
#include "VxLutTables_p.h"

#include <algorithm>

std::vector<SRawPass> BenchRawBasicNeat(int width, int height)
{
    const std::vector<float> weights { 0.0366f, 0.1113f, 0.2167f, 0.2707f, 0.2167f, 0.1113f, 0.0366f };
    // At 1920 x 1080 this is 14.2 pixels: 1/135 of the width across, but 14.2/1080 = 0.0132 of the
    // height down.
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
        { { 1, kClip }, { 2, 0 } }, CStd140Block().whole(0).scalar(0.5f).bytes() };
    blend.nearest = true;
    return { detail, blend };
}

namespace {

// The default-beauty table, a cube of evenly spaced levels.
constexpr const char* kBeautyTablePath = ":/videoeffect/assets/beauty_preprocess.zvlut";
constexpr std::uint32_t kBeautyTableLevels = 17;

} // namespace

std::vector<SRawPass> BenchRawBeauty(int width, int height)
{
    std::vector<SRawPass> passes = BenchRawNeat(width, height, float(std::min(width, height)) / 90.0f);
    // Taken before the push below, so the lookup reads the blend (index 1 of two passes) and not
    // itself.
    const int smoothed = int(passes.size()) - 1;
    // Linear reads: the table filtered between its levels, the frame at its texels' centres.
    const float level = 1.0f / float(kBeautyTableLevels);
    passes.push_back({ kQuadVertexStage, "3Dlut.frag.zvc", width, height, { { 1, smoothed }, { 2, kPicture } },
        CStd140Block().scalar(level).scalar(float(kBeautyTableLevels - 1) * level).scalar(1.0f).bytes() });
    return passes;
}

std::vector<SBenchRgbaPicture> BenchRawBeautyTables()
{
    const CVxLutFile file { CVxString(kBeautyTablePath) };
    // Another level count would not fit the uniforms that BenchRawBeauty derives from the
    // constant.
    if (!file.IsValid() || file.GetLevelCount() != kBeautyTableLevels)
        return {};
    // A picture of 289 x 17 has 4913 texels, one for each entry of the 17-level cube.
    const int side = int(kBeautyTableLevels);
    SBenchRgbaPicture table { side * side, side, VxLutCubeTexels(file.GetSamples(), kBeautyTableLevels) };
    return { table };
}
