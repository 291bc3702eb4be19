/*
 * Checks how an effect element in XML becomes a parameter set, and what the set then answers. Most
 * tests pass element text to ReadEffect and look at the getters, the stored values and keys, and
 * the log. Bad input is expected to leave a message and be skipped while the elements after it are
 * still read. Two tests move the XML reader themselves, to show where parsing leaves it for
 * whoever reads on.
 */
#include "VxStoryboardEffectElementReader.h"

#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxStoryboardParamRegistry.h"
#include "NumericLocale.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class VxStoryboardEffectElementReaderTest : public StoryboardLogTest {
protected:
    CVxStoryboardParamRegistry m_registry { false };
};

// A description's effect read once, then every parameter at any time: constants, expressions with
// the time and the effect's named variables, keyframes with their curves and wrap mode, defaults.
TEST_F(VxStoryboardEffectElementReaderTest, ReadsAnEffectAndGivesEachValueOverTime)
{
    const auto set = ReadEffect(m_registry, ReadTestData("effect-page-curl.xml"), 4000);
    ASSERT_FALSE(set->IsEmpty());
    EXPECT_EQ(set->GetEffectName(), CVxString("pageCurl"));
    EXPECT_EQ(set->captionRole(), CVxStoryboardParamSet::CaptionOut);
    // A well-formed effect must leave no message, so anything the reader logs for this file fails
    // the test.
    EXPECT_TRUE(takeLog().empty());

    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("bend")] = CVxVariant(0.3);

    EXPECT_EQ(set->GetString(CVxString("curlMode")), CVxString("turning"));
    EXPECT_FALSE(set->GetBool(CVxString("lightIsVisible")));
    EXPECT_EQ(set->GetFloat(CVxString("lightStrength"), 123, nullptr), 2.5);
    EXPECT_EQ(set->GetFloat(CVxString("lightColorRed"), 123, nullptr), 1.0);
    // The angle grows by 1 for every 100 of time and is not wrapped, while progress repeats every
    // 2000: time 2500 reads like 500. At 1500 progress is on its way from 1 to 0.5 with a shaped
    // progress of 0.25, which gives 0.875. The last row goes back in time, so an answer must not
    // depend on the time asked for before.
    const struct {
        double time;
        double angle;
        double progress;
        double rotationZ;
    } frames[] = {
        { 0, 30, 0, 0 },
        { 500, 35, 0.5, 360 },
        { 1500, 45, float(1 + (0.5 - 1) * 0.25), 360 },
        // Repeat: the last key's time lands on the first key.
        { 2000, 50, 0, 360 },
        { 2500, 55, 0.5, 360 },
        { 150, 31.5, 0.15, 180 },
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.time);
        EXPECT_DOUBLE_EQ(set->GetFloat(CVxString("curlingAngle"), f.time, vars.get()), f.angle);
        // A static expression is not clamped into the parameter's range.
        EXPECT_DOUBLE_EQ(set->GetFloat(CVxString("curlingRadius"), f.time, vars.get()), 0.6);
        // Values between float keys come back rounded to float precision, so the expected number
        // takes the same way: 0.15 as a float is not the double 0.15.
        EXPECT_DOUBLE_EQ(set->GetFloat(CVxString("progress"), f.time, vars.get()), double(float(f.progress)));
        EXPECT_NEAR(set->GetFloat(CVxString("lightRotationZ"), f.time, vars.get()), f.rotationZ, 1e-9);
    }
    // Expression keys are evaluated at every use with the getter's time.
    EXPECT_DOUBLE_EQ(set->GetFloat(CVxString("lightRotationX"), 2000, nullptr), 20);
    EXPECT_DOUBLE_EQ(set->GetFloat(CVxString("lightRotationX"), 3000, nullptr), 30);
    // The exact value at time 0 is not fixed here, so the test holds it to a range from 0 to 40.
    const double wiggled = set->GetFloat(CVxString("lightRotationX"), 0, nullptr);
    EXPECT_GE(wiggled, 0);
    EXPECT_LE(wiggled, 40);
    // Without the named variable the expression reads it as 0.
    EXPECT_EQ(set->GetFloat(CVxString("curlingRadius"), 0, nullptr), 0);
    // A variable the context does not supply is no error: the reads without vars above must not
    // have logged anything.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(VxStoryboardEffectElementReaderTest, BadElementsAreReportedAndSkipped)
{
    // Curve mode names match by case, so bezier and InQuad are refused. Two rows also nest an
    // element inside the bad one, which must be skipped with it. Under bogus the nested param sets
    // angle to 1; were it read, it would come first, be kept, and hide the 7 that follows.
    const struct {
        const char* effect;
        const char* bad;
        const char* message;
    } cases[] = {
        { "vortex", "<param value=\"1\"/>", "name attribute is missing!" },
        { "vortex", "<param name=\"radius\"/>", "value attribute is missing!" },
        { "vortex", "<param name=\"Radius\" value=\"1\"><angle/></param>", "Invalid param name Radius" },
        { "vortex", "<param name=\"radius\" value=\"expr:1 +\"/>", "Invalid expression: 1 +" },
        { "vortex", "<animation><key time=\"0\" value=\"1\"/></animation>", "paramName is empty!" },
        { "vortex", "<animation paramName=\"\"/>", "paramName is empty!" },
        { "vortex", "<animation paramName=\"bogus\"><param name=\"angle\" value=\"1\"/></animation>",
            "Invalid paramName bogus" },
        { "outerGlow", "<animation paramName=\"color\"/>",
            "paramName color is not of type float, string or arbitrary!" },
        { "vortex", "<animation paramName=\"radius\"><key value=\"1\"/></animation>", "time attribute is missing!" },
        { "vortex", "<animation paramName=\"radius\"><key time=\"\" value=\"1\"/></animation>",
            "time attribute is missing!" },
        { "vortex", "<animation paramName=\"radius\"><key time=\"0\" value=\"expr:(\"/></animation>",
            "Invalid expression: (" },
        { "vortex", "<animation paramName=\"radius\"><key time=\"0\" curveMode=\"bezier\"/></animation>",
            "Invalid curve mode bezier" },
        { "vortex", "<animation paramName=\"radius\"><key time=\"0\" curveMode=\"InQuad\"/></animation>",
            "Invalid curve mode InQuad" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        // Empties the log of the previous row, so that a message found below comes from this one.
        takeLog();
        // What follows the bad element is read as usual.
        const auto set = ReadEffect(m_registry, c.effect, std::string(c.bad) + "<param name=\"angle\" value=\"7\"/>");
        EXPECT_NE(takeLog().find(c.message), std::string::npos);
        // The param after the bad element gives 7 in a vortex; outerGlow gives 0 for that name.
        EXPECT_EQ(set->GetFloat(CVxString("angle"), 0, nullptr), std::string(c.effect) == "vortex" ? 7 : 0);
    }
}

TEST_F(VxStoryboardEffectElementReaderTest, AnUnknownEffectReadsNothingAndLeavesTheReaderAfterIt)
{
    // Each document puts an after element behind the effect to show where the reader stops. In the
    // third row a valid vortex sits inside a refused effect and must not be taken in its place.
    // The last row is the accepted case: its nested effect is skipped, the param after it is read,
    // and its empty message matches any log.
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        { "<t><effect captionRole=\"in\"><param name=\"x\" value=\"1\"/></effect><after/></t>", "name is empty!" },
        { "<t><effect name=\"\"/><after/></t>", "name is empty!" },
        { "<t><effect name=\"Vortex\" captionRole=\"in\"><effect name=\"vortex\"/></effect><after/></t>",
            "Invalid effect name Vortex" },
        { "<t><effect name=\"camera\"/><after/></t>", "Invalid effect name camera" },
        { "<t><effect name=\"vortex\"><effect/><param name=\"angle\" value=\"1\"/></effect><after/></t>", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        takeLog();
        CVxStoryboardParamSet set(&m_registry);
        CVxXmlStreamReader reader { CVxString(c.document) };
        // ParseStoryboardEffectElement expects the reader to stand on the element's start tag, so
        // the loop moves it there first.
        while (!(reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("effect")))
            ASSERT_FALSE(reader.atEnd());
        ParseStoryboardEffectElement(&set, reader, 1000);
        // Even for a refused effect the reader must end on that effect's own end tag. One stop
        // earlier or later and the caller's next read would miss the after element.
        EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement);
        EXPECT_EQ(reader.readNext(), CVxXmlStreamReader::StartElement);
        EXPECT_EQ(reader.name(), CVxLatin1String("after"));
        const std::string log = takeLog();
        EXPECT_NE(log.find(c.message), std::string::npos);
        // A row with a message stands for a refused effect and an empty set; the row without one
        // must have filled the set.
        EXPECT_EQ(set.IsEmpty(), *c.message != 0);
        // The caption role also stays unset for refused effects, although two of them carry
        // captionRole.
        EXPECT_EQ(set.captionRole(), CVxStoryboardParamSet::NoCaptionRole);
    }
}

TEST_F(VxStoryboardEffectElementReaderTest, KeepsTheFirstValueAndKeyAndTheLastAnimation)
{
    // For angle the first static value, 10, and the first expression, 30, are kept, and the
    // repeats are dropped. For radius the second animation replaces the first, but the third has
    // no usable key and replaces nothing. Inside the second, the repeated key at time 0 is
    // dropped, so 0.2 stands and 0.9 does not.
    const auto set = ReadEffect(m_registry, "vortex",
        "<param name=\"angle\" value=\"10\"/>"
        "<param name=\"angle\" value=\"20\"/>"
        "<param name=\"angle\" value=\"expr:30\"/>"
        "<param name=\"angle\" value=\"expr:40\"/>"
        "<animation paramName=\"radius\"><key time=\"0\" value=\"0.1\"/></animation>"
        "<animation paramName=\"radius\">"
        "  <key time=\"0\" value=\"0.2\"/><key time=\"0\" value=\"0.9\"/><key time=\"1000\" value=\"0.4\"/>"
        "</animation>"
        "<animation paramName=\"radius\"><key time=\"\" value=\"0.8\"/></animation>");
    // The expression takes precedence over the static value; both are kept.
    EXPECT_EQ(set->GetFloat(CVxString("angle"), 0, nullptr), 30);
    ASSERT_TRUE(set->FindValue(CVxString("angle")));
    EXPECT_EQ(set->FindValue(CVxString("angle"))->number, 10);
    EXPECT_EQ(set->GetFloat(CVxString("radius"), 0, nullptr), 0.2);
    // Halfway between 0.2 at 0 and 0.4 at 1000 is 0.3, again rounded to float precision.
    EXPECT_EQ(set->GetFloat(CVxString("radius"), 500, nullptr), double(float(0.3)));
}

TEST_F(VxStoryboardEffectElementReaderTest, KeyValuesAreClampedStaticValuesAreNot)
{
    const auto set = ReadEffect(m_registry, "alphaPattern",
        "<param name=\"border\" value=\"5\"/>"
        "<animation paramName=\"progress\"><key time=\"0\" value=\"5\"/><key time=\"100\" value=\"-2\"/>"
        "<key time=\"1.5\" value=\"0.5\"/><key time=\"x\" value=\"0.7\"/></animation>");
    // The static 5 comes back as written, while the key values 5 and -2 below are pulled to 1 and
    // 0, the ends of the range for progress.
    EXPECT_EQ(set->GetFloat(CVxString("border"), 0, nullptr), 5);
    const CVxStoryboardParamAnimation* animation = set->FindAnimation(CVxString("progress"));
    ASSERT_TRUE(animation);
    // "1.5" and "x" are no integers: both are time 0, which the first key holds.
    ASSERT_EQ(animation->floatKeys().size(), 2u);
    EXPECT_EQ(animation->floatKeys().at(0).value, 1);
    EXPECT_EQ(animation->floatKeys().at(100).value, 0);
}

TEST_F(VxStoryboardEffectElementReaderTest, TheIntervalIsReadOnlyForTheIntervalModes)
{
    // An interval length of -5 and an end offset of 7 both end as 0, while 250 and -100 are kept.
    // The plain repeat mode ignores both attributes. Mode names match by case, so Repeat counts as
    // no wrapping.
    const struct {
        const char* attributes;
        EVxStoryboardWrapMode mode;
        double length;
        double offset;
    } cases[] = {
        { "wrapMode=\"intervalRepeat\" intervalLength=\"-5\" intervalEndOffset=\"7\"", VxStoryboardWrapIntervalRepeat,
            0, 0 },
        { "wrapMode=\"intervalMirroredRepeat\" intervalLength=\"250\" intervalEndOffset=\"-100\"",
            VxStoryboardWrapIntervalMirroredRepeat, 250, -100 },
        { "wrapMode=\"repeat\" intervalLength=\"250\" intervalEndOffset=\"-100\"", VxStoryboardWrapRepeat, 0, 0 },
        { "wrapMode=\"mirroredRepeat\"", VxStoryboardWrapMirroredRepeat, 0, 0 },
        { "wrapMode=\"Repeat\"", VxStoryboardWrapNone, 0, 0 },
        { "", VxStoryboardWrapNone, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto set = ReadEffect(m_registry, "transform",
            std::string("<animation paramName=\"transX\" ") + c.attributes
                + "><key time=\"0\" value=\"1\"/><key time=\"500\" value=\"2\"/></animation>");
        const CVxStoryboardParamAnimation* animation = set->FindAnimation(CVxString("transX"));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->wrapMode(), c.mode);
        EXPECT_EQ(animation->intervalLength(), c.length);
        EXPECT_EQ(animation->intervalEndOffset(), c.offset);
    }
}

TEST_F(VxStoryboardEffectElementReaderTest, LinearKeysBesideBezierKeysGetControlPointsOnTheLine)
{
    const auto set = ReadEffect(m_registry, "transform",
        "<animation paramName=\"transX\">"
        "<key time=\"100\" value=\"0\"/>"
        "<key time=\"400\" value=\"30\" curveMode=\"Bezier\" backwardTime=\"300\" backwardValue=\"20\""
        "     forwardTime=\"500\" forwardValue=\"40\" curvePeriod=\"9\"/>"
        "<key time=\"700\" value=\"60\"/>"
        "<key time=\"1000\" value=\"0\"/>"
        "</animation>");
    const CVxStoryboardParamAnimation* animation = set->FindAnimation(CVxString("transX"));
    ASSERT_TRUE(animation);
    const auto& keys = animation->floatKeys();
    // The linear key before the Bezier one turns Bezier, aiming a third of the way at it.
    EXPECT_EQ(keys.at(100).curveMode, VxStoryboardCurveBezier);
    // A third of the way from time 100, value 0 to time 400, value 30 is time 200, value 10. The
    // backward point has no Bezier neighbour to serve and stays at the key's own time.
    EXPECT_EQ(keys.at(100).forwardTime, 200);
    EXPECT_EQ(keys.at(100).forwardValue, 10);
    EXPECT_EQ(keys.at(100).backwardTime, 100);
    // The element says curvePeriod 9, but a Bezier key does not take it and keeps the default 0.5.
    EXPECT_EQ(keys.at(400).period, 0.5);
    EXPECT_EQ(keys.at(400).backwardTime, 300);
    // The linear key after it stays linear, with its backward point a third of the way back.
    EXPECT_EQ(keys.at(700).curveMode, VxStoryboardCurveLinear);
    // Going back a third of the way from 700 to 400 gives time 600, and from 60 towards 30 gives
    // value 50.
    EXPECT_EQ(keys.at(700).backwardTime, 600);
    EXPECT_EQ(keys.at(700).backwardValue, 50);
    EXPECT_EQ(keys.at(700).forwardTime, 700);
    // Both keys at 700 and 1000 are linear, so this one gets no control points and its backward
    // time is still 0.
    EXPECT_EQ(keys.at(1000).backwardTime, 0);
    // Control points a third and two thirds along the line reproduce the line.
    EXPECT_NEAR(set->GetFloat(CVxString("transX"), 250, nullptr), 15, 1e-9);
    EXPECT_NEAR(set->GetFloat(CVxString("transX"), 550, nullptr), 45, 1e-9);
    // The key at 700 starts this segment and stayed linear, so 850 is plain halfway from 60 to 0.
    EXPECT_EQ(set->GetFloat(CVxString("transX"), 850, nullptr), 30);
}

TEST_F(VxStoryboardEffectElementReaderTest, ArbitraryValuesAndKeysAreMadeByTheirParser)
{
    const auto set = ReadEffect(m_registry, ReadTestData("effect-mask-generator.xml"), 3000);
    // One region text in the file is refused with this message; the two keys counted below are
    // still there.
    EXPECT_NE(takeLog().find("Invalid json content of mask region info."), std::string::npos);
    EXPECT_TRUE(set->GetBool(CVxString("inverseRegion")));
    EXPECT_EQ(set->GetFloat(CVxString("featherWidth"), 0, nullptr), 12);
    const CVxStoryboardParamAnimation* animation = set->FindAnimation(CVxString("regionData"));
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->arbitraryKeys().size(), 2u);

    // Gives an empty list when there is no object, when it is of another type, or when it does not
    // hold exactly one region. A wrong answer then fails the comparison instead of reading through
    // a null pointer.
    const auto pointsAt = [&](double time) {
        CVxRefPtr<CVxFxArbitraryData> value;
        set->GetArbitrary(CVxString("regionData"), time, &value);
        const auto* info = dynamic_cast<CVxMaskGeneratorRegionInfo*>(value.get());
        return info && info->regions().size() == 1 ? info->regions()[0].points : std::vector<float>();
    };
    EXPECT_EQ(pointsAt(-5), (std::vector<float> { 0, 0, 100, 0, 100, 100 }));
    // Halfway between the two keys each coordinate is the mean of its pair: 0 and 50 give 25, 100
    // and 150 give 125.
    EXPECT_EQ(pointsAt(500), (std::vector<float> { 25, 25, 125, 25, 125, 125 }));
    EXPECT_EQ(pointsAt(1000), (std::vector<float> { 50, 50, 150, 50, 150, 150 }));
    // String and arbitrary animations read their time unwrapped.
    EXPECT_EQ(pointsAt(1500), (std::vector<float> { 50, 50, 150, 50, 150, 150 }));
    EXPECT_EQ(set->GetString(CVxString("region"), 250, nullptr), CVxString("outside"));
    EXPECT_EQ(set->GetString(CVxString("region"), 0, nullptr), CVxString("inside"));

    // A static value the parser refuses keeps its record, without an object.
    const auto refused = ReadEffect(m_registry, "bezierMask", "<param name=\"pathInfo\" value=\"[1, 2\"/>");
    // FindValue still gives the record, so a caller cannot take its presence as proof that
    // GetArbitrary will deliver an object.
    ASSERT_TRUE(refused->FindValue(CVxString("pathInfo")));
    CVxRefPtr<CVxFxArbitraryData> value;
    refused->GetArbitrary(CVxString("pathInfo"), 0, &value);
    EXPECT_FALSE(value);
}

// Repeats the reading under the C and the German locale. The expected numbers are the same for
// both, so parsing must take the point as the decimal mark whatever the locale says.
class ValueTextTest : public VxStoryboardEffectElementReaderTest, public ::testing::WithParamInterface<ENumericLocale> {
protected:
    void SetUp() override
    {
        VxStoryboardEffectElementReaderTest::SetUp();
        UseNumericLocale(GetParam());
    }
    // The locale goes back to C before the base cleans up, so that it does not carry over into
    // later tests.
    void TearDown() override
    {
        UseNumericLocale(ENumericLocale::C);
        VxStoryboardEffectElementReaderTest::TearDown();
    }
};

TEST_P(ValueTextTest, ValuesAreConvertedByTheParameterType)
{
    // Spaces around a number are ignored, but a string keeps its own. A decimal comma makes the
    // number unreadable and gives 0, in the German locale too. In the colour the empty part
    // between the commas is skipped, so the second 0.5 becomes green, and blue and alpha stay 0.
    // For booleans YES and 2 are true, while on is false.
    const auto set = ReadEffect(m_registry, "edge",
        "<param name=\"strength\" value=\" 0.25 \"/>"
        "<param name=\"width\" value=\"2,5\"/>"
        "<param name=\"threshold\" value=\"expr:0.125 * 2\"/>"
        "<param name=\"color\" value=\"0.5,,0.5\"/>"
        "<param name=\"type\" value=\" Sobel 2 \"/>"
        "<param name=\"keepRGB\" value=\"YES\"/>"
        "<param name=\"smoothEdge\" value=\"on\"/>"
        "<param name=\"edgeShining\" value=\"2\"/>");
    EXPECT_EQ(set->GetFloat(CVxString("strength"), 0, nullptr), 0.25);
    EXPECT_EQ(set->GetFloat(CVxString("width"), 0, nullptr), 0);
    EXPECT_EQ(set->GetFloat(CVxString("threshold"), 0, nullptr), 0.25);
    const SVxColor color = set->GetColor(CVxString("color"), 0, nullptr);
    EXPECT_EQ(color.red, 0.5f);
    EXPECT_EQ(color.green, 0.5f);
    EXPECT_EQ(color.blue, 0.0f);
    EXPECT_EQ(color.alpha, 0.0f);
    EXPECT_EQ(set->GetString(CVxString("type")), CVxString(" Sobel 2 "));
    EXPECT_TRUE(set->GetBool(CVxString("keepRGB")));
    EXPECT_FALSE(set->GetBool(CVxString("smoothEdge")));
    EXPECT_TRUE(set->GetBool(CVxString("edgeShining")));

    const auto keys = ReadEffect(m_registry, "transform",
        "<animation paramName=\"transX\"><key time=\"0\" value=\"0.5\"/>"
        "<key time=\"1000\" value=\"1.5\" curveMode=\"outElastic\" curveAmplitude=\"1.25\" curvePeriod=\"0.75\"/>"
        "</animation>");
    const CVxStoryboardParamAnimation* animation = keys->FindAnimation(CVxString("transX"));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->floatKeys().at(1000).value, 1.5);
    EXPECT_EQ(animation->floatKeys().at(1000).amplitude, 1.25);
    EXPECT_EQ(animation->floatKeys().at(1000).period, 0.75);
    // The key names no overshoot, so it gets the default 1.7 beside the amplitude and period it
    // does name.
    EXPECT_EQ(animation->floatKeys().at(1000).overshoot, 1.7);
    // The elastic mode belongs to the key that ends this segment and does not shape it. The first
    // key is linear, so halfway from 0.5 to 1.5 is 1.
    EXPECT_EQ(keys->GetFloat(CVxString("transX"), 500, nullptr), double(float(1.0)));
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueTextTest, ::testing::Values(ENumericLocale::C, ENumericLocale::German),
    [](const ::testing::TestParamInfo<ENumericLocale>& info) { return NumericLocaleName(info.param); });

TEST_F(VxStoryboardEffectElementReaderTest, AnotherElementNameAndAGivenNameReadTheSameWay)
{
    // The name camera is known to a registry built with true; the fixture's registry, built with
    // false, refuses it.
    CVxStoryboardParamRegistry scene(true);
    CVxStoryboardParamSet set(&scene);
    CVxXmlStreamReader reader { CVxString(
        "<camera><paramSet><param name=\"fovY\" value=\"45\"/><effect/></paramSet><after/></camera>") };
    while (!(reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("paramSet")))
        ASSERT_FALSE(reader.atEnd());
    // paramSet has no name attribute, so the effect name is passed in, along with the element name
    // at whose end tag parsing must stop. The effect element nested inside it is skipped like
    // other children that are not known there.
    ParseStoryboardEffectElement(&set, reader, 1000, CVxString("camera"), CVxString("paramSet"));
    EXPECT_EQ(set.GetEffectName(), CVxString("camera"));
    EXPECT_EQ(set.GetFloat(CVxString("fovY"), 0, nullptr), 45);
    // transZ is not in the element, so this is the default that camera declares.
    EXPECT_EQ(set.GetFloat(CVxString("transZ"), 0, nullptr), 2000);
    EXPECT_EQ(reader.readNext(), CVxXmlStreamReader::StartElement);
    EXPECT_EQ(reader.name(), CVxLatin1String("after"));
}

} // namespace
