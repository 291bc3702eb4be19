/*
 * Tests how a CTestAppFxDesc puts named parameters, menus and presets on top of a built-in
 * descriptor. The fixture makes one small descriptor per test and init attaches it, which has to
 * happen before a test declares anything, because ids and types are checked against it. Accepted
 * values are recorded as presets in call order. Refused calls return false, and where a refusal is
 * reported, logged looks for its message in the log file.
 */
#include "CTestAppFxDesc.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Built-in float 100 in [0, 5], menu 200 of three items with default 1, object 400.
CVxComPtr<CTestEffectDescriptor> builtinDescriptor()
{
    // Only ids 100, 200 and 400 exist here, so the tests can use 999 as an unknown id.
    STestEffectShape shape;
    shape.declare = [](CTestEffectDescriptor& d) {
        d.DeclareFloatParam(100, 1.0, 0.0, 5.0);
        d.DeclareMenuParam(200, 1, 3);
        d.DeclareObjectParam(400, nullptr);
    };
    return CTestEffectDescriptor::create("test fx", shape);
}

// The type tag and the member that is set have to agree with the parameter: a menu value offered
// for float parameter 100 is refused as a type mismatch.
SVxFxParamVal floatValue(double v)
{
    SVxFxParamVal value;
    value.type = VxParamTypeFloat;
    value.value.floatValue = v;
    return value;
}

// The index goes in through the signed intValue, so a test can pass -3; the recorded result is
// read back from menuValue.
SVxFxParamVal menuValue(std::int32_t index)
{
    SVxFxParamVal value;
    value.type = VxParamTypeMenu;
    value.value.intValue = index;
    return value;
}

// There are three items because menu 200 is declared with three. The bytes C3 A9 are the UTF-8
// form of one accented letter, and the second escape ends before the t because t is not a hex
// digit.
const SVxAppFxMenuItemText kItems[] = { { "a", "Alpha" }, { "b", "B\xc3\xa9ta" }, { "c", "Gamma" } };

class CVxAppFxDescTest : public LoggerTest {
protected:
    // File logging is switched on after the base set-up, since logged and the empty-log check read
    // the file records.
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    CTestAppFxDesc& init(CTestAppFxDesc& desc)
    {
        EXPECT_TRUE(desc.initFromBuiltinDescriptor(m_builtin.get()));
        return desc;
    }
    // Matches part of a record, so whatever else the record contains does not matter.
    bool logged(const std::string& text) const
    {
        for (const std::string& record : fileRecords())
            if (record.find(text) != std::string::npos)
                return true;
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees another's descriptor.
    CVxComPtr<CTestEffectDescriptor> m_builtin = builtinDescriptor();
};

TEST_F(CVxAppFxDescTest, DeclaresTheCommonParametersAfterTheClassOwn)
{
    // The callback has to run before the common parameters are added. The first declaration of a
    // name stays, so id 100 is kept and the common -100000 is dropped.
    CTestAppFxDesc desc([](CTestAppFxDesc& d) { d.declareParam("Filter Intensity", {}, 100); });
    init(desc);
    // The class's declaration of a common name wins.
    EXPECT_EQ(desc.findParamDef("Filter Intensity")->definition.id, 100);

    CTestAppFxDesc plain;
    init(plain);
    const SVxAppFxParamDef* intensity = plain.findParamDef("Filter Intensity");
    ASSERT_NE(intensity, nullptr);
    EXPECT_EQ(intensity->definition.id, -100000);
    EXPECT_EQ(intensity->definition.type, VxParamTypeFloat);
    EXPECT_EQ(intensity->definition.floatDefault, 1.0);
    EXPECT_EQ(intensity->definition.floatMaximum, 1.0);
    EXPECT_EQ(intensity->text, CVxString("Filter Intensity"));
    EXPECT_EQ(plain.findParamDef("Region Feather Width")->definition.floatMaximum, 1000.0);
    EXPECT_EQ(plain.findParamDef("Region Storyboard Resource Dir Path")->definition.stringKind, 3);
    EXPECT_EQ(plain.findParamDef("Region Data")->definition.type, VxParamTypeObject);
    // This descriptor has no declarations of its own class, so adding or removing a common
    // parameter changes the count of ten.
    std::vector<SVxAppFxParamInfo> all;
    plain.getAllParamsDef(&all);
    EXPECT_EQ(all.size(), 10u);
    EXPECT_EQ(plain.getBuiltinEffectName(), CVxByteArray("test fx"));
}

TEST_F(CVxAppFxDescTest, DeclareParamRefusesEmptyNamesUnknownIdsAndObjectPresets)
{
    CTestAppFxDesc desc;
    init(desc);
    EXPECT_FALSE(desc.declareParam("", {}, 100));
    // An empty name is refused without a message. This has to be checked before the next call,
    // which does write one.
    EXPECT_TRUE(fileRecords().empty());
    EXPECT_FALSE(desc.declareParam("Radius", {}, 999));
    EXPECT_TRUE(logged("Invalid effect parameter id 999 for Test Fx"));
    // The object type fits parameter 400, so it is the preset that causes the refusal, and neither
    // a definition nor a preset may be left behind.
    SVxFxParamVal object;
    object.type = VxParamTypeObject;
    EXPECT_FALSE(desc.declareParam("Shape", {}, 400, &object));
    EXPECT_EQ(desc.findParamDef("Shape"), nullptr);
    EXPECT_TRUE(desc.presets().empty());
}

TEST_F(CVxAppFxDescTest, FirstDeclarationOfANameStays)
{
    CTestAppFxDesc desc;
    init(desc);
    EXPECT_TRUE(desc.declareParam("Radius", {}, 100));
    // Repeating a name returns true but changes nothing: the definition still points to id 100.
    EXPECT_TRUE(desc.declareParam("Radius", {}, 200));
    EXPECT_EQ(desc.findParamDef("Radius")->definition.id, 100);
    SVxAppFxParamInfo info;
    EXPECT_TRUE(desc.getParamDef("Radius", &info));
    EXPECT_STREQ(info.name, "Radius");
    // Names are looked up with their case, so radius does not find Radius.
    EXPECT_FALSE(desc.getParamDef("radius", &info));
    EXPECT_FALSE(desc.getParamDef("Radius", nullptr));
}

TEST_F(CVxAppFxDescTest, CheckParamValueClampsAndRecordsPresets)
{
    CTestAppFxDesc desc;
    init(desc);
    // 7.5 is clamped to 5, the top of [0, 5]; -3 becomes index 0 and 7 becomes index 2, the last
    // of three items. A second value for parameter 200 is appended and does not replace the first,
    // hence three presets.
    EXPECT_TRUE(desc.checkParamValue(100, floatValue(7.5), false));
    EXPECT_TRUE(desc.checkParamValue(200, menuValue(-3), false));
    EXPECT_TRUE(desc.checkParamValue(200, menuValue(7), true));
    ASSERT_EQ(desc.presets().size(), 3u);
    EXPECT_EQ(desc.presets()[0].value.value.floatValue, 5.0);
    EXPECT_EQ(desc.presets()[1].value.value.menuValue, 0u);
    EXPECT_EQ(desc.presets()[2].value.value.menuValue, 2u);
    // Only a string value is an aspect-ratio path.
    EXPECT_FALSE(desc.presets()[2].aspectRatioPath);

    // This is the id of the common Filter Intensity. It is known to the descriptor under its name
    // but not to the built-in one, so a value for it is refused.
    EXPECT_FALSE(desc.checkParamValue(-100000, floatValue(0.5), false));
    EXPECT_TRUE(logged("Invalid effect parameter id(-100000) for Test Fx"));
    EXPECT_FALSE(desc.checkParamValue(100, menuValue(1), false));
    EXPECT_TRUE(logged("Parameter type mismatch for Test Fx"));
    EXPECT_EQ(desc.presets().size(), 3u);
}

TEST_F(CVxAppFxDescTest, MenuDefaults)
{
    CTestAppFxDesc desc;
    init(desc);
    // An index of -1 takes the built-in default, index 1 and so item b, and records no preset.
    EXPECT_TRUE(desc.declareMenuParam("Builtin Default", {}, 200, kItems, -1));
    EXPECT_TRUE(desc.presets().empty());
    SVxAppFxMenuInfo info;
    ASSERT_TRUE(desc.getMenuDef("Builtin Default", &info));
    EXPECT_EQ(info.defaultItemId, CVxByteArray("b"));
    ASSERT_EQ(info.items.size(), 3u);
    EXPECT_EQ(info.items[1].second, CVxString::fromUtf8("B\xc3\xa9ta"));

    // An explicit index is recorded as a preset and also becomes the menu's default, item c.
    EXPECT_TRUE(desc.declareMenuParam("Own Default", {}, 200, kItems, 2));
    ASSERT_EQ(desc.presets().size(), 1u);
    EXPECT_EQ(desc.presets()[0].value.value.menuValue, 2u);
    EXPECT_EQ(desc.findMenuDef("Own Default")->defaultItemId, CVxByteArray("c"));

    // Index 3 is refused and not clamped to 2, unlike an index given to checkParamValue.
    EXPECT_FALSE(desc.declareMenuParam("Too Far", {}, 200, kItems, 3));
    EXPECT_TRUE(logged("Default menu item index of 200for Test Fxout of range!"));
    EXPECT_EQ(desc.findParamDef("Too Far"), nullptr);
}

TEST_F(CVxAppFxDescTest, MenuRefusals)
{
    CTestAppFxDesc desc;
    init(desc);
    EXPECT_TRUE(desc.declareMenuParam("Mode", {}, 200, kItems, -1));
    // A menu name can be declared once; unlike declareParam, a repeat returns false.
    EXPECT_FALSE(desc.declareMenuParam("Mode", {}, 200, kItems, -1));
    EXPECT_TRUE(logged("Menu id Mode has already been defined for Test Fx"));
    // Parameter 100 is a float, so no menu can be laid over it, and the name stays undeclared.
    EXPECT_FALSE(desc.declareMenuParam("Radius", {}, 100, kItems, -1));
    EXPECT_EQ(desc.findParamDef("Radius"), nullptr);
    EXPECT_FALSE(desc.declareMenuParam("Nothing", {}, 200, nullptr, -1));
    EXPECT_FALSE(desc.declareMenuParam("Unknown", {}, 999, kItems, -1));
    EXPECT_TRUE(logged("Invalid effect parameter id 999 for Test Fx"));
}

TEST_F(CVxAppFxDescTest, InitialisationNeedsADescriptorAndKeepsItsOwnReference)
{
    CTestAppFxDesc desc;
    EXPECT_FALSE(desc.initFromBuiltinDescriptor(nullptr));
    EXPECT_TRUE(desc.getBuiltinEffectName().isEmpty());
    IVxEffectDescriptor* out = nullptr;
    {
        // This object is destroyed at the end of the block, before the pointer it handed out is
        // used.
        CTestAppFxDesc attached;
        init(attached);
        attached.getBuiltinDescriptor(&out);
    }
    ASSERT_EQ(out, m_builtin.get());
    SVxEffectInfo info;
    EXPECT_EQ(out->GetEffectInfo(&info), VxResultSuccess);
    // Gives back the reference that getBuiltinDescriptor passed to the caller; m_builtin keeps its
    // own.
    out->Release();
}

} // namespace
