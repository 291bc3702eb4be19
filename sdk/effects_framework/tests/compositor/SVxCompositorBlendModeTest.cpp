// How each mode is drawn: blend factors, an advanced equation only where the context blends with
// it (llvmpipe has the KHR equations, not the NVIDIA-only ones), or the mode's blend shader.
#include "OglContextTest.h"
#include "SVxCompositorBlendMode_p.h"

#include <gtest/gtest.h>

namespace {

using SVxCompositorBlendModeTest = OglContextTest;

// The three ways a record can ask to be drawn, reduced to one value so that the table below can
// name the expected one.
enum EDrawnBy { DrawnByFactors, DrawnByEquation, DrawnByShader };

EDrawnBy drawnBy(const SVxCompositorBlendMode& record)
{
    // The shader flag is looked at first, so a record that has it counts as a shader mode whatever
    // its equation flag says.
    if (record.twoTexture)
        return DrawnByShader;
    return record.advancedEquation ? DrawnByEquation : DrawnByFactors;
}

} // namespace

TEST_F(SVxCompositorBlendModeTest, ModesTakeTheirWayByTargetAndContext)
{
    struct SCase {
        std::int32_t mode;
        bool halfFloat;
        EDrawnBy expected;
        const char* fragment;
    };
    // Modes 1 and 3 appear with both targets because their way changes: on half-float both fall
    // back to a shader. Modes 2 and 4 keep their factors there. Factor modes share the gain shader
    // and equation modes the copy shader, while each shader mode names one of its own.
    const SCase cases[] = {
        { 0, false, DrawnByFactors, ":/shaders/DrawTexture2DWithRGBGain.frag.zvc" },
        { 0, true, DrawnByFactors, ":/shaders/DrawTexture2DWithRGBGain.frag.zvc" },
        { 2, true, DrawnByFactors, ":/shaders/DrawTexture2DWithRGBGain.frag.zvc" },
        { 4, true, DrawnByFactors, ":/shaders/DrawTexture2DWithRGBGain.frag.zvc" },
        { 3, false, DrawnByFactors, ":/shaders/DrawTexture2DWithRGBGain.frag.zvc" },
        { 3, true, DrawnByShader, ":/shaders/GpuCompositorScreen.frag.zvc" },
        { 5, true, DrawnByShader, ":/shaders/GpuCompositorExclusion.frag.zvc" },
        { 1, false, DrawnByEquation, ":/shaders/GpuCompositorCopy.frag.zvc" },
        { 1, true, DrawnByShader, ":/shaders/GpuCompositorMultiply.frag.zvc" },
        { 18, false, DrawnByEquation, ":/shaders/GpuCompositorCopy.frag.zvc" },
        // Linear burn, vivid, linear and pin light and hard mix exist only as NVIDIA equations.
        { 8, false, DrawnByShader, ":/shaders/GpuCompositorLinearBurn.frag.zvc" },
        { 14, false, DrawnByShader, ":/shaders/GpuCompositorVividLight.frag.zvc" },
        { 17, false, DrawnByShader, ":/shaders/GpuCompositorHardMix.frag.zvc" },
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << item.mode << " half-float " << item.halfFloat);
        const auto record = VxMakeCompositorBlendMode(item.mode, item.halfFloat, context.get());
        // The checks below read through the record, so a missing one must end the test here.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(drawnBy(*record), item.expected);
        EXPECT_EQ(record->fragmentShader, CVxString(item.fragment));
        // Only the blender's ways blend; a blend shader writes its result.
        EXPECT_EQ(record->blend.enable, item.expected != DrawnByShader);
        EXPECT_EQ(record->blend.UsesAdvancedEquation(), item.expected == DrawnByEquation);
    }
}

TEST_F(SVxCompositorBlendModeTest, SubtractTakesTheReverseOperationAndAlphaStaysSourceOver)
{
    const auto record = VxMakeCompositorBlendMode(2, false, context.get());
    ASSERT_NE(record, nullptr);
    // Reverse subtract takes the source from the destination: 0.7 below and a source term of 0.2
    // leave 0.5. The plain subtract would give -0.5, which an 8-bit target clips to 0.
    EXPECT_EQ(record->blend.colorOperation, QelBlendReverseSubtract);
    EXPECT_EQ(record->blend.colorDstFactor, QelBlendOne);
    EXPECT_EQ(record->blend.alphaSrcFactor, QelBlendOne);
    // Alpha does not follow the subtraction: 0.4 over 0.5 gives 0.4 + 0.5 * 0.6 = 0.7.
    EXPECT_EQ(record->blend.alphaDstFactor, QelBlendOneMinusSrcAlpha);
    EXPECT_EQ(record->blend.alphaOperation, QelBlendAdd);
}

TEST_F(SVxCompositorBlendModeTest, WithoutAContextEveryEquationModeUsesItsShaderAndUnknownModesHaveNoRecord)
{
    // With the test's context this mode on an 8-bit target is drawn by an equation. Without one,
    // support for it cannot be asked, so the record must turn to the shader.
    const auto multiply = VxMakeCompositorBlendMode(1, false, nullptr);
    ASSERT_NE(multiply, nullptr);
    EXPECT_TRUE(multiply->twoTexture);
    // 18 is the highest mode used in these tests, so 19 and -1 probe just outside the range on
    // both sides. Callers have to expect null for such a mode.
    EXPECT_EQ(VxMakeCompositorBlendMode(19, false, context.get()), nullptr);
    EXPECT_EQ(VxMakeCompositorBlendMode(-1, true, context.get()), nullptr);
}
