// An AR scene over the real "storyboard3d" on llvmpipe: a realtime use starts loading its 3D
// sub-effects' scenes at once, inside the package only, and a blink switches one of them on and
// asks the audio worker for its sound on the frames where the eyes close.
#include "ARSceneContextTest.h"
#include "CVxStoryboard3DEffectContext.h"
#include "GpuEffectTest.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

namespace {

class ARSceneGpuTest : public GpuEffectTest {
protected:
    TextFiles files;
    CVxARSceneRegistry registry;
};

class CVxARSceneBlinkTest : public ARSceneContextTestOf<ARSceneGpuTest> {
protected:
    void SetUp() override
    {
        ARSceneContextTestOf::SetUp();
        host.effects["storyboard3d"] = CreateEffect("storyboard3d");
        ASSERT_NE(host.effects["storyboard3d"].get(), nullptr);
        context->SetCreationFlag(true);
    }
    void TearDown() override
    {
        // The 3D contexts and effect go while their GL context is still current.
        context->Cleanup(nullptr, nullptr, nullptr);
        host.effects.clear();
        ARSceneContextTestOf::TearDown();
    }

    const CVxStoryboard3DEffectContext* SceneOf(const char* name) const
    {
        const CVxARSceneContext::ContextList* list = context->subEffectContexts(Sub(name));
        return list && !list->empty() ? dynamic_cast<const CVxStoryboard3DEffectContext*>(list->front().get())
                                      : nullptr;
    }
};

TEST_F(CVxARSceneBlinkTest, ABlinkSwitchesTheThreeDSubEffectOnAndAsksForItsSound)
{
    files.Write("scene/hat.xml", "<storyboard3d/>");
    files.Write("outside.xml", "<storyboard3d/>");
    Use("<effect3D name='hat' source='hat.xml' disable='1'/><effect3D name='escape' source='../outside.xml'/>"
        "<sound name='ding' source='ding.wav'/><eventTable><event type='actInc' actType='blink' threshold='0.5'>"
        "<trigger type='fxOn' target='hat'/><trigger type='playSound' target='ding'/></event></eventTable>");

    const CVxStoryboard3DEffectContext* hat = SceneOf("hat");
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(hat->description(), nullptr) << "the priming render loads the scene";
    EXPECT_NE(hat->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    const CVxStoryboard3DEffectContext* escape = SceneOf("escape");
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->description(), nullptr) << "a scene outside the package is not read";

    const struct {
        std::int32_t time;
        float blink;
        bool on;
        std::vector<std::string> sounds;
    } frames[] = {
        { 0, 0.1f, false, {} },
        { 33, 0.3f, false, {} },
        { 66, 0.7f, true, { "ding" } },
        { 100, 0.9f, true, {} },
        { 133, 0.2f, true, {} },
        { 166, 0.8f, true, { "ding" } },
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.time);
        Evaluate(frame.time, { { 1, { { "blink", frame.blink } } } });
        const SVxARSceneEffectState* state = context->effectState(CVxString("hat"), 1);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(!state->disabled, frame.on);
        EXPECT_EQ(state->enableTime, frame.on ? 66 : 0);
        EXPECT_EQ(Played(), frame.sounds);
    }
}

} // namespace
