/*
 * Maps each program variant to its two shader resources and a vertex layout, and builds that
 * layout as buffer bindings and attributes. The layout value of a table row goes, with the
 * geometry's stream bits, into VxStoryboard3DVertexLayout. A missing optional stream changes only
 * how its binding steps, so the attributes of a layout are the same for every geometry. Buffers
 * have to be bound in the order the bindings are listed.
 */
#include "VxStoryboard3DPrograms.h"

#include "SVxStoryboard3DProgramKey.h"

#include <array>
#include <vector>

namespace {

// Joins literals at compile time, so name must be a string literal: "NoShading.vert.zvc" gives
// ":/shaders/Storyboard3DNoShading.vert.zvc". The table rows must keep the order of the variant
// enum, since the variant is the index.
#define STORYBOARD3D_SHADER(name) ":/shaders/Storyboard3D" name

// Indexed by EVxStoryboard3DProgramVariant.
const std::array<SVxStoryboard3DProgramSource, kVxStoryboard3DProgramVariantCount> kStoryboard3DProgramSources { {
    { STORYBOARD3D_SHADER("NoShading.vert.zvc"), STORYBOARD3D_SHADER("NoShading.frag.zvc"),
        VxStoryboard3DLayoutPlain },
    { STORYBOARD3D_SHADER("BicubicNoShading.vert.zvc"), STORYBOARD3D_SHADER("NoShading.frag.zvc"),
        VxStoryboard3DLayoutPatch },
    { STORYBOARD3D_SHADER("StandardShading.vert.zvc"), STORYBOARD3D_SHADER("StandardShading.frag.zvc"),
        VxStoryboard3DLayoutLit },
    { STORYBOARD3D_SHADER("BicubicStandardShading.vert.zvc"), STORYBOARD3D_SHADER("StandardShading.frag.zvc"),
        VxStoryboard3DLayoutPatch },
    { STORYBOARD3D_SHADER("AdvancedShading.vert.zvc"), STORYBOARD3D_SHADER("AdvancedShading.frag.zvc"),
        VxStoryboard3DLayoutTangent },
    { STORYBOARD3D_SHADER("BoneAnimationNoShading.vert.zvc"), STORYBOARD3D_SHADER("NoShading.frag.zvc"),
        VxStoryboard3DLayoutBonePlain },
    { STORYBOARD3D_SHADER("BoneAnimationStandardShading.vert.zvc"), STORYBOARD3D_SHADER("StandardShading.frag.zvc"),
        VxStoryboard3DLayoutBoneLit },
    { STORYBOARD3D_SHADER("BoneAnimationAdvancedShading.vert.zvc"), STORYBOARD3D_SHADER("AdvancedShading.frag.zvc"),
        VxStoryboard3DLayoutBoneTangent },
    { STORYBOARD3D_SHADER("StandardShading.vert.zvc"), STORYBOARD3D_SHADER("PBRBasic.frag.zvc"),
        VxStoryboard3DLayoutLit },
    { STORYBOARD3D_SHADER("BicubicStandardShading.vert.zvc"), STORYBOARD3D_SHADER("PBRBasic.frag.zvc"),
        VxStoryboard3DLayoutPatch },
    { STORYBOARD3D_SHADER("BoneAnimationStandardShading.vert.zvc"), STORYBOARD3D_SHADER("PBRBasic.frag.zvc"),
        VxStoryboard3DLayoutBoneLit },
    { STORYBOARD3D_SHADER("AdvancedShading.vert.zvc"), STORYBOARD3D_SHADER("PBRAdvanced.frag.zvc"),
        VxStoryboard3DLayoutTangent },
    { STORYBOARD3D_SHADER("BoneAnimationAdvancedShading.vert.zvc"), STORYBOARD3D_SHADER("PBRAdvanced.frag.zvc"),
        VxStoryboard3DLayoutBoneTangent },
    { STORYBOARD3D_SHADER("NoShading.vert.zvc"), STORYBOARD3D_SHADER("ShadowMapping.frag.zvc"),
        VxStoryboard3DLayoutPlain },
    { STORYBOARD3D_SHADER("BicubicNoShading.vert.zvc"), STORYBOARD3D_SHADER("ShadowMapping.frag.zvc"),
        VxStoryboard3DLayoutPatch },
    { STORYBOARD3D_SHADER("BoneAnimationNoShading.vert.zvc"), STORYBOARD3D_SHADER("ShadowMapping.frag.zvc"),
        VxStoryboard3DLayoutBonePlain },
} };

#undef STORYBOARD3D_SHADER

// Vertex formats of the layouts.
enum EStoryboard3DVertexFormat : std::int32_t {
    Storyboard3DFloat2 = 1,
    Storyboard3DFloat3 = 2,
    Storyboard3DFloat4 = 3,
    Storyboard3DUShort4 = 11,
};

// Three position floats and three normal floats interleaved, 6 x 4 = 24 bytes; layouts that read
// no normals still step by 24.
constexpr std::int32_t kStoryboard3DPositionNormalStride = 24;
constexpr std::int32_t kStoryboard3DTexCoordStride = 8;
constexpr std::int32_t kStoryboard3DTangentStride = 12;
// Two groups of four 16-bit integers and two of four floats: 8 + 8 + 16 + 16 = 48 bytes.
constexpr std::int32_t kStoryboard3DBoneStride = 48;
constexpr std::int32_t kStoryboard3DQuadStride = 20;

// With the constant step, the vertices of a draw all read the same element, which lets geometry
// without a stream use the same attributes.
SQelVertexBinding storyboard3DStream(std::int32_t stride, bool perVertex)
{
    return { stride, perVertex ? QelStepPerVertex : QelStepConstant, 1 };
}

} // namespace

const SVxStoryboard3DProgramSource& VxStoryboard3DProgramSource(EVxStoryboard3DProgramVariant variant)
{
    // The index isn't checked: variant must be one of the sixteen enumerators.
    return kStoryboard3DProgramSources[std::size_t(variant)];
}

SQelVertexLayout VxStoryboard3DVertexLayout(EVxStoryboard3DVertexLayout layout, std::uint32_t vertexStreams)
{
    const SQelVertexBinding positionNormal = storyboard3DStream(kStoryboard3DPositionNormalStride, true);
    // The binding stays in the layout even without the stream bit, because the attribute at
    // location 1 still reads from it.
    const SQelVertexBinding texCoords
        = storyboard3DStream(kStoryboard3DTexCoordStride, (vertexStreams & VxStoryboard3DTexCoordStream) != 0);
    const SQelVertexBinding tangents
        = storyboard3DStream(kStoryboard3DTangentStride, (vertexStreams & VxStoryboard3DTangentStream) != 0);
    const SQelVertexBinding bones = storyboard3DStream(kStoryboard3DBoneStride, true);
    std::vector<SQelVertexBinding> bindings;
    std::vector<SQelVertexAttribute> attributes;
    // The bone attributes follow the others, from the given location, on the given binding.
    const auto addBones = [&attributes](std::int32_t binding, std::int32_t location) {
        // Integers at bytes 0 and 8, floats at 16 and 32, on four consecutive locations: eight
        // integers and eight floats for each vertex.
        attributes.push_back({ Storyboard3DUShort4, 0, binding, location, -1 });
        attributes.push_back({ Storyboard3DUShort4, 8, binding, location + 1, -1 });
        attributes.push_back({ Storyboard3DFloat4, 16, binding, location + 2, -1 });
        attributes.push_back({ Storyboard3DFloat4, 32, binding, location + 3, -1 });
    };
    switch (layout) {
    case VxStoryboard3DLayoutPlain:
    case VxStoryboard3DLayoutLit:
    case VxStoryboard3DLayoutTangent:
        // The three layouts share bindings 0 and 1 and locations 0 and 1; each richer one adds to
        // the one before.
        bindings = { positionNormal, texCoords };
        attributes = { { Storyboard3DFloat3, 0, 0, 0, -1 }, { Storyboard3DFloat2, 0, 1, 1, -1 } };
        // Normals start at byte 12 of binding 0, right after the position, and need no buffer of
        // their own.
        if (layout != VxStoryboard3DLayoutPlain)
            attributes.push_back({ Storyboard3DFloat3, 12, 0, 2, -1 });
        if (layout == VxStoryboard3DLayoutTangent) {
            bindings.push_back(tangents);
            attributes.push_back({ Storyboard3DFloat3, 0, 2, 3, -1 });
        }
        break;
    case VxStoryboard3DLayoutPatch:
        // One stream of two floats per vertex is all this layout reads, so vertexStreams has no
        // effect on it.
        bindings = { storyboard3DStream(kStoryboard3DTexCoordStride, true) };
        attributes = { { Storyboard3DFloat2, 0, 0, 0, -1 } };
        break;
    case VxStoryboard3DLayoutBonePlain:
        bindings = { positionNormal, texCoords, bones };
        attributes = { { Storyboard3DFloat3, 0, 0, 0, -1 }, { Storyboard3DFloat2, 0, 1, 1, -1 } };
        // Without normals and tangents the bones take binding 2 and locations 2 to 5.
        addBones(2, 2);
        break;
    case VxStoryboard3DLayoutBoneLit:
        bindings = { positionNormal, texCoords, bones };
        attributes = { { Storyboard3DFloat3, 0, 0, 0, -1 }, { Storyboard3DFloat2, 0, 1, 1, -1 },
            { Storyboard3DFloat3, 12, 0, 2, -1 } };
        // Normals take location 2 but lie in binding 0, so the bones move to locations 3 to 6 and
        // stay on binding 2.
        addBones(2, 3);
        break;
    case VxStoryboard3DLayoutBoneTangent:
        bindings = { positionNormal, texCoords, tangents, bones };
        attributes = { { Storyboard3DFloat3, 0, 0, 0, -1 }, { Storyboard3DFloat2, 0, 1, 1, -1 },
            { Storyboard3DFloat3, 12, 0, 2, -1 }, { Storyboard3DFloat3, 0, 2, 3, -1 } };
        // Tangents take binding 2 and location 3, which moves the bones to binding 3 and locations
        // 4 to 7.
        addBones(3, 4);
        break;
    case VxStoryboard3DLayoutQuad:
        bindings = { storyboard3DStream(kStoryboard3DQuadStride, true) };
        // Position and texture coordinates share one 20-byte vertex, the coordinates from byte 12.
        attributes = { { Storyboard3DFloat3, 0, 0, 0, -1 }, { Storyboard3DFloat2, 12, 0, 1, -1 } };
        break;
    }
    SQelVertexLayout made;
    // A layout value outside the switch leaves both ranges empty.
    made.SetBindings(bindings.data(), bindings.data() + bindings.size());
    made.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    return made;
}
