#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// What a stand-in was given in one render or preparation.
struct SStandInCall {
    CVxComPtr<IVxEffectSettings> settings;
    IVxEffectContext* context = nullptr;
    IVxVideoFrame* input = nullptr;
    IVxVideoFrame* output = nullptr;
    bool prepared = false;
    std::vector<IVxVideoFrame*> inputs;
    std::int32_t renderFlags = 0;
};

// An effect made on a built-in descriptor that records its calls and draws what the test asks: it
// takes the place of a sub-effect whose own library is not built yet, or of one whose step a test
// wants to fail.
class CStandInEffect : public CVxBaseGPUVideoEffect {
public:
    std::vector<SStandInCall> calls;
    std::function<VxResult(IVxVideoFrame* input, IVxVideoFrame* output)> draw;
    int cacheDrops = 0; // calls of ReleaseCachedResources

    // A stand-in on the named built-in descriptor, attached to the parent under that name; the
    // holder keeps it alive.
    static CStandInEffect* Attach(IVxVideoEffect* parent, IVxVideoEffectResourceManager* manager, const char* name,
        std::vector<CVxComPtr<IVxVideoEffect>>* holder)
    {
        IVxEffectDescriptor* made = nullptr;
        EXPECT_EQ(CreateBuiltinVideoEffectDescriptor(name, &made), VxResultSuccess) << name;
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        auto* standIn = new CStandInEffect();
        standIn->InitEffect(descriptor.get(), manager, 0);
        holder->emplace_back(standIn->videoEffect());
        parent->SetSubEffect(name, standIn->videoEffect());
        return standIn;
    }

protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override
    {
        if (settings)
            settings->AddRef();
        // An evaluation without drawing (a negative flag) may come without frames.
        IVxVideoFrame* input = count ? inputs[0] : nullptr;
        calls.push_back({ CVxComPtr<IVxEffectSettings>(settings), context, input, output, false,
            std::vector<IVxVideoFrame*>(inputs, inputs + count), renderFlags });
        return draw ? draw(input, output) : VxResultSuccess;
    }
    void ReleaseCachedResources() override { ++cacheDrops; }
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void*, bool) override
    {
        if (settings)
            settings->AddRef();
        calls.push_back({ CVxComPtr<IVxEffectSettings>(settings), context, nullptr, nullptr, true, {} });
    }
};
