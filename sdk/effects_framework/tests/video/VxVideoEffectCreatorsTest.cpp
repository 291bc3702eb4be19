/*
 * Registers two pass-through effects with the builtin registry and creates them by name. They
 * share one effect class and differ in a descriptor flag, which decides whether creation without a
 * resource manager is refused. The objects come back as counted references that the tests release
 * by hand.
 */
#include "VxVideoEffectCreators.h"
#include "CTestResourceManager.h"
#include "CVxBaseEffectDescriptor.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

namespace {

// A GPU effect with settings and matching geometry, which needs a resource manager.
template <std::uint32_t Flags> class CFlaggedDescriptor : public CVxBaseEffectDescriptor {
public:
    explicit CFlaggedDescriptor(const char* name)
        : CVxBaseEffectDescriptor(name)
    {
    }

protected:
    std::uint32_t GetFlags() override { return Flags; }
};

// Does no drawing, since the tests create effects and never render with them.
class CPassingEffect : public CVxBaseGPUVideoEffect {
protected:
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        return VxResultSuccess;
    }
};

using CNeedsManager = CFlaggedDescriptor<0xE3>;
using CFreeStanding = CFlaggedDescriptor<0xE3 | VxVideoEffectNoResourceManager>;

// Registration happens when these namespace-scope objects are constructed, before the tests run,
// and the name given here is the key for CreateBuiltinVideoEffect.
const CVxBuiltinVideoEffectRegistration kVortex(
    "vortex", VxCreateVideoEffectDescriptor<CNeedsManager>, VxCreateVideoEffect<CNeedsManager, CPassingEffect>);
const CVxBuiltinVideoEffectRegistration kKaleido(
    "kaleido", VxCreateVideoEffectDescriptor<CFreeStanding>, VxCreateVideoEffect<CFreeStanding, CPassingEffect>);

TEST(VxVideoEffectCreatorsTest, EffectsWithoutTheFlagNeedAResourceManager)
{
    IVxVideoEffect* effect = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffect("vortex", nullptr, 0, &effect), VxResultNullPointer);
    EXPECT_EQ(effect, nullptr);

    CVxComPtr<CTestResourceManager> manager(new CTestResourceManager);
    ASSERT_EQ(CreateBuiltinVideoEffect("vortex", manager.get(), 0x1234, &effect), VxResultSuccess);
    IVxVideoEffectResourceManager* held = nullptr;
    effect->GetResourceManager(&held);
    // The cast picks the address of the manager's interface, the one the effect was given, so like
    // pointers are compared.
    EXPECT_EQ(held, static_cast<IVxVideoEffectResourceManager*>(manager.get()));
    // GetResourceManager hands out a reference of its own, so it is released apart from the
    // effect.
    held->Release();
    effect->Release();

    ASSERT_EQ(CreateBuiltinVideoEffect("kaleido", nullptr, 0, &effect), VxResultSuccess);
    SVxEffectInfo info;
    effect->GetEffectInfo(&info);
    EXPECT_EQ(info.name, "kaleido");
    effect->Release();
}

TEST(VxVideoEffectCreatorsTest, EveryEffectGetsADescriptorOfItsOwn)
{
    IVxVideoEffect* first = nullptr;
    IVxVideoEffect* second = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffect("kaleido", nullptr, 0, &first), VxResultSuccess);
    ASSERT_EQ(CreateBuiltinVideoEffect("kaleido", nullptr, 0, &second), VxResultSuccess);
    IVxEffectDescriptor* a = nullptr;
    IVxEffectDescriptor* b = nullptr;
    first->GetEffectDescriptor(&a);
    second->GetEffectDescriptor(&b);
    // Both effects are alive at this point, so a shared descriptor would show as equal pointers.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->IsVideoEffect(), 1);
    a->Release();
    b->Release();
    first->Release();
    second->Release();
}

} // namespace
