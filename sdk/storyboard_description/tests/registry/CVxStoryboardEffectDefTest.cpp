/*
 * Checks how an effect definition accepts, refuses and finds parameter declarations. The tests
 * declare parameters, look them up by name and compare the stored fields, while the captured log
 * tells a reported refusal from a silent one. A name already taken is reported, whereas a float
 * with a bad range or no name, or an object without a parser, is refused without a record.
 */
#include "CVxStoryboardEffectDef.h"

#include "StoryboardLogTest.h"
#include "VxParseMaskJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxStoryboardEffectDefTest : public StoryboardLogTest {
protected:
    CVxStoryboardEffectDef m_def { 10000, VxStoryboardFilter, CVxString("plugin:test"), false };
};

TEST_F(CVxStoryboardEffectDefTest, AFloatOutsideItsRangeIsDroppedSilently)
{
    // Both ends of a range count as inside it, so the single point 3 to 3 accepts 3. The range 1
    // to -1 can hold no default, and the last row has a good range but no name.
    const struct {
        const char* name;
        double defaultValue;
        double minValue;
        double maxValue;
        bool declared;
    } cases[] = {
        { "inverted", 0, 1, -1, false },
        { "belowMin", -1, 0, 1, false },
        { "aboveMax", 2, 0, 1, false },
        { "onMin", 0, 0, 1, true },
        { "onMax", 1, 0, 1, true },
        { "point", 3, 3, 3, true },
        { "", 0, 0, 1, false },
    };
    for (const auto& c : cases) {
        m_def.DeclareFloatParam(CVxString(c.name), c.defaultValue, c.minValue, c.maxValue);
        EXPECT_EQ(m_def.FindParamDef(CVxString(c.name)) != nullptr, c.declared) << c.name;
    }
    EXPECT_TRUE(takeLog().empty());
    // The three accepted rows keep their declaration order, with no gaps left by the refused ones.
    ASSERT_EQ(m_def.paramDefs().size(), 3u);
    EXPECT_EQ(m_def.paramDefs()[0].name, CVxString("onMin"));
    EXPECT_EQ(m_def.paramDefs()[2].name, CVxString("point"));
}

// A name inside a larger text finds what the same name as a string finds, with few declarations
// and with many.
TEST_F(CVxStoryboardEffectDefTest, ANameInATextFindsTheDeclarationOfItsString)
{
    // The slices are "radius", "radiu", "radiuss", "RADIUS" and an empty one, so a lookup that
    // ignored the length or the case would find a wrong match.
    const CVxString text("xradiusxradiuxradiussxRADIUSx");
    const struct {
        int position;
        int length;
        bool found;
    } names[] = { { 1, 6, true }, { 8, 5, false }, { 14, 7, false }, { 22, 6, false }, { 0, 0, false } };
    for (int declared : { 1, 8, 9, 40 }) {
        CVxStoryboardEffectDef def { 10000, VxStoryboardFilter, CVxString("plugin:test"), false };
        def.DeclareFloatParam(CVxString("radius"), 0, 0, 1);
        for (int i = 1; i < declared; ++i)
            def.DeclareFloatParam(CVxString("p%1").arg(i), 0, 0, 1);
        for (const auto& n : names) {
            const CVxStringRef name(&text, n.position, n.length);
            const SVxStoryboardParamDef* found = def.FindParamDef(name);
            EXPECT_EQ(found, def.FindParamDef(name.toString())) << declared << " " << n.position;
            EXPECT_EQ(found != nullptr, n.found) << declared << " " << n.position;
        }
        // With 9 declarations, "radius" is followed by p1 to p8 and the last is p8. With one there
        // is no p0, hence the condition below.
        const CVxString last = CVxString("p%1").arg(declared - 1);
        if (declared > 1)
            EXPECT_EQ(def.FindParamDef(CVxStringRef(&last, 0, last.size())), &def.paramDefs().back()) << declared;
    }
}

TEST_F(CVxStoryboardEffectDefTest, TheFirstDeclarationOfANameStays)
{
    m_def.DeclareStringParam(CVxString("mode"), 4, CVxString("add"));
    m_def.DeclareFloatParam(CVxString("mode"), 0, 0, 1);
    m_def.DeclareBooleanParam(CVxString("mode"), true);
    m_def.DeclareColorParam(CVxString("mode"), { 1, 1, 1, 1 });
    // Taking the log empties it, so it is kept in a string before searching.
    const std::string log = takeLog();
    EXPECT_NE(log.find("Effect mode already existed!"), std::string::npos);
    const SVxStoryboardParamDef* mode = m_def.FindParamDef(CVxString("mode"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->type, VxStoryboardParamString);
    EXPECT_EQ(mode->stringKind, 4);
    EXPECT_EQ(mode->defaultString, CVxString("add"));
    EXPECT_EQ(mode->defaultValue, 0);
    EXPECT_EQ(m_def.paramDefs().size(), 1u);
    // A taken name and an empty one are refused, but names differ by case, so "Mode" is still
    // free.
    EXPECT_FALSE(m_def.CanDeclareParam(CVxString("mode")));
    EXPECT_FALSE(m_def.CanDeclareParam(CVxString()));
    EXPECT_TRUE(m_def.CanDeclareParam(CVxString("Mode")));
}

TEST_F(CVxStoryboardEffectDefTest, AnObjectParameterNeedsItsParser)
{
    // The test keeps its own reference, so the holder check at the end can show that the
    // definition took a second one.
    CVxRefPtr<CVxFxArbitraryData> fallback(new CVxFxArbitraryData);
    m_def.DeclareObjectParam(CVxString("region"), fallback, nullptr);
    EXPECT_FALSE(m_def.FindParamDef(CVxString("region")));
    // This takes the name first, so a name check on the object declared next would leave a
    // duplicate record in the log.
    m_def.DeclareStringParam(CVxString("path"), 2, CVxString());
    // Without a parser not even the name is checked.
    m_def.DeclareObjectParam(CVxString("path"), fallback, nullptr);
    EXPECT_TRUE(takeLog().empty());

    m_def.DeclareObjectParam(CVxString("region"), fallback, parseMaskRegionInfoJson);
    const SVxStoryboardParamDef* region = m_def.FindParamDef(CVxString("region"));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->type, VxStoryboardParamArbitrary);
    EXPECT_EQ(region->parser, parseMaskRegionInfoJson);
    EXPECT_EQ(region->defaultObject.get(), fallback.get());
    EXPECT_FALSE(fallback->hasOneHolder());
}

} // namespace
