// What every built-in GPU effect shares, shown on the one-pass form and the built effects: no
// context, a stage that is missing, a renderer released between frames, and creation without a
// resource manager.
#include "CVxScaleWipeDesc_p.h"
#include "CVxSinglePassGpuEffect_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinEffects.h"
#include "VxVideoEffectCreators.h"

#include <gtest/gtest.h>

namespace {

using CVxSinglePassGpuEffectTest = GpuEffectTest;

// An effect whose fragment stage no bundle holds.
class CMissingStageEffect : public CVxSinglePassGpuEffect {
public:
    CMissingStageEffect()
        : CVxSinglePassGpuEffect("NoSuchStage.frag.zvc", 4, VxResultFailure)
    {
    }

protected:
    void WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings*) override
    {
        writer.WriteFloat(1);
    }
};

SCpuImage AnatomyPicture()
{
    return SCpuImage::Generate(8, 6, [](int x, int y) {
        return RgbaF { float(x * 30) / 255.0f, float(y * 40) / 255.0f, 1.0f, 1.0f };
    });
}

CVxComPtr<IVxEffectSettings> StretchingWipe(IVxVideoEffect* wipe)
{
    IVxEffectSettings* settings = nullptr;
    EXPECT_EQ(wipe->CreateEffectSettings(&settings), VxResultSuccess);
    settings->SetFloatParam(100, 2);
    return CVxComPtr<IVxEffectSettings>(settings);
}

} // namespace

TEST_F(CVxSinglePassGpuEffectTest, AMissingStageCopiesTheInputAndFails)
{
    IVxVideoEffect* made = nullptr;
    ASSERT_EQ((VxCreateVideoEffect<CVxScaleWipeDesc, CMissingStageEffect>("scale wipe", manager.get(), 1, &made)),
        VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> effect(made);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(AnatomyPicture(), rows);
        VxResult result = VxResultSuccess;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultFailure);
        EXPECT_TRUE(ImagesNear(Read(output.get()), AnatomyPicture(), 0));
    }
}

TEST_F(CVxSinglePassGpuEffectTest, WithoutACurrentContextTheRenderFailsAndLaterFramesRenderAgain)
{
    const CVxComPtr<IVxVideoEffect> wipe = CreateEffect("scale wipe");
    const CVxComPtr<IVxEffectSettings> settings = StretchingWipe(wipe.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(AnatomyPicture(), ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 8, 6, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };

    context->DoneCurrent();
    VxResult withoutContext = VxResultSuccess;
    const std::string log
        = debugOutputOf([&] { withoutContext = wipe->Render(inputs, 1, output.get(), settings.get(), nullptr, 0); });
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(withoutContext, VxResultNoGpuContext);
    EXPECT_NE(log.find("QELA context is not available! video effect=scale wipe"), std::string::npos) << log;

    ASSERT_EQ(wipe->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResultSuccess);
    const SCpuImage first = Read(output.get());
    EXPECT_FALSE(ImagesNear(first, AnatomyPicture(), 0.01f));
    // A released renderer initialises again and rebuilds its pipelines on the next frame.
    wipe->ReleaseRenderer();
    const CVxComPtr<IVxVideoFrame> again = NewFrame(false, { 8, 6, 0, 0 });
    ASSERT_EQ(wipe->Render(inputs, 1, again.get(), settings.get(), nullptr, 0), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(again.get()), first, 0));
}

TEST_F(CVxSinglePassGpuEffectTest, BuiltEffectsNeedAResourceManager)
{
    for (const char* name : { "fast blur", "video fade", "scale wipe" }) {
        IVxVideoEffect* effect = reinterpret_cast<IVxVideoEffect*>(this);
        EXPECT_EQ(CreateBuiltinVideoEffect(name, nullptr, 1, &effect), VxResultNullPointer) << name;
        EXPECT_EQ(effect, reinterpret_cast<IVxVideoEffect*>(this)) << name;
        EXPECT_EQ(CreateBuiltinVideoEffect(name, manager.get(), 1, nullptr), VxResultNullPointer) << name;
    }
}
