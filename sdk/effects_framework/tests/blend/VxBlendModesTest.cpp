// The blend states of the twenty modes, and the advanced equations only where a context has them.
#include "VxBlendModes.h"
#include "OglContextTest.h"
#include "QelContextTest.h"
#include "QelTextureFormat.h"

#include <gtest/gtest.h>

namespace {

// The colour part of the blend state expected for a mode. Alpha has no columns because it is the
// same for each mode and is checked by expectSourceOverAlpha.
struct SFixedMode {
    std::int32_t mode;
    bool enable;
    std::int32_t source;
    std::int32_t destination;
    std::int32_t operation;
};

// Mode 0 has the factors of mode 1 but with blending off. Mode 2 is absent because it belongs to
// the advanced modes below.
constexpr SFixedMode kFixedModes[] = {
    { 0, false, QelBlendOne, QelBlendOneMinusSrcAlpha, QelBlendAdd },
    { 1, true, QelBlendOne, QelBlendOneMinusSrcAlpha, QelBlendAdd },
    { 3, true, QelBlendOne, QelBlendOne, QelBlendReverseSubtract },
    { 4, true, QelBlendOne, QelBlendOneMinusSrcColor, QelBlendAdd },
    { 5, true, QelBlendOne, QelBlendOne, QelBlendAdd },
    { 6, true, QelBlendOneMinusDstColor, QelBlendOneMinusSrcColor, QelBlendAdd },
};

// Mode and its advanced equation.
constexpr std::int32_t kAdvancedModes[][2] = { { 2, 0 }, { 7, 2 }, { 8, 5 }, { 9, 11 }, { 10, 3 }, { 11, 4 }, { 12, 1 },
    { 13, 7 }, { 14, 6 }, { 15, 12 }, { 16, 14 }, { 17, 13 }, { 18, 15 }, { 19, 8 } };

// A state as a caller leaves it before filling it in: anything but the defaults.
SQelBlendState scribbled()
{
    // The advanced equation keeps its initial value here; a test that cares about it sets it
    // afterwards.
    SQelBlendState state;
    state.enable = true;
    state.colorSrcFactor = QelBlendZero;
    state.colorDstFactor = QelBlendZero;
    state.colorOperation = QelBlendMax;
    state.alphaSrcFactor = QelBlendZero;
    state.alphaDstFactor = QelBlendZero;
    state.alphaOperation = QelBlendMax;
    return state;
}

// Alpha is composed as source over whatever the mode does to colour. The mode is passed only to
// label a failure.
void expectSourceOverAlpha(const SQelBlendState& state, std::int32_t mode)
{
    EXPECT_EQ(state.alphaSrcFactor, QelBlendOne) << mode;
    EXPECT_EQ(state.alphaDstFactor, QelBlendOneMinusSrcAlpha) << mode;
    EXPECT_EQ(state.alphaOperation, QelBlendAdd) << mode;
}

// The first fixture's context records calls and has no advanced equations; the second runs on an
// OpenGL context, whose support has to be asked for.
class VxBlendModesTest : public QelContextTest { };
class VxBlendModesOglTest : public OglContextTest { };

} // namespace

TEST_F(VxBlendModesTest, FixedFunctionModesSetTheirFactors)
{
    for (const SFixedMode& fixed : kFixedModes) {
        SQelBlendState state = scribbled();
        // Also checks the return value, which is the fixture's context.
        EXPECT_EQ(FillBlendStateForMode(fixed.mode, &state), context.get());
        EXPECT_EQ(state.enable, fixed.enable) << fixed.mode;
        EXPECT_EQ(state.colorSrcFactor, fixed.source) << fixed.mode;
        EXPECT_EQ(state.colorDstFactor, fixed.destination) << fixed.mode;
        EXPECT_EQ(state.colorOperation, fixed.operation) << fixed.mode;
        EXPECT_EQ(state.advancedEquation, -1) << fixed.mode;
        expectSourceOverAlpha(state, fixed.mode);
        EXPECT_FALSE(IsAdvancedBlendMode(fixed.mode)) << fixed.mode;
    }
    // Outside the table only the factors change.
    for (const std::int32_t mode : { -1, 20 }) {
        // Modes -1 and 20 lie just outside 0 to 19. The scribbled enable flag and the equation 4
        // must survive, while the destination factor is still overwritten.
        SQelBlendState state = scribbled();
        state.advancedEquation = 4;
        FillBlendStateForMode(mode, &state);
        EXPECT_TRUE(state.enable) << mode;
        EXPECT_EQ(state.advancedEquation, 4) << mode;
        EXPECT_EQ(state.colorDstFactor, QelBlendOneMinusSrcAlpha) << mode;
        EXPECT_FALSE(IsAdvancedBlendMode(mode)) << mode;
    }
}

TEST_F(VxBlendModesTest, WithoutAdvancedBlendingTheShaderBlends)
{
    // The recording context has no advanced equations.
    for (const auto& [mode, equation] : kAdvancedModes) {
        EXPECT_TRUE(IsAdvancedBlendMode(mode)) << mode;
        EXPECT_TRUE(VxBlendModeNeedsShader(context.get(), mode)) << mode;
        SQelBlendState state = scribbled();
        FillBlendStateForMode(mode, &state);
        EXPECT_FALSE(state.enable) << mode;
        // Equation 0 is a real one, used by mode 2, so "none" has to be -1.
        EXPECT_EQ(state.advancedEquation, -1) << mode << " would blend with " << equation;
        expectSourceOverAlpha(state, mode);
    }
    // With a null context an advanced mode falls back to the shader, and a fixed-function mode
    // still needs none.
    EXPECT_TRUE(VxBlendModeNeedsShader(nullptr, 2));
    EXPECT_FALSE(VxBlendModeNeedsShader(nullptr, 1));
}

TEST_F(VxBlendModesOglTest, AdvancedEquationsAreUsedExactlyWhereTheContextHasThem)
{
    int blended = 0;
    for (const auto& [mode, equation] : kAdvancedModes) {
        // Support differs between drivers, so the expectation comes from the context itself.
        // State, equation and the need for a shader must agree on it: a mode both blended and
        // shaded would be applied twice.
        const bool supported = context->IsAdvancedBlendModeSupported(equation, nullptr);
        SQelBlendState state;
        FillBlendStateForMode(mode, &state);
        EXPECT_EQ(state.enable, supported) << mode;
        EXPECT_EQ(state.advancedEquation, supported ? equation : -1) << mode;
        EXPECT_EQ(VxBlendModeNeedsShader(context.get(), mode), !supported) << mode;
        blended += supported ? 1 : 0;
    }
    // Puts the number of supported modes into the test report, since the test passes even when
    // that number is zero.
    RecordProperty("advancedModes", blended);
}

TEST(VxBlendModesFormatTest, WideColourFormatsRenderIntoHalfFloat)
{
    for (std::int32_t format = 0; format < 20; ++format) {
        // The formats from RGBA16 to R32F form one contiguous range of values; the others tried
        // here render into 8 bits.
        const bool wide = format >= QelFormatRGBA16 && format <= QelFormatR32F;
        EXPECT_EQ(QelRgbaRenderFormatFor(format), wide ? QelFormatRGBA16F : QelFormatRGBA8) << format;
    }
}
