/*
 * Checks the answers a parameter set gives when an effect asks for a value at a time. Most tests
 * read a small effect element into a set through the fixture's registry, call the getters with a
 * time and optional expression variables, and compare the result with hand-worked numbers.
 * Messages gather in a log that takeLog hands over and empties, so a test drains it before the
 * calls whose messages it wants to see.
 */
#include "CVxStoryboardParamSet.h"

#include "CVxStoryboardParamRegistry.h"
#include "NumericLocale.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// gtest builds a new fixture for each test, so nothing the registry remembers passes from one test
// to the next. Sets are locals of the test body and are gone before the registry they work with.
class CVxStoryboardParamSetTest : public StoryboardLogTest {
protected:
    std::unique_ptr<CVxStoryboardParamSet> read(const char* effect, const std::string& children)
    {
        return ReadEffect(m_registry, effect, children);
    }

    CVxStoryboardParamRegistry m_registry { false };
};

TEST_F(CVxStoryboardParamSetTest, SourcesAreTakenInTheirOrder)
{
    const char* const animation = "<animation paramName=\"radius\"><key time=\"0\" value=\"0.1\"/></animation>";
    const char* const expression = "<param name=\"radius\" value=\"expr:TIME / 1000\"/>";
    const char* const value = "<param name=\"radius\" value=\"0.7\"/>";
    // Each row drops the strongest source of the row before: animation, then expression, then
    // static value, then the declared default. At 500 the expression gives 500 / 1000 = 0.5; a 0.7
    // there would mean the static value had won.
    const struct {
        std::string children;
        double atHalfASecond;
    } cases[] = {
        { std::string(value) + expression + animation, 0.1 },
        { std::string(value) + expression, 0.5 },
        { value, 0.7 },
        { "", 0.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        EXPECT_EQ(read("vortex", c.children)->GetFloat(CVxString("radius"), 500, nullptr), c.atHalfASecond);
    }
}

// A set its owner drives: each value set replaces the last, and read or set ones alike, a
// remembered lookup gives the newest; an undeclared name is left out.
TEST_F(CVxStoryboardParamSetTest, ASetValueReplacesTheValueBeforeIt)
{
    const auto set = read("fillColor", "<param name=\"color\" value=\"1,0,0,1\"/>");
    // This read comes before any SetValue so that a lookup of color is already remembered when the
    // value starts to change.
    EXPECT_EQ(set->GetColor(CVxString("color"), 0, nullptr).red, 1);
    for (const float green : { 0.25f, 0.75f }) {
        SVxStoryboardParamValue value;
        value.name = CVxString("color");
        value.type = VxStoryboardParamColor;
        value.color = { 0, green, 0, 1 };
        set->SetValue(value);
        const SVxColor got = set->GetColor(CVxString("color"), 0, nullptr);
        EXPECT_EQ(got.red, 0);
        EXPECT_EQ(got.green, green);
    }
    SVxStoryboardParamValue undeclared;
    undeclared.name = CVxString("colour");
    set->SetValue(undeclared);
    EXPECT_EQ(set->FindValue(CVxString("colour")), nullptr);
}

// Getters remember the names they were asked for; their answers must follow each name's text and
// the set's contents, never a remembered answer that no longer holds.
TEST_F(CVxStoryboardParamSetTest, RememberedNamesFollowTheirTextAndTheSet)
{
    // The first 13 names get the values 0.01 to 0.13 by position; transY, the last, is left
    // without one for the AddValue further down.
    const char* const names[]
        = { "progress", "border", "borderColorRed", "borderColorGreen", "borderColorBlue", "borderColorAlpha",
              "borderColorSoftness", "anchorX", "anchorY", "scaleX", "scaleY", "rotationZ", "transX", "transY" };
    const auto valueText = [](int i) { return std::string(i < 9 ? "0.0" : "0.") + std::to_string(i + 1); };
    std::string children;
    for (int i = 0; i < 13; ++i)
        children += "<param name=\"" + std::string(names[i]) + "\" value=\"" + valueText(i) + "\"/>";
    const auto set = read("alphaPattern", children);

    // More names than there are remembered lookups, by new and by kept strings.
    std::vector<CVxString> kept;
    // These strings live to the end of the test, while those built inside the loop are temporaries
    // whose memory a later name may reuse. A lookup recognised by address alone could then answer
    // for the wrong name.
    for (const char* name : names)
        kept.emplace_back(name);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 13; ++i) {
            EXPECT_DOUBLE_EQ(set->GetFloat(CVxString(names[i]), 0, nullptr), (i + 1) / 100.0) << names[i];
            EXPECT_DOUBLE_EQ(set->GetFloat(kept[std::size_t(i)], 0, nullptr), (i + 1) / 100.0) << names[i];
        }
    }

    // Names over the same units that end at different lengths.
    static const char16_t units[] = u"borderColorRed";
    // Both raw strings start at this address and fromRawData does not copy the units, so the
    // length has to tell them apart: all 14 units are borderColorRed, the first 6 are border.
    const CVxChar* unitsStart = reinterpret_cast<const CVxChar*>(units);
    for (int round = 0; round < 2; ++round) {
        EXPECT_DOUBLE_EQ(set->GetFloat(CVxString::fromRawData(unitsStart, 14), 0, nullptr), 0.03);
        EXPECT_DOUBLE_EQ(set->GetFloat(CVxString::fromRawData(unitsStart, 6), 0, nullptr), 0.02);
    }

    // The same string object, changed in place.
    CVxString name("transX");
    EXPECT_DOUBLE_EQ(set->GetFloat(name, 0, nullptr), 0.13);
    // Index 5 is the last letter, so transX becomes transY. That name has no value yet, and the
    // next read must fall back to 0 instead of repeating 0.13.
    name[5] = CVxChar('Y');
    EXPECT_EQ(set->GetFloat(name, 0, nullptr), 0);

    // A value added after its name was read without one.
    SVxStoryboardParamValue late;
    late.name = CVxString("transY");
    late.number = 0.5;
    // The set has already answered for transY without a value, and that remembered answer has to
    // be given up here.
    set->AddValue(late);
    EXPECT_EQ(set->GetFloat(name, 0, nullptr), 0.5);
    EXPECT_EQ(set->GetFloat(kept.back(), 0, nullptr), 0.5);

    // Another definition declares other names.
    const CVxString opacity("opacity");
    // alphaPattern does not declare opacity, so the read gives 0 and logs. After the switch to
    // transform the same string gets that effect's default of 1: a remembered refusal ends with
    // the definition.
    takeLog();
    EXPECT_EQ(set->GetFloat(opacity, 0, nullptr), 0);
    EXPECT_NE(takeLog().find("Invalid parameter name opacity"), std::string::npos);
    set->SetEffectDef(m_registry.FindEffectDef(CVxString("transform")));
    EXPECT_EQ(set->GetFloat(opacity, 0, nullptr), 1);
}

TEST_F(CVxStoryboardParamSetTest, AskingByTheWrongTypeOrNameGivesTheNeutralValue)
{
    const auto set = read("edge",
        "<param name=\"strength\" value=\"0.9\"/><param name=\"keepRGB\" value=\"true\"/>"
        "<param name=\"type\" value=\"Laplace\"/><param name=\"color\" value=\"1,0,0,1\"/>");
    // The rows do not drive the calls. All seven calls run first, the log is taken once, and each
    // message is looked up in it; the call text just labels a failure.
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        { "float of a boolean", "Parameter keepRGB type is not float!" },
        { "boolean of a float", "Parameter strength type is not boolean!" },
        { "string of a colour", "Parameter color type is not string!" },
        { "colour of a string", "Parameter type type is not SVxColor!" },
        { "float of a name", "Invalid parameter name Strength" },
        { "arbitrary of a float", "Parameter strength of edge is not arbitrary type!" },
        { "arbitrary of a name", "Invalid parameter id shape for edge" },
    };
    takeLog();
    EXPECT_EQ(set->GetFloat(CVxString("keepRGB"), 0, nullptr), 0);
    EXPECT_FALSE(set->GetBool(CVxString("strength")));
    EXPECT_TRUE(set->GetString(CVxString("color")).isEmpty());
    const SVxColor none = set->GetColor(CVxString("type"), 0, nullptr);
    EXPECT_EQ(none.red + none.green + none.blue + none.alpha, 0);
    EXPECT_EQ(set->GetFloat(CVxString("Strength"), 0, nullptr), 0);
    CVxRefPtr<CVxFxArbitraryData> object;
    set->GetArbitrary(CVxString("strength"), 0, &object);
    set->GetArbitrary(CVxString("shape"), 0, &object);
    EXPECT_FALSE(object);
    const std::string log = takeLog();
    for (const auto& c : cases)
        EXPECT_NE(log.find(c.message), std::string::npos) << c.call;

    // An empty set answers without looking anything up.
    CVxStoryboardParamSet empty(&m_registry);
    // This set has a registry but no effect to check a name or type against. It gives neutral
    // answers and, unlike the calls above, logs nothing.
    EXPECT_EQ(empty.GetFloat(CVxString("radius"), 0, nullptr), 0);
    EXPECT_FALSE(empty.GetBool(CVxString("radius")));
    EXPECT_TRUE(empty.GetEffectName().isEmpty());
    EXPECT_FALSE(empty.IsFloatDefault(CVxString("radius"), 0));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(CVxStoryboardParamSetTest, ExpressionsOfColoursMustGiveColours)
{
    // At time 2 the tint is doubled: red 0.5 becomes 1, green 0.25 becomes 0.5 and alpha 1 becomes
    // 2, which shows that the result is not clamped to 1.
    const auto set = read("fillColor", "<param name=\"color\" value=\"expr:tint * TIME\"/>");
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("tint")] = CVxVariant(SVxColor { 0.5f, 0.25f, 0, 1 });
    const SVxColor color = set->GetColor(CVxString("color"), 2, vars.get());
    EXPECT_EQ(color.red, 1.0f);
    EXPECT_EQ(color.green, 0.5f);
    EXPECT_EQ(color.alpha, 2.0f);
    // Without the colour variable the expression gives a number: no colour at all.
    const SVxColor none = set->GetColor(CVxString("color"), 2, nullptr);
    EXPECT_EQ(none.red + none.green + none.blue + none.alpha, 0);
}

// Runs the same conversions under the C locale and a German one, where the decimal mark is a
// comma. The expected texts are the same for both, so formatting must not follow the locale.
class NumberTextTest : public CVxStoryboardParamSetTest, public ::testing::WithParamInterface<ENumericLocale> {
protected:
    void SetUp() override
    {
        CVxStoryboardParamSetTest::SetUp();
        UseNumericLocale(GetParam());
    }
    // Goes back to the C locale before the base cleans up, the reverse of SetUp, so that later
    // tests do not inherit the German one.
    void TearDown() override
    {
        UseNumericLocale(ENumericLocale::C);
        CVxStoryboardParamSetTest::TearDown();
    }
};

TEST_P(NumberTextTest, StringExpressionsFormatTheirNumbersWithSixDigits)
{
    // Numbers keep six significant digits and switch to an exponent when large or small: 1234567
    // becomes 1.23457e+06, and TIME / 3 at time 1 becomes 0.333333. Text passes through and +
    // joins it, while a colour comes out as 0.
    const struct {
        const char* expression;
        const char* text;
    } cases[] = {
        { "0.5", "0.5" },
        { "1234567", "1.23457e+06" },
        { "TIME / 3", "0.333333" },
        { "-0.000012345678", "-1.23457e-05" },
        { "label", "plain" },
        { "label + label", "plainplain" },
        { "tint", "0" },
    };
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("label")] = CVxVariant(CVxString("plain"));
    vars->variables()[CVxByteArray("tint")] = CVxVariant(SVxColor { 1, 1, 1, 1 });
    for (const auto& c : cases) {
        const auto set
            = read("boxBlur", std::string("<param name=\"orientation\" value=\"expr:") + c.expression + "\"/>");
        EXPECT_EQ(set->GetString(CVxString("orientation"), 1, vars.get()), CVxString(c.text)) << c.expression;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTextTest, ::testing::Values(ENumericLocale::C, ENumericLocale::German),
    [](const ::testing::TestParamInfo<ENumericLocale>& info) { return NumericLocaleName(info.param); });

TEST_F(CVxStoryboardParamSetTest, FloatDefaultsCompareWithinARelativeTolerance)
{
    const auto set = read("fastBlur", "");
    const auto zero = read("vortex", "");
    // radius defaults to 32, and the tolerance lies between 1e-13 and 1e-11 of it. Relative to a
    // default of 0 there is no room at all, so for angle even 1e-300 counts as changed, and so
    // does NaN.
    const struct {
        CVxStoryboardParamSet* set;
        const char* name;
        double value;
        bool isDefault;
    } cases[] = {
        { set.get(), "radius", 32, true },
        { set.get(), "radius", 32 * (1 + 1e-13), true },
        { set.get(), "radius", 32 * (1 + 1e-11), false },
        { zero.get(), "angle", 0, true },
        { zero.get(), "angle", 1e-300, false },
        { zero.get(), "angle", std::nan(""), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.set->IsFloatDefault(CVxString(c.name), c.value), c.isDefault) << c.name << " " << c.value;
    takeLog();
    EXPECT_FALSE(read("edge", "")->IsFloatDefault(CVxString("keepRGB"), 0));
    EXPECT_NE(takeLog().find("Parameter keepRGB type is not float!"), std::string::npos);
}

TEST_F(CVxStoryboardParamSetTest, SameStateComparesWhatAnEffectWouldRead)
{
    // radius stays at 0.2 from 0 to 1000 and then climbs to 0.8 at 2000, so times 0 and 1000 read
    // alike while 1500 reads 0.5.
    const std::string keys = "<animation paramName=\"radius\"><key time=\"0\" value=\"0.2\"/>"
                             "<key time=\"1000\" value=\"0.2\"/><key time=\"2000\" value=\"0.8\"/></animation>";
    const auto a = read("vortex", "<param name=\"angle\" value=\"30\"/>" + keys);
    const auto b = read("vortex", "<param name=\"angle\" value=\"30\"/>" + keys);
    EXPECT_TRUE(a->HasSameState(0, b.get(), 1000, nullptr));
    EXPECT_TRUE(a->HasSameState(1000, a.get(), 0, nullptr));
    EXPECT_FALSE(a->HasSameState(0, b.get(), 1500, nullptr));
    EXPECT_FALSE(a->HasSameState(0, nullptr, 0, nullptr));
    EXPECT_FALSE(a->HasSameState(0, read("vortex", "<param name=\"angle\" value=\"31\"/>" + keys).get(), 0, nullptr));
    // Here the other set has no angle, and in the next line no radius keys. Its defaults there are
    // 0 and 0.5, where this set reads 30 and 0.2.
    EXPECT_FALSE(a->HasSameState(0, read("vortex", keys).get(), 0, nullptr));
    EXPECT_FALSE(a->HasSameState(0, read("vortex", "<param name=\"angle\" value=\"30\"/>").get(), 0, nullptr));
    EXPECT_FALSE(a->HasSameState(0, read("fastBlur", "").get(), 0, nullptr));
    // What this set leaves to its defaults is not compared.
    EXPECT_TRUE(read("vortex", "")->HasSameState(0, a.get(), 0, nullptr));

    const auto colors = read("fillColor", "<param name=\"color\" value=\"0.1,0.2,0.3,1\"/>");
    EXPECT_TRUE(colors->HasSameState(
        0, read("fillColor", "<param name=\"color\" value=\"0.1,0.2,0.3,1\"/>").get(), 0, nullptr));
    EXPECT_FALSE(colors->HasSameState(
        0, read("fillColor", "<param name=\"color\" value=\"0.1,0.2,0.30001,1\"/>").get(), 0, nullptr));

    // Structured values never compare equal.
    const auto mask = read(
        "maskGenerator", "<param name=\"regionData\" value='{\"data\": [{\"points\": [{\"x\": 1, \"y\": 2}]}]}'/>");
    // The set is compared with itself at one and the same time and still counts as different, so
    // identity does not guarantee true.
    EXPECT_FALSE(mask->HasSameState(0, mask.get(), 0, nullptr));
}

// A text that changes over time, or a value that follows the time, tells two times apart.
TEST_F(CVxStoryboardParamSetTest, SameStateSeesAnimatedTextsAndExpressions)
{
    const auto texture = read("textureStyle",
        "<animation paramName=\"texFilePath\"><key time=\"0\" value=\"a.png\"/>"
        "<key time=\"1000\" value=\"b.png\"/></animation>");
    EXPECT_TRUE(texture->HasSameState(0, texture.get(), -10, nullptr));
    EXPECT_FALSE(texture->HasSameState(0, texture.get(), 1000, nullptr));

    const auto driven = read("vortex", "<param name=\"angle\" value=\"expr:TIME / 10\"/>");
    EXPECT_TRUE(driven->HasSameState(100, driven.get(), 100, nullptr));
    EXPECT_FALSE(driven->HasSameState(100, driven.get(), 200, nullptr));
    // At time 100 the expression also gives 100 / 10 = 10, yet it does not match a static 10:
    // equal results from different sources are not the same state.
    EXPECT_FALSE(driven->HasSameState(100, read("vortex", "<param name=\"angle\" value=\"10\"/>").get(), 100, nullptr));

    const auto tinted = read("fillColor", "<param name=\"color\" value=\"expr:tint * TIME\"/>");
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("tint")] = CVxVariant(SVxColor { 0.5f, 0.25f, 0, 1 });
    EXPECT_TRUE(tinted->HasSameState(1, tinted.get(), 1, vars.get()));
    EXPECT_FALSE(tinted->HasSameState(1, tinted.get(), 2, vars.get()));
}

TEST_F(CVxStoryboardParamSetTest, BuiltinVariablesAndExtraValues)
{
    const auto set = read("vortex", "<param name=\"angle\" value=\"expr:TIMELINE_AR * 100 + TIME\"/>");
    set->SetBuiltinVariable(VxExprVarTimelineAspectRatio, CVxVariant(CVxString("1.75")));
    EXPECT_EQ(set->GetFloat(CVxString("angle"), 5, nullptr), 180);
    takeLog();
    set->SetBuiltinVariable(VxExprVarUnknown, CVxVariant(3));
    EXPECT_NE(takeLog().find("can't set an unknown type build-in var."), std::string::npos);
    EXPECT_EQ(set->GetFloat(CVxString("angle"), 5, nullptr), 180);

    EXPECT_FALSE(set->GetExtraValue(CVxString("applyToCharCenterPosition")).isValid());
    set->SetExtraValue(CVxString("applyToCharCenterPosition"), CVxVariant(true));
    // The second call replaces the first under the same name. Checking the type as well tells a
    // stored false from a name without a value.
    set->SetExtraValue(CVxString("applyToCharCenterPosition"), CVxVariant(false));
    const CVxVariant extra = set->GetExtraValue(CVxString("applyToCharCenterPosition"));
    EXPECT_EQ(extra.type(), CVxVariant::Bool);
    EXPECT_FALSE(extra.toBool());
}

TEST_F(CVxStoryboardParamSetTest, ArbitraryTextsGoThroughTheParameterParser)
{
    const auto set = read("maskGenerator", "");
    CVxRefPtr<CVxFxArbitraryData> object(new CVxFxArbitraryData);
    set->ParseArbitraryValue(
        CVxString("regionData"), CVxByteArray("{\"data\": [{\"points\": [{\"x\": 1, \"y\": 2}]}]}"), &object);
    EXPECT_TRUE(object);
    set->ParseArbitraryValue(CVxString("regionData"), CVxByteArray("nonsense"), &object);
    EXPECT_FALSE(object);
    takeLog();
    // The pointer is empty by now, so it gets a new object; otherwise the check after the call
    // would pass without the call having cleared anything. featherWidth is a float, so its text is
    // refused.
    object.reset(new CVxFxArbitraryData);
    set->ParseArbitraryValue(CVxString("featherWidth"), CVxByteArray("{}"), &object);
    EXPECT_FALSE(object);
    EXPECT_NE(takeLog().find("Parameter featherWidth of maskGenerator is not arbitrary type!"), std::string::npos);
}

} // namespace
