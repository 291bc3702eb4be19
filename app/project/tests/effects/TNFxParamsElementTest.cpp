// The "fxParams" element: what is written of each parameter type, plain and keyframed, of masks
// and expression variables, what the readers make of it, and that a read element writes again the
// same.
#include "TNFxParamsElement.h"
#include "CTNEveryTypeFxDesc.h"
#include "CTNFilter.h"
#include "CTNVideoClipFilter.h"
#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

#include <gtest/gtest.h>

namespace {

// One instance and its wrapper.
struct SEffect {
    // The name chooses which effect the description stands for, such as "Test Fx" or "Shape Mask".
    // The wrapper gets a plain pointer to the instance, which the struct's own reference keeps
    // alive.
    explicit SEffect(const char* name)
        : desc(name)
        , instance(desc.createInstance())
        , filter(QStringLiteral("fx"))
    {
        filter.setInstance(instance.get());
    }
    // A destructor's body runs before its members are destroyed, so the instance is detached while
    // description and wrapper still exist.
    ~SEffect() { instance->detachEffect(nullptr); }
    // The order of these members matters: the instance is created from desc, so desc must be
    // initialised first. Destruction runs backwards, so the wrapper goes before the instance it
    // points to, and desc goes last.
    CTNEveryTypeFxDesc desc;
    CVxRefPtr<CVxAppFxInstance> instance;
    CTNFilter filter;
};

// No element is put around the output, so an empty string means that writeFxParams wrote nothing,
// as opposed to "<fxParams/>" for an instance with defaults only. The two flags leave out the
// declared parameters and the plain values.
QString written(CVxAppFxInstance* instance, bool skipDeclaredParams = false, bool keyframesOnly = false)
{
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    writeFxParams(writer, instance, skipDeclaredParams, keyframesOnly);
    return text.toQString();
}

// The reader must stop on the element's end, whatever it held.
void readInto(const QString& text, CTNFilter* filter)
{
    CVxXmlStreamReader reader(CVxString::fromQString(text));
    ASSERT_TRUE(reader.readNextStartElement());
    readFxParams(reader, filter);
    // An error is let through here so that the position is only demanded of a reader that got to
    // the end.
    EXPECT_TRUE(reader.tokenType() == CVxXmlStreamReader::EndElement || reader.hasError()) << reader.tokenType();
    // The end tag must be that of "fxParams" itself; stopping on the end of an inner element would
    // pass the check above but fail here.
    EXPECT_EQ(textView(reader.name()), QLatin1String("fxParams"));
}

// The shift makes regions that can be told apart: it moves the polygon's first x and the ellipse's
// vertical centre. A shift of 0.5 puts that first x at 0.6 instead of 0.1.
CVxRefPtr<CVxMaskGeneratorRegionInfo> everyShape(float shift)
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    // The region type is left at its default, which is written as "polygon".
    SVxMaskRegion polygon;
    // Points are a flat list of x and y in turn, so these six numbers are three vertices.
    polygon.points = { 0.1f + shift, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f };
    // Each shape changes a transform field or two of its own, so that anchor, rotation, scale and
    // translation all take part in the comparisons.
    polygon.anchorX = 0.25f;
    polygon.rotation = 45.0f;
    SVxMaskRegion curve;
    curve.regionType = VxMaskRegionCubicCurve;
    curve.points = { 0, 0, 1, 0, 1, 1, 0, 1 };
    curve.scaleX = 2.0f;
    SVxMaskRegion ellipse;
    ellipse.regionType = VxMaskRegionEllipse;
    ellipse.ellipse = { 0.5f, 0.5f + shift, 0.2f, 0.1f, 30.0f };
    ellipse.tx = -0.125f;
    SVxMaskRegion mirror;
    mirror.regionType = VxMaskRegionMirror;
    mirror.mirror = { 0.5f, 0.25f, 0.3f, 90.0f };
    mirror.ty = 0.5f;
    region->regions() = { polygon, curve, ellipse, mirror };
    return region;
}

// Gives each parameter type at least one keyframe, and most of them two, so that the separator
// between list entries is used as well.
void setEveryKeyframe(CTNFilter& f)
{
    f.setIntValAtTime("Count", 3, 0);
    f.setIntValAtTime("Count", -7, 1000000);
    // The control points belong to the keyframe at 1000000, which the line before has to create
    // first.
    f.setKeyFrameControlPoint("Count", 1000000, QPointF(-333333.333, -7), QPointF(333333.333, -7));
    f.setFloatValAtTime("Radius", 1.25, 0);
    f.setFloatValAtTime("Radius", 2.5, 500000);
    f.setBoolValAtTime("Flag", true, 0);
    f.setBoolValAtTime("Flag", false, 40000);
    // Commas, double hyphens and brackets are the list's own punctuation and the percent sign
    // starts an escape, so this text only survives if it is encoded.
    f.setStringValAtTime("Text", QStringLiteral("a, b -- c 100%"), 0);
    f.setStringValAtTime("Text", QStringLiteral("(x)"), 200000);
    f.setMenuValAtTime("Mode", 2, 0);
    f.setMenuValAtTime("Mode", 3, 100);
    f.setColorValAtTime("Tint", { 1.0f, 0.0f, 0.0f, 0.5f }, 0);
    f.setColorValAtTime("Tint", { 0.0f, 0.2f, 1.0f, 1.0f }, 100);
    f.setPositionValAtTime("Centre", { 0.5f, -0.25f, 0.0f }, 0);
    f.setPositionValAtTime("Pivot", { 1.0f, 2.0f, 3.0f }, 70);
    // Two different shifts, so that mixing up the two mask keyframes would show in the text.
    f.setArbDataValAtTime("Region Info", everyShape(0.0f).get(), 0);
    f.setArbDataValAtTime("Region Info", everyShape(0.05f).get(), 1000000);
}

void setEveryPlainValue(CTNFilter& f)
{
    f.setIntVal("Count", 42);
    f.setFloatVal("Radius", 0.75);
    f.setBoolVal("Flag", true);
    f.setMenuVal("Mode", 3);
    // Holds characters that XML escapes, and also "--" and "%", which are special in keyframe
    // lists only and stay as they are in a plain value.
    f.setStringVal("Text", QStringLiteral("hello, <world> & \"friends\" -- 100%"));
    // An alpha of 0.5 is 127.5 of 255 and is written as 7f, which is 127. It therefore comes back
    // as 127/255, about 0.498, and not as 0.5.
    f.setColorVal("Tint", { 1.0f, 0.0f, 0.0f, 0.5f });
    // A "position2D" is written with two numbers, so the third component here does not reach the
    // text; "Pivot" keeps all three.
    f.setPositionVal("Centre", { 0.125f, 0.75f, 0.0f });
    f.setPositionVal("Pivot", { 1.5f, -2.0f, 8.0f });
    f.setArbDataVal("Region Info", everyShape(0.0f).get());
    f.setExprVar(QStringLiteral("speed"), CVxVariant(1.5f));
    f.setExprVar(QStringLiteral("amount"), CVxVariant(-0.25f));
}

TEST(TNFxParamsElementTest, WritesOnlyChangedPlainValuesInTheirTextForms)
{
    SEffect fx("Test Fx");
    EXPECT_EQ(written(fx.instance.get()), QLatin1String("<fxParams/>")) << "defaults only";
    setEveryPlainValue(fx.filter);
    // Whether a value counts as changed has to be decided on the number: its text, "0.5", would
    // hide the difference.
    fx.filter.setFloatVal("Radius", 0.5000001);
    // Replaces the 1.5 set before, so that the text form of a boolean variable is covered beside
    // the float "amount".
    fx.filter.setExprVar(QStringLiteral("speed"), CVxVariant(true));
    const QString text = written(fx.instance.get());
    // The order of the entries is tested too. Parameters come sorted by key, and the variables
    // follow them, "amount" ahead of "speed" although "speed" was set first.
    const char* const expected[] = {
        R"(<fxParam type="position2D" key="Centre" value="0.125,0.75"/>)",
        R"(<fxParam type="int" key="Count" value="42"/>)",
        R"(<fxParam type="bool" key="Flag" value="true"/>)",
        R"(<fxParam type="menu" key="Mode" value="3"/>)",
        R"(<fxParam type="position3D" key="Pivot" value="1.5,-2,8"/>)",
        // Differs beyond the sixth digit: written all the same.
        R"(<fxParam type="float" key="Radius" value="0.5"/>)",
        R"(<fxParam type="string" key="Text" value="hello, &lt;world&gt; &amp; &quot;friends&quot; -- 100%"/>)",
        R"(<fxParam type="color" key="Tint" value="#7fff0000"/>)",
        R"(<exprVarMap><exprVar name="amount" value="-0.25"/><exprVar name="speed" value="true"/></exprVarMap>)",
    };
    int from = 0;
    for (const char* part : expected) {
        const int at = text.indexOf(QLatin1String(part), from);
        EXPECT_GE(at, 0) << part << "\nin " << text.toStdString();
        // A part that is not found gives -1; keeping the larger position lets the remaining parts
        // still be looked for after the last one found.
        from = std::max(from, at);
    }
}

TEST(TNFxParamsElementTest, WithoutDeclaredParamsOnlyAMaskMakesTheElement)
{
    SEffect fx("Test Fx");
    fx.filter.setExprVar(QStringLiteral("speed"), CVxVariant(2.0f));
    // A null instance is accepted and writes nothing, not even an empty element.
    EXPECT_EQ(written(nullptr), QString());
    EXPECT_EQ(written(fx.instance.get(), true), QString()) << "expression variables alone";
    fx.filter.setRegionData(everyShape(0.0f).get());
    // Once the mask has made the element necessary, the variable that was not enough by itself is
    // written along with it.
    const QString text = written(fx.instance.get(), true);
    EXPECT_TRUE(text.startsWith(QLatin1String(R"(<fxParams><fxParam type="mask"><maskShape type="polygon" )")))
        << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QLatin1String(R"(<exprVarMap><exprVar name="speed" value="2"/></exprVarMap></fxParams>)")))
        << text.toStdString();
}

TEST(TNFxParamsElementTest, KeyframeListsHoldTimeValueAndControlPoints)
{
    SEffect fx("Test Fx");
    fx.filter.setFloatValAtTime("Radius", 0.5, 2000000);
    ASSERT_TRUE(
        fx.filter.setKeyFrameControlPoint("Radius", 2000000, QPointF(-333333.333, 0.5), QPointF(333333.333, 0.5)));
    fx.filter.setFloatValAtTime("Radius", 0.75, 3000000);
    fx.filter.setBoolValAtTime("Flag", true, 5);
    fx.filter.setStringValAtTime("Text", QStringLiteral("a,b--c"), 7);
    // A plain value on a parameter without keyframes, which the keyframes-only call below has to
    // leave out.
    fx.filter.setIntVal("Count", 9);
    const QString text = written(fx.instance.get(), false, true);
    // An entry is time, value, then x and y of two control points, six fields in all; -333333.333
    // is shortened to -333333.33. For the second keyframe the match stops after the value, because
    // its control points were not set here.
    EXPECT_TRUE(text.contains(QLatin1String(
        R"(<paramKeyframe type="float" key="Radius" list="(2000000,0.5,-333333.33,0.5,333333.33,0.5)--(3000000,0.75,)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(R"(<paramKeyframe type="bool" key="Flag" list="(5,true)--"/>)")));
    // In "a,b--c" the comma becomes %2C and each hyphen %2D, so that neither can be taken for a
    // separator. The encoding attribute marks the list as encoded; without it the value is taken
    // literally. The list ends in a separator even after its only entry.
    EXPECT_TRUE(text.contains(
        QLatin1String(R"(<paramKeyframe type="string" key="Text" encoding="percent" list="(7,a%2Cb%2D%2Dc)--"/>)")));
    EXPECT_FALSE(text.contains(QLatin1String("Count"))) << "keyframes only";
}

TEST(TNFxParamsElementTest, AKeyframeListReadOntoALiveEffectReplacesItsKeyframes)
{
    // An undo applies the snapshot taken before a keyframe was dragged from 2 s to 3 s.
    SEffect before("Test Fx");
    before.filter.setFloatValAtTime("Radius", 0.5, 2000000);
    const QString snapshot = written(before.instance.get());
    SEffect live("Test Fx");
    live.filter.setFloatValAtTime("Radius", 0.5, 3000000);
    // If reading only added keyframes, the live effect would keep the one at 3000000 beside the
    // one at 2000000 and its text would differ from the snapshot.
    readInto(snapshot, &live.filter);
    EXPECT_EQ(written(live.instance.get()).toStdString(), snapshot.toStdString());
}

TEST(TNFxParamsElementTest, EveryTypePlainAndKeyframedComesBackAndWritesTheSame)
{
    for (const char* name : { "Test Fx", "Shape Mask", "Mask Generator" }) {
        SCOPED_TRACE(name);
        SEffect plain(name);
        setEveryPlainValue(plain.filter);
        const QString plainText = written(plain.instance.get());
        // Reading goes into a fresh instance, so whatever it holds beyond the defaults has come
        // from the text.
        SEffect plainRead(name);
        readInto(plainText, &plainRead.filter);
        EXPECT_EQ(written(plainRead.instance.get()).toStdString(), plainText.toStdString());
        EXPECT_EQ(plainRead.filter.getStringVal("Text"), plain.filter.getStringVal("Text"));
        // Index 3 is the alpha. The loss from 0.5 to 127/255 happens on the first write; the
        // second write gives the same text again.
        EXPECT_EQ(plainRead.filter.getColorVal("Tint")[3], 127.0f / 255.0f);

        SEffect keyframed(name);
        // Plain values are set first and keyframes on top, so the effect holds both when it is
        // written.
        setEveryPlainValue(keyframed.filter);
        setEveryKeyframe(keyframed.filter);
        const QString text = written(keyframed.instance.get());
        SEffect read(name);
        readInto(text, &read.filter);
        EXPECT_EQ(written(read.instance.get()).toStdString(), text.toStdString());
        // The keyframed string is back with its commas, hyphens and percent sign, so the encoding
        // was undone and not merely repeated by the second write.
        EXPECT_EQ(read.instance->getStringParamAtTime("Text", 0).toQString(), QStringLiteral("a, b -- c 100%"));
        float tint[4];
        read.instance->getColorParamAtTime("Tint", 0, tint);
        EXPECT_EQ(tint[3], 127.0f / 255.0f);
    }
}

TEST(TNFxParamsElementTest, MasksOfEveryEffectComeBack)
{
    // A mask effect's own parameter, the positioner's under its own name, and any other effect's
    // "Region Data", plain and keyframed.
    for (const char* name : { "Shape Mask", "Positioner", "Test Fx" }) {
        SCOPED_TRACE(name);
        SEffect first(name);
        // Comparing through std::string compares the characters; == on the two pointers would
        // compare addresses.
        const char* key = std::string(name) == "Positioner" ? "Mask Region Info" : "Region Info";
        if (std::string(name) == "Test Fx") {
            first.filter.setRegionData(everyShape(0.0f).get());
            first.filter.setRegionDataAtTime(everyShape(0.1f).get(), 400000);
        } else {
            first.filter.setArbDataVal(key, everyShape(0.0f).get());
        }
        const QString text = written(first.instance.get());
        // The mirror is the last shape that everyShape adds, so finding it shows that the writer
        // got as far as the end of the region.
        ASSERT_TRUE(text.contains(QLatin1String("<maskShape type=\"mirror\" ")));
        SEffect second(name);
        readInto(text, &second.filter);
        EXPECT_EQ(written(second.instance.get()).toStdString(), text.toStdString());
    }
}

TEST(TNFxParamsElementTest, MaskKeyframesAreSiblingsAndTheLatestIsThePlainMask)
{
    SEffect fx("Shape Mask");
    fx.filter.setArbDataValAtTime("Region Info", everyShape(0.0f).get(), 0);
    fx.filter.setArbDataValAtTime("Region Info", everyShape(0.5f).get(), 1000000);
    const QString text = written(fx.instance.get());
    const int first = text.indexOf(QLatin1String(R"(<fxParam type="mask" keyTime="0">)"));
    const int second = text.indexOf(QLatin1String(R"(<fxParam type="mask" keyTime="1000000">)"));
    ASSERT_GE(first, 0) << text.toStdString();
    ASSERT_GT(second, first);
    // Exactly one closing tag lies between the two opening ones, so the first element ends before
    // the second begins. If they were nested there would be none.
    EXPECT_EQ(text.midRef(first, second - first).count(QLatin1String("</fxParam>")), 1);

    SEffect read("Shape Mask");
    readInto(text, &read.filter);
    VxFxKeyframeMap keyframes;
    read.filter.getParamKeyframes("Region Info", &keyframes);
    EXPECT_EQ(keyframes.size(), 2u);
    CVxRefPtr<CVxFxArbitraryData> plain;
    read.filter.getArbDataVal("Region Info", &plain);
    auto* region = dynamic_cast<CVxMaskGeneratorRegionInfo*>(plain.get());
    ASSERT_NE(region, nullptr);
    // The polygon's first x is 0.1 plus the shift. The later keyframe's 0.5 gives 0.6; a plain
    // mask taken from the earlier one would give 0.1.
    EXPECT_FLOAT_EQ(region->regions().at(0).points.at(0), 0.6f);
}

// One hand-written child of "fxParams" and the one keyframe to look for after reading it. Other
// entries of the same list are not checked.
struct SKeyframeCase {
    const char* element;
    const char* param;
    std::int64_t time;
    const char* expected; // the value at time; null: no keyframe
};

TEST(TNFxParamsElementTest, ReadsWhatItCanOfHandWrittenLists)
{
    // A bad entry is dropped by itself and the good ones around it are kept. Booleans and strings
    // with a third field are refused, and so is an integer with five: "(5,3,1,2,3)" gives nothing,
    // while "(8,4,-1,4,1,4)", with time, value and two control points, gives 4 at time 8. Empty
    // entries are passed over and negative times accepted. The raw strings need the delimiter x
    // because some lists end in a bracket followed by a quote, which would close a plain raw
    // string.
    const SKeyframeCase cases[] = {
        { R"x(<paramKeyframe type="bool" key="Flag" list="(5,yes)--"/>)x", "Flag", 5, "true" },
        { R"x(<paramKeyframe type="bool" key="Flag" list="(5,false)--(9,true,1)--"/>)x", "Flag", 9, nullptr },
        { R"x(<paramKeyframe type="string" key="Text" list="(5,a,b)--(6,plain 100%41)"/>)x", "Text", 6,
            "plain 100%41" },
        { R"x(<paramKeyframe type="string" key="Text" list="(5,a,b)--"/>)x", "Text", 5, nullptr },
        { R"x(<paramKeyframe type="int" key="Count" list="(5,3,1,2,3)--(8,4,-1,4,1,4)"/>)x", "Count", 8, "4" },
        { R"x(<paramKeyframe type="int" key="Count" list="(5,3,1,2,3)--"/>)x", "Count", 5, nullptr },
        { R"x(<paramKeyframe type="float" key="Radius" list="----(x,y)--(-20,2.5)"/>)x", "Radius", -20, "2.5" },
        { R"x(<paramKeyframe type="float" key="Radius"/>)x", "Radius", 0, nullptr },
        { R"x(<paramKeyframe type="position2D" key="Centre" list=",--(--)"/>)x", "Centre", 0, nullptr },
        { R"x(<paramKeyframe type="" key="Radius" list="(0,1)"/>)x", "Radius", 0, nullptr },
        { R"x(<paramKeyframe type="mask" key="Region Info"><other/></paramKeyframe>)x", "Region Info", 0, nullptr },
    };
    for (const SKeyframeCase& test : cases) {
        SCOPED_TRACE(test.element);
        SEffect fx("Shape Mask");
        // The plain "Count" comes after the element under test, so it is only read if the reader
        // left that element at the right place.
        readInto(QStringLiteral("<fxParams>%1<fxParam type=\"int\" key=\"Count\" value=\"11\"/></fxParams>")
                     .arg(QLatin1String(test.element)),
            &fx.filter);
        EXPECT_EQ(fx.filter.getIntVal("Count"), 11) << "reading went on after the element";
        SVxFxParamVal value;
        // A keyframe counts as found only if the search answers with the very time asked for.
        // hasKeyframes comes first, so a parameter without keyframes is never searched.
        const bool found = fx.instance->hasKeyframes(CVxByteArray(test.param))
            && fx.instance->findKeyframeTime(CVxByteArray(test.param), test.time, 0) == test.time;
        ASSERT_EQ(found, test.expected != nullptr);
        // Cases with a null expected value end here, which keeps that null out of the string
        // comparison at the bottom.
        if (!found)
            continue;
        ASSERT_TRUE(fx.instance->getParamValueAtTime(CVxByteArray(test.param), test.time, &value));
        QString text;
        // The value is turned into text by its own type, not by the type named in the element. Of
        // the cases that expect a keyframe, only the float one gets to the last branch.
        if (value.type == VxParamTypeBoolean)
            text = value.value.booleanValue ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.type == VxParamTypeString)
            text = value.stringValue.toQString();
        else if (value.type == VxParamTypeInt)
            text = QString::number(value.value.intValue);
        else
            text = QString::number(value.value.floatValue);
        EXPECT_EQ(text, QLatin1String(test.expected));
    }
}

TEST(TNFxParamsElementTest, ShapesTakeTheirDefaultsAndRefuseOddVertices)
{
    SEffect fx("Mask Generator");
    readInto(QStringLiteral(R"(<fxParams><fxParam type="mask"><junk><maskShape type="polygon"/></junk>
        <maskShape type="polygon" vertices="1,2,3"/><maskShape type="cubicCurve" vertices=""/>
        <maskShape type="ellipse" centerX="0.5" a="x" scaleY="3"/><maskShape type="star" vertices="1,2"/>
        </fxParam></fxParams>)"),
        &fx.filter);
    CVxRefPtr<CVxFxArbitraryData> data;
    fx.filter.getArbDataVal("Region Info", &data);
    auto* region = dynamic_cast<CVxMaskGeneratorRegionInfo*>(data.get());
    ASSERT_NE(region, nullptr);
    // Five shapes stand in the text, but the one inside "junk" is skipped with its parent.
    ASSERT_EQ(region->regions().size(), 4u);
    // Three numbers make no whole pairs, so all the vertices are dropped while the shape itself
    // stays in the list.
    EXPECT_TRUE(region->regions()[0].points.empty());
    EXPECT_EQ(region->regions()[1].regionType, VxMaskRegionCubicCurve);
    EXPECT_TRUE(region->regions()[1].points.empty());
    // A number that cannot be read, here a="x", ends as 0, as does the missing theta. A missing
    // scaleX stays at 1, while the given scaleY of 3 is taken.
    const SVxMaskRegion& ellipse = region->regions()[2];
    EXPECT_EQ(ellipse.ellipse.centerX, 0.5f);
    EXPECT_EQ(ellipse.ellipse.a, 0.0f);
    EXPECT_EQ(ellipse.ellipse.theta, 0.0f);
    EXPECT_EQ(ellipse.scaleX, 1.0f);
    EXPECT_EQ(ellipse.scaleY, 3.0f);
    // The unknown type "star" falls back to a polygon and still gets its vertices.
    EXPECT_EQ(region->regions()[3].regionType, VxMaskRegionPolygon);
    EXPECT_EQ(region->regions()[3].points, (std::vector<float> { 1, 2 }));
}

TEST(TNFxParamsElementTest, ExpressionVariablesComeBackAsFloatsAndOddInputIsPassedOver)
{
    SEffect fx("Test Fx");
    readInto(QStringLiteral(R"(<fxParams><exprVarMap><exprVar name="a" value="2"/><x/><exprVar name="b" value="no"/>
        </exprVarMap><fxParam type="color" key="Tint" value="red"/><fxParam type="quaternion" key="Tint"/>
        <fxParam type="float" key="Undeclared" value="1"/><fxParam type="menu" key="Mode" value="9"/><unknown><fxParam type="int" key="Count" value="5"/></unknown></fxParams>)"),
        &fx.filter);
    // The text "2" could pass for an integer, but variables are read as floats whatever they look
    // like.
    EXPECT_EQ(fx.instance->getExprVar(CVxByteArray("a")).type(), CVxVariant::Float);
    EXPECT_EQ(fx.instance->getExprVar(CVxByteArray("a")).toString().toQString(), QStringLiteral("2"));
    // Text that is no number does not drop the variable; it exists with the value 0.
    EXPECT_EQ(fx.instance->getExprVar(CVxByteArray("b")).toString().toQString(), QStringLiteral("0"));
    // In Rgba the alpha stands last, unlike in the text form "#7fff0000", where it comes first.
    EXPECT_EQ(fx.filter.getColorVal("Tint"), (CTNFilter::Rgba { 1, 0, 0, 1 }));
    EXPECT_EQ(fx.filter.getIntVal("Count"), 0) << "inside an unknown element";

    // A wrapper without an instance, and none at all, read to the end and set nothing.
    CTNFilter unbound(QStringLiteral("fx"));
    readInto(QStringLiteral(R"(<fxParams><fxParam type="int" key="Count" value="5"/></fxParams>)"), &unbound);
    readInto(
        QStringLiteral(
            R"(<fxParams><paramKeyframe type="mask" key="Region Info"><maskShapeList/></paramKeyframe></fxParams>)"),
        nullptr);
    // Broken documents end the reading with the reader's error, not a hang.
    CVxXmlStreamReader broken(CVxByteArray("<fxParams><fxParam type=\"mask\"><maskShape"));
    // The text breaks off inside a tag, so the reader can still enter "fxParams" and meets the
    // error only deeper down.
    ASSERT_TRUE(broken.readNextStartElement());
    readFxParams(broken, &fx.filter);
    EXPECT_TRUE(broken.hasError());
}

TEST(TNFxParamsElementTest, MaskDataKeepsTheMaskEditorsRecord)
{
    CTNVideoClipFilter::MaskInfo info;
    info.type = 4;
    info.width = 0.5f;
    info.height = 0.25f;
    // Both numbers are exact in binary, so the centre can be compared directly below, whereas 0.1
    // for the radius needs a float comparison.
    info.centre = QPointF(0.125, -0.5);
    info.rotation = 30.0f;
    info.roundRadius = 0.1f;
    // This local hides the helper function of the same name, which writes "fxParams" and not mask
    // data.
    CVxString written;
    CVxXmlStreamWriter writer(&written);
    writer.writeStartElement(CVxLatin1String("rawVideoFx"));
    writeMaskData(writer, info);
    // A sibling written right after the record: if writeMaskData left its element open, "next"
    // would end up inside it and the text would not match.
    writer.writeEmptyElement(CVxLatin1String("next"));
    writer.writeEndElement();
    const QString text = written.toQString();
    EXPECT_EQ(text.toStdString(),
        (R"(<rawVideoFx><maskData type="4" width="0.5" height="0.25" centerPointX="0.125" )"
         R"(centerPointY="-0.5" rotation="30" roundRadius="0.1"/><next/></rawVideoFx>)"));
    CVxXmlStreamReader reader(written);
    reader.readNextStartElement();
    // The first step enters "rawVideoFx", this one "maskData"; readMaskData expects the reader to
    // stand on that start tag.
    reader.readNextStartElement();
    CTNVideoClipFilter wrapper(QStringLiteral("raw"));
    readMaskData(reader, &wrapper);
    // The reader has to be left on the end tag, so that a caller looping over sibling elements can
    // carry on from there.
    EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement);
    const CTNVideoClipFilter::MaskInfo read = wrapper.getMaskInfo();
    // The test never touches this flag and the text has no attribute for it; the wrapper reports
    // it as true once a record has been read.
    EXPECT_TRUE(read.set);
    EXPECT_EQ(read.type, 4);
    EXPECT_EQ(read.centre, info.centre);
    EXPECT_FLOAT_EQ(read.roundRadius, 0.1f);
}

} // namespace
