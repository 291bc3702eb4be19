#include "CVxProjAudioFx.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using ProjClipThreadsTest = ProjClipFixture;

// An engine thread reads what it may read while the clip plays, the GUI thread edits it; the
// ThreadSanitizer run shows any read that misses its lock.
TEST_F(ProjClipThreadsTest, EngineReadsWhileTheGuiThreadEdits)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    CVxRefPtr<CVxProjVideoFx> effect;
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur", &effect));
    // The volume effect is made on first need through the context's resources, which live on the
    // GUI thread; the engine only reads the one made there.
    ASSERT_NE(clip->getAudioVolumeFx(), nullptr);
    std::atomic<bool> done { false };
    std::thread engine([&] {
        float sum = 0;
        while (!done.load()) {
            float left = 0;
            float right = 0;
            clip->getVolumeGain(&left, &right);
            sum += left + right + effect->getZValue() + clip->getOpacity();
            if (CVxProjAudioFx* volume = clip->getAudioVolumeFx())
                sum += float(volume->listIndex());
            sum += float(clip->getFxCount() + clip->getAudioFxCount() + clip->getBlendingMode());
            clip->getImageMotionROI(nullptr, nullptr);
        }
        EXPECT_GE(sum, 0.0f);
    });
    for (int i = 0; i < 200; ++i) {
        clip->setVolumeGain(float(i), float(i));
        effect->setZValue(float(i));
        clip->setBlendingMode(i % 19);
        clip->setImageMotionROI({ -1, 1, 1, -1 }, { -0.5f, 0.5f, 0.5f, -0.5f });
        clip->appendAudioFx("Audio Echo");
        clip->removeAudioFx(0);
    }
    done = true;
    engine.join();
}

} // namespace
