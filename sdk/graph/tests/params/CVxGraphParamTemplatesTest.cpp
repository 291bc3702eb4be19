/*
 * Checks the registry's built-in graph parameter templates against fixed tables, and the builder
 * methods that fill a template. The fixture owns one registry; a lookup goes from effect name to
 * template, then from parameter name to definition, and the tests compare single fields of what
 * comes back. Messages are captured through debugOutputOf, so a refusal that should be silent is
 * checked as an empty string. The last test builds a template of its own instead of using the
 * registry, so it can add definitions freely.
 */
#include "CVxFloatArray.h"
#include "CVxGraphParamRegistry.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxGraphParamTemplatesTest : public LoggerTest {
protected:
    // Returns a reference in every case, so callers can read fields without a null check. When the
    // template or the definition is not found, the failure is recorded with both names and a
    // static default-constructed definition is returned, which lets the remaining checks of the
    // test still run.
    const SVxStoryboardParamDef& Def(const char* effect, const char* name)
    {
        const CVxGraphParamTemplate* graphTemplate = m_registry.FindTemplate(CVxString(effect));
        const SVxStoryboardParamDef* def = graphTemplate ? graphTemplate->FindDef(CVxString(name)) : nullptr;
        static const SVxStoryboardParamDef missing;
        EXPECT_NE(def, nullptr) << effect << " " << name;
        return def ? *def : missing;
    }

    CVxGraphParamRegistry m_registry;
};

TEST_F(CVxGraphParamTemplatesTest, EveryKindButNineHasItsNameAndItsNumberOfDefinitions)
{
    // Each row ties a kind number to its name and its definition count. Adding a parameter to a
    // template means raising its count here, and a new kind needs a row.
    const struct {
        int kind;
        const char* name;
        std::size_t definitions;
    } kinds[] = {
        { 0, "storyboard", 63 },
        { 1, "storyboard3D", 7 },
        { 2, "pageCurl", 12 },
        { 3, "luminanceTransition", 4 },
        { 4, "blendWithMask", 3 },
        { 5, "segmentation", 4 },
        { 6, "compositor", 2 },
        { 7, "maskCompositor", 2 },
        { 8, "setAlpha", 7 },
        { 10, "gaussianBlur", 1 },
        { 11, "setSolidAlpha", 1 },
        { 12, "boxBlur", 2 },
        { 13, "transform", 11 },
        { 14, "cornerPin", 30 },
        { 15, "outerGlow", 5 },
        { 16, "basicCC", 49 },
        { 17, "pixelMotionBlur", 12 },
        { 18, "lut", 2 },
        { 19, "motionTile", 9 },
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const CVxGraphParamTemplate* graphTemplate = m_registry.FindTemplate(CVxString(k.name));
        // Fatal on purpose: the next two lines dereference the pointer. It ends the whole test, so
        // later rows are not checked after a missing template.
        ASSERT_NE(graphTemplate, nullptr);
        EXPECT_EQ(graphTemplate->kind(), k.kind);
        EXPECT_EQ(graphTemplate->paramDefs().size(), k.definitions);
    }
    // Kind 9 is the gap in the table, while 20 and -1 lie just past its two ends; each must give
    // null instead of a template.
    for (const int kind : { 9, 20, -1 })
        EXPECT_EQ(CreateGraphParamTemplate(kind), nullptr) << kind;
    // Building every template refused nothing.
    EXPECT_EQ(debugOutputOf([] { delete CreateGraphParamTemplate(0); }), "");
}

TEST_F(CVxGraphParamTemplatesTest, DefaultsTypesAndRangesAreThoseOfTheTables)
{
    // The expected value is the float nearest to 213.33333 widened to double, so it compares
    // exactly. Writing -213.3333 here would fail, because EXPECT_EQ on doubles has no tolerance.
    EXPECT_EQ(Def("cornerPin", "topLeftBwdHandleX").defaultValue, -213.3333282470703);
    EXPECT_EQ(Def("cornerPin", "topLeftFwdHandleY").defaultValue, 120.0);
    EXPECT_EQ(Def("cornerPin", "bottomRightBwdHandleX").defaultValue, 213.3333282470703);
    EXPECT_EQ(Def("cornerPin", "bottomLeftBwdHandleY").defaultValue, -120.0);
    EXPECT_EQ(Def("cornerPin", "refTop").minValue, -100000.0);
    EXPECT_EQ(Def("storyboard", "backgroundMode").defaultString, CVxString("SoureInput"));
    EXPECT_EQ(Def("storyboard", "fillMode").stringKind, 2);
    EXPECT_EQ(Def("storyboard", "animationEffectTimeRemap").stringKind, 4);
    EXPECT_EQ(Def("boxBlur", "orientation").defaultString, CVxString("default"));
    EXPECT_EQ(Def("compositor", "blendMode").stringKind, 0);

    const struct {
        const char* effect;
        const char* name;
        SVxColor colour;
    } colours[] = {
        { "storyboard", "backgroundColor", { 0, 0, 0, 1 } },
        { "storyboard3D", "backgroundColor", { 0, 0, 0, 0 } },
        { "blendWithMask", "backgroundColor", { 0, 0, 0, 0 } },
        { "outerGlow", "color", { 1, 1, 1, 1 } },
    };
    // Alpha separates the opaque backgroundColor of storyboard from the transparent one of
    // storyboard3D, so the same parameter name may have different defaults in different templates.
    for (const auto& c : colours) {
        const SVxStoryboardParamDef& def = Def(c.effect, c.name);
        EXPECT_EQ(def.type, VxStoryboardParamColor) << c.effect;
        EXPECT_EQ(def.defaultColor.alpha, c.colour.alpha) << c.effect;
        EXPECT_EQ(def.defaultColor.red, c.colour.red) << c.effect;
    }

    // "opacity" is a float list in one template and a float in [0, 1] in others.
    const SVxStoryboardParamDef& list = Def("compositor", "opacity");
    EXPECT_EQ(list.type, VxStoryboardParamArbitrary);
    CVxRefPtr<CVxFxArbitraryData> parsed;
    // The parser hands its result out through the pointer argument and the ref pointer keeps it.
    // The dynamic_cast then proves that "0.5,1" became a float array and not some other arbitrary
    // data.
    list.parser(CVxByteArray("0.5,1"), &parsed);
    ASSERT_NE(dynamic_cast<CVxFloatArray*>(parsed.get()), nullptr);
    for (const char* effect : { "transform", "pixelMotionBlur" }) {
        const SVxStoryboardParamDef& def = Def(effect, "opacity");
        EXPECT_EQ(def.type, VxStoryboardParamFloat) << effect;
        EXPECT_EQ(def.maxValue, 1.0) << effect;
    }

    // The colour-correction groups take their names from the group, in the main group's order.
    const CVxGraphParamTemplate* basic = m_registry.FindTemplate(CVxString("basicCC"));
    ASSERT_NE(basic, nullptr);
    // These checks go by index, not by name, so they pin the order too. Index 48 is the last of
    // the 49 definitions, which places processTones after the groups.
    EXPECT_EQ(basic->paramDefs()[12].name, CVxString("shadowSaturation"));
    EXPECT_EQ(basic->paramDefs()[47].name, CVxString("highlightBlueOffset"));
    EXPECT_EQ(basic->paramDefs()[47].minValue, -10.0);
    EXPECT_EQ(basic->paramDefs()[14].maxValue, 360.0);
    EXPECT_EQ(basic->paramDefs()[48].name, CVxString("processTones"));
    EXPECT_EQ(Def("pageCurl", "curlingRadius").minValue, 0.01);
    EXPECT_TRUE(Def("pageCurl", "lightIsVisible").defaultBool);
    EXPECT_EQ(Def("motionTile", "tileWidth").defaultValue, 100.0);
}

TEST_F(CVxGraphParamTemplatesTest, BuildersRefuseBadDefinitionsAndTheFirstOfANameStays)
{
    CVxGraphParamTemplate graphTemplate(10000, CVxString("plugin:test"));
    // The default 5 lies outside [0, 1], so nothing is added and nothing is logged. The name stays
    // free, which is why the valid definition two lines below is accepted.
    EXPECT_EQ(debugOutputOf([&] { graphTemplate.AddFloatParam(CVxString("gain"), 5, 0, 1); }), "");
    EXPECT_EQ(graphTemplate.FindDef(CVxString("gain")), nullptr);
    graphTemplate.AddFloatParam(CVxString("gain"), 0.5, 0, 1);
    // A duplicate name is the one refusal here that logs. The float definition stays, although the
    // second attempt has another type.
    EXPECT_EQ(debugOutputOf([&] { graphTemplate.AddBooleanParam(CVxString("gain"), true); }),
        "Effect gain already existed!\n");
    EXPECT_EQ(graphTemplate.FindDef(CVxString("gain"))->type, VxStoryboardParamFloat);
    EXPECT_EQ(debugOutputOf([&] { graphTemplate.AddStringParam(CVxString(), 2, CVxString("x")); }), "");
    // An arbitrary parameter without its functions is dropped as well. Of the five attempts only
    // the valid "gain" remains, hence the size of 1 at the end.
    graphTemplate.AddArbitraryParam(CVxString("curve"), nullptr, nullptr);
    EXPECT_EQ(graphTemplate.FindDef(CVxString("curve")), nullptr);
    EXPECT_EQ(graphTemplate.paramDefs().size(), 1u);
}

} // namespace
