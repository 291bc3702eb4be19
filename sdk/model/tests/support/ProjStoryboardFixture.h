#pragma once

#include "ProjClipFixture.h"

#include <vector>

// The clip fixture with "Storyboard" instances for captions and stickers, each detached when the
// test ends, as the owners' effect holders would.
struct ProjStoryboardFixture : ProjClipFixture {
    void TearDown() override
    {
        for (const CVxRefPtr<CVxAppFxInstance>& effect : effects)
            effect->detachEffect(nullptr);
        ProjClipFixture::TearDown();
    }

    CVxRefPtr<CVxAppFxInstance> storyboard()
    {
        CVxRefPtr<CVxAppFxInstance> effect = context.createVideoAppFx("Storyboard");
        effects.push_back(effect);
        return effect;
    }

    std::vector<CVxRefPtr<CVxAppFxInstance>> effects;
};
