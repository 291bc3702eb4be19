#include "CVxVideoEffectCache.h"

#include "GraphTesting.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Makes stand-ins of the names it knows, each with the sub-effects given, and writes down each call.
class CStandInMaker {
public:
    std::map<std::string, std::vector<CVxByteArray>> known;
    std::vector<std::string> calls;

    VxVideoEffectMaker maker()
    {
        // The lambda holds this, so the CStandInMaker must outlive the cache that calls it. The
        // tests declare it before the cache, which destroys it after.
        return [this](const CVxByteArray& name, IVxVideoEffectResourceManager*) -> CVxComPtr<IVxVideoEffect> {
            // Logged before the lookup, so a name that yields null counts as a call too.
            calls.push_back(name.constData());
            const auto found = known.find(name.constData());
            if (found == known.end())
                return nullptr;
            STestEffectShape shape = StandInShape();
            shape.subEffectNames = found->second;
            const auto descriptor = CTestEffectDescriptor::create(name.constData(), shape);
            auto* effect = new CStandInEffect({});
            effect->InitEffect(descriptor.get(), nullptr, 0);
            return CVxComPtr<IVxVideoEffect>(effect->videoEffect());
        };
    }
};

CVxComPtr<IVxVideoEffect> SubEffectOf(IVxVideoEffect* effect, const char* name)
{
    // Stays null when GetSubEffect hands nothing out, so a test can check for an absent
    // sub-effect.
    IVxVideoEffect* sub = nullptr;
    effect->GetSubEffect(CVxByteArray(name), &sub);
    return CVxComPtr<IVxVideoEffect>(sub);
}

TEST(CVxVideoEffectCacheTest, AnEffectComesWithTheSubEffectsItsDescriptorNamesEachMadeOnce)
{
    CStandInMaker making;
    making.known
        = { { "parent", { CVxByteArray("a"), CVxByteArray("b") } }, { "a", {} }, { "b", { CVxByteArray("a") } } };
    CVxVideoEffectCache cache(nullptr, making.maker());
    const CVxComPtr<IVxVideoEffect> parent = cache.effect(CVxByteArray("parent"));
    ASSERT_TRUE(parent);
    const CVxComPtr<IVxVideoEffect> a = cache.find(CVxByteArray("a"));
    const CVxComPtr<IVxVideoEffect> b = cache.find(CVxByteArray("b"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(SubEffectOf(parent.get(), "a").get(), a.get());
    EXPECT_EQ(SubEffectOf(parent.get(), "b").get(), b.get());
    EXPECT_EQ(SubEffectOf(b.get(), "a").get(), a.get());
    EXPECT_EQ(cache.effect(CVxByteArray("parent")).get(), parent.get());
    // The parent's sub-effects are made in descriptor order, a and then b. When b asks for a in
    // turn, it is already cached, so a is logged once; the second request for parent adds no call
    // either.
    EXPECT_EQ(making.calls, (std::vector<std::string> { "parent", "a", "b" }));
    cache.release();
}

TEST(CVxVideoEffectCacheTest, AnEffectWhoseSubEffectCannotBeMadeIsNotKeptAndIsTriedAgain)
{
    struct SCase {
        const char* name;
        std::map<std::string, std::vector<CVxByteArray>> known;
        // The first entry doubles as the name to request. A failure is not remembered, so the
        // second try repeats the calls of the first.
        std::vector<std::string> callsOfTwoTries;
    };
    const SCase cases[] = {
        { "a sub-effect is missing", { { "broken", { CVxByteArray("missing") } } },
            { "broken", "missing", "broken", "missing" } },
        // A descriptor that names its own effect again would recurse without end.
        { "a sub-effect names its parent", { { "loop", { CVxByteArray("loop") } } }, { "loop", "loop" } },
        { "the effect is unknown", {}, { "unknown", "unknown" } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInMaker making;
        making.known = c.known;
        CVxVideoEffectCache cache(nullptr, making.maker());
        const CVxByteArray name(c.callsOfTwoTries.front().c_str());
        EXPECT_FALSE(cache.effect(name));
        EXPECT_FALSE(cache.effect(name));
        EXPECT_FALSE(cache.find(name));
        // For "loop" the nested request for the same name must fail before it reaches the maker:
        // two tries log two calls, not four.
        EXPECT_EQ(making.calls, c.callsOfTwoTries);
    }
}

} // namespace

TEST(CVxVideoEffectCacheTest, ASubEffectWhoseRowHasNoEffectYetIsLeftOut)
{
    // A name that no row has is no unfilled row: it still fails its parent.
    EXPECT_FALSE(IsBuiltinVideoEffectUnfilled("no such effect"));
    // Rows get their effects library by library: the test takes one of the last that has none yet.
    const char* unfilled = nullptr;
    for (const char* name : { "ar scene", "custom avatar", "graph renderer" }) {
        if (!unfilled && IsBuiltinVideoEffectUnfilled(name))
            unfilled = name;
    }
    if (!unfilled)
        GTEST_SKIP() << "every row of the built-in table has its effect";
    CStandInMaker making;
    // The table lacks the unfilled name, so the maker would return null for it, yet unlike
    // "missing" above it must not fail the parent.
    making.known = { { "parent", { CVxByteArray(unfilled), CVxByteArray("a") } }, { "a", {} } };
    CVxVideoEffectCache cache(nullptr, making.maker());
    const CVxComPtr<IVxVideoEffect> parent = cache.effect(CVxByteArray("parent"));
    ASSERT_TRUE(parent);
    EXPECT_FALSE(SubEffectOf(parent.get(), unfilled));
    EXPECT_TRUE(SubEffectOf(parent.get(), "a"));
}
