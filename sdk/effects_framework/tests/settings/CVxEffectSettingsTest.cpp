/*
 * Checks how a settings object stores, converts and returns effect parameters, working through the
 * IVxEffectSettings interface. SetUp declares the parameters on a descriptor and has that
 * descriptor create the settings, so the declared types, defaults and ranges decide the results.
 * The tests then write with one typed setter and read back with the same or another typed getter.
 * The expected numbers therefore depend on the declarations in SetUp, and changing a default or a
 * range there changes them too. Cloning goes back through the descriptor and is compared with what
 * was stored in the source.
 */
#include "CTestEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Ids are unique across both enums because one descriptor declares them together. The tests use
// 55, 77 and -1100 as unknown ids, so these must stay undeclared.
enum : std::int32_t { kInt = 1, kFloat = 2, kBoolean = 3, kMenu = 4, kString = 5, kColor = 6, k2D = 7, k3D = 8 };
enum : std::int32_t { kObject = 9, kIntArray = -100, kFloatArray = -1000 };

// One parameter of each type; the int and float ones are ranged so that clamping shows.
class CVxEffectSettingsTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        STestEffectShape shape;
        // The shape stores this function, and the descriptor's DeclareParams runs it.
        shape.declare = [](CTestEffectDescriptor& d) {
            // The two ends of the range act differently on a write: 150 becomes 100, but -5 is
            // kept as it is.
            d.DeclareIntParam(kInt, 10, 0, 100);
            d.DeclareFloatParam(kFloat, 0.5, 0.0, 4.0);
            d.DeclareBooleanParam(kBoolean, 1);
            // The default is item 1 of 3, so valid items run from 0 to 2 and writing 7 gives 2.
            d.DeclareMenuParam(kMenu, 1, 3);
            d.DeclareStringParam(kString, VxStringParamText, CVxString("default"));
            d.DeclareColorParam(kColor, 0.1f, 0.2f, 0.3f, 0.4f);
            d.DeclarePosition2DParam(k2D, 1, 2);
            d.DeclarePosition3DParam(k3D, 4, 5, 6);
            d.DeclareObjectParam(kObject, nullptr);
            d.DeclareIntArrayParam(kIntArray);
            d.DeclareFloatArrayParam(kFloatArray);
        };
        m_descriptor = CTestEffectDescriptor::create("settings test", shape);
        m_settings = newSettings();
    }

    // Failures are recorded with EXPECT_EQ because the ASSERT macros can only be used in functions
    // returning void. After a failed creation the caller may therefore receive a null pointer.
    CVxComPtr<IVxEffectSettings> newSettings()
    {
        IVxEffectSettings* settings = nullptr;
        EXPECT_EQ(m_descriptor->CreateEffectSettings(&settings), VxResultSuccess);
        return CVxComPtr<IVxEffectSettings>(settings);
    }

    // Members are destroyed in reverse order, so the settings reference goes before the descriptor
    // reference.
    CVxComPtr<CTestEffectDescriptor> m_descriptor;
    CVxComPtr<IVxEffectSettings> m_settings;
};

TEST_F(CVxEffectSettingsTest, StartsWithUnsetTimesAndNeutralPerRenderValues)
{
    // The zeros differ from the expected minimum value, so a match proves that GetTimes wrote its
    // outputs.
    std::int64_t times[3] = {};
    EXPECT_EQ(m_settings->GetTimes(&times[0], &times[1], &times[2]), VxResultSuccess);
    for (const std::int64_t time : times)
        EXPECT_EQ(time, std::numeric_limits<std::int64_t>::min());
    // Null outputs are accepted, which lets a caller ask for one time only, as the clone test
    // does.
    EXPECT_EQ(m_settings->GetTimes(nullptr, nullptr, nullptr), VxResultSuccess);
    EXPECT_EQ(m_settings->GetFilterIntensity(), 1.0f);
    EXPECT_EQ(m_settings->GetSdrToHdrRgbGain(), 1.0f);
    EXPECT_EQ(m_settings->GetRegionFeatherWidth(), 0.0f);
    EXPECT_TRUE(m_settings->GetRegionStoryboardDescription().isEmpty());
    EXPECT_TRUE(m_settings->GetRegionStoryboardResourceDir().isEmpty());
    EXPECT_FALSE(m_settings->GetRegionEnabled());
    EXPECT_EQ(m_settings->GetExpressionVarContext(), nullptr);
    // The made-up non-null address shows that GetRegionInfo writes null when no region is set. It
    // must never be dereferenced.
    CVxRefCountedObjBase* region = reinterpret_cast<CVxRefCountedObjBase*>(1);
    m_settings->GetRegionInfo(&region);
    EXPECT_EQ(region, nullptr);
}

TEST_F(CVxEffectSettingsTest, UnsetParametersReadAsTheirDefaults)
{
    EXPECT_EQ(m_settings->GetIntParam(kInt), 10);
    EXPECT_EQ(m_settings->GetFloatParam(kFloat), 0.5);
    EXPECT_TRUE(m_settings->GetBooleanParam(kBoolean));
    EXPECT_EQ(m_settings->GetMenuParam(kMenu), 1u);
    EXPECT_EQ(m_settings->GetStringParam(kString), CVxString("default"));
    float color[4];
    m_settings->GetColorParam(kColor, color);
    EXPECT_EQ(color[3], 0.4f);
    float xyz[3];
    // A 2D position read through the 3D getter supplies its own x and y, and 0 for z.
    m_settings->GetPosition3DParam(k2D, xyz);
    EXPECT_EQ(xyz[0], 1.0f);
    EXPECT_EQ(xyz[1], 2.0f);
    EXPECT_EQ(xyz[2], 0.0f);
}

// One write followed by one read, possibly of another type. The getter returns double so that a
// single expected column can hold integers, booleans and floats; a 32-bit integer fits in a double
// exactly.
struct SConversion {
    const char* what;
    std::function<void(IVxEffectSettings&)> set;
    std::function<double(IVxEffectSettings&)> get;
    double expected;
};

TEST_F(CVxEffectSettingsTest, SettersAndGettersConvertByTheDefinitionsType)
{
    const double nan = std::nan("");
    // Halves round upwards, as floor(v + 0.5) does: 2.5 gives 3 and -2.5 gives -2, where
    // std::round would give -3. A write that is ignored leaves the default, so the menu still
    // reads 1 after false is written to it.
    const SConversion cases[] = {
        { "int above maximum is clamped", [](auto& s) { s.SetIntParam(kInt, 150); },
            [](auto& s) { return s.GetIntParam(kInt); }, 100 },
        { "int below minimum is kept", [](auto& s) { s.SetIntParam(kInt, -5); },
            [](auto& s) { return s.GetIntParam(kInt); }, -5 },
        { "float into int rounds", [](auto& s) { s.SetFloatParam(kInt, 2.5); },
            [](auto& s) { return s.GetIntParam(kInt); }, 3 },
        { "huge float into int saturates", [](auto& s) { s.SetFloatParam(kInt, -1e300); },
            [](auto& s) { return s.GetIntParam(kInt); }, std::numeric_limits<std::int32_t>::min() },
        { "NaN into int gives 0", [=](auto& s) { s.SetFloatParam(kInt, nan); },
            [](auto& s) { return s.GetIntParam(kInt); }, 0 },
        { "float 2.5 reads as int 3", [](auto& s) { s.SetFloatParam(kFloat, 2.5); },
            [](auto& s) { return s.GetIntParam(kFloat); }, 3 },
        { "float -2.5 reads as int -2", [](auto& s) { s.SetFloatParam(kFloat, -2.5); },
            [](auto& s) { return s.GetIntParam(kFloat); }, -2 },
        { "float above maximum is clamped", [](auto& s) { s.SetFloatParam(kFloat, 9.0); },
            [](auto& s) { return s.GetFloatParam(kFloat); }, 4.0 },
        { "menu past its items takes the last", [](auto& s) { s.SetMenuParam(kMenu, 7); },
            [](auto& s) { return s.GetMenuParam(kMenu); }, 2 },
        { "negative int into menu gives 0", [](auto& s) { s.SetIntParam(kMenu, -1); },
            [](auto& s) { return s.GetMenuParam(kMenu); }, 0 },
        { "float into menu rounds", [](auto& s) { s.SetFloatParam(kMenu, 0.6); },
            [](auto& s) { return s.GetMenuParam(kMenu); }, 1 },
        { "boolean into menu is ignored", [](auto& s) { s.SetBooleanParam(kMenu, false); },
            [](auto& s) { return s.GetMenuParam(kMenu); }, 1 },
        { "NaN into boolean is true", [=](auto& s) { s.SetFloatParam(kBoolean, nan); },
            [](auto& s) { return s.GetBooleanParam(kBoolean); }, 1 },
        { "int 0 into boolean is false", [](auto& s) { s.SetIntParam(kBoolean, 0); },
            [](auto& s) { return s.GetFloatParam(kBoolean); }, 0.0 },
        { "boolean into int is 1", [](auto& s) { s.SetBooleanParam(kInt, true); },
            [](auto& s) { return s.GetIntParam(kInt); }, 1 },
        { "menu into boolean is ignored", [](auto& s) { s.SetMenuParam(kBoolean, 0); },
            [](auto& s) { return s.GetBooleanParam(kBoolean); }, 1 },
        { "menu reads false as boolean", [](auto& s) { s.SetMenuParam(kMenu, 2); },
            [](auto& s) { return s.GetBooleanParam(kMenu); }, 0 },
        { "undeclared id reads as 0", [](auto& s) { s.SetIntParam(77, 5); }, [](auto& s) { return s.GetIntParam(77); },
            0 },
        { "int into string is ignored", [](auto& s) { s.SetIntParam(kString, 5); },
            [](auto& s) { return s.GetIntParam(kString); }, 0 },
    };
    for (const SConversion& c : cases) {
        // Fresh settings for each case keep an earlier write from leaking in, which matters for
        // the cases that expect the default to survive.
        CVxComPtr<IVxEffectSettings> settings = newSettings();
        c.set(*settings);
        EXPECT_EQ(c.get(*settings), c.expected) << c.what;
    }
}

TEST_F(CVxEffectSettingsTest, PositionsConvertBetweenTwoAndThreeDimensions)
{
    const float xyz[3] = { 7, 8, 9 };
    // A 2D parameter keeps only x and y, so the 9 is lost and z reads back as 0.
    m_settings->SetPosition3DParam(k2D, xyz);
    // The -1 values make a written 0 distinguishable from an output left alone.
    float read[3] = { -1, -1, -1 };
    m_settings->GetPosition3DParam(k2D, read);
    EXPECT_EQ(read[0], 7.0f);
    EXPECT_EQ(read[1], 8.0f);
    EXPECT_EQ(read[2], 0.0f);

    const float xy[2] = { 3, 4 };
    // Writing two components to a 3D parameter also resets z: the default 6 becomes 0 instead of
    // surviving.
    m_settings->SetPosition2DParam(k3D, xy);
    m_settings->GetPosition3DParam(k3D, read);
    EXPECT_EQ(read[2], 0.0f);
    // A position getter on a colour parameter writes zeros. It returns neither the colour's 0.1
    // nor what the previous read left in the array.
    m_settings->GetPosition2DParam(kColor, read);
    EXPECT_EQ(read[0], 0.0f);
}

TEST_F(CVxEffectSettingsTest, ParamValueRecordsDispatchOnTheDefinitionsType)
{
    SVxParamValue value;
    value.type = VxParamTypeString; // ignored: the definition decides
    // The id is declared as an int, so intValue is the part that is read, and the ranged write
    // turns 500 into 100.
    value.value.intValue = 500;
    m_settings->SetParamValue(kInt, value);
    EXPECT_EQ(m_settings->GetIntParam(kInt), 100);

    SVxParamValue read;
    m_settings->GetParamValue(kInt, &read);
    EXPECT_EQ(read.type, VxParamTypeInt);
    EXPECT_EQ(read.value.intValue, 100);
    // Text comes back in stringValue, beside the numeric payload, not inside it.
    m_settings->GetParamValue(kString, &read);
    EXPECT_EQ(read.stringValue, CVxString("default"));
    // An unknown id sets the type to none, so the type left from the previous read does not linger
    // in the reused record.
    m_settings->GetParamValue(55, &read);
    EXPECT_EQ(read.type, VxParamTypeNone);

    const std::string output = debugOutputOf([&] { m_settings->SetParamValue(55, value); });
    // The searched text stops right after the effect name, so whatever the message prints next is
    // not fixed here.
    EXPECT_NE(output.find("Invalid parameter id(55) for 'settings test"), std::string::npos);
}

TEST_F(CVxEffectSettingsTest, ArraysKeepTheirFirstValuesAndCheckTheirBounds)
{
    float values[16];
    // Each element equals its index, so a value read back tells which position it came from.
    for (int i = 0; i < 16; ++i)
        values[i] = float(i);
    m_settings->SetFloatArrayParam(kFloatArray, values, 16);
    const float other[1] = { 42 };
    // The first array written stays: this second write of one element is dropped and the count
    // remains 16.
    m_settings->SetFloatArrayParam(kFloatArray, other, 1);
    EXPECT_EQ(m_settings->GetFloatArrayCount(kFloatArray), 16u);

    float range[4] = {};
    // 12 + 4 = 16 ends exactly at the last element and is accepted, while 13 + 4 = 17 is refused
    // and logged.
    EXPECT_TRUE(m_settings->GetFloatArrayRange(kFloatArray, 12, 4, range));
    EXPECT_EQ(range[3], 15.0f);
    std::string output
        = debugOutputOf([&] { EXPECT_FALSE(m_settings->GetFloatArrayRange(kFloatArray, 13, 4, range)); });
    EXPECT_NE(output.find("Float array range out of bound!"), std::string::npos);
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which a plain check of the sum against the count would
    // let through. The call must still fail.
    EXPECT_FALSE(m_settings->GetFloatArrayRange(kFloatArray, 0xFFFFFFFFu, 2, range));
    // An empty range is refused even though it lies within the array.
    EXPECT_FALSE(m_settings->GetFloatArrayRange(kFloatArray, 0, 0, range));

    output = debugOutputOf([&] { EXPECT_EQ(m_settings->GetFloatArrayElement(kFloatArray, 16), 0.0f); });
    EXPECT_NE(output.find("Index 16 out of bound!"), std::string::npos);
    // An unknown id also gives 0 but logs nothing, unlike an index past the end of a stored array.
    output = debugOutputOf([&] { EXPECT_EQ(m_settings->GetFloatArrayElement(-1100, 0), 0.0f); });
    EXPECT_EQ(output, "");

    // Kinds must match the declaration.
    m_settings->SetIntArrayParam(kFloatArray, nullptr, 0);
    const std::uint32_t ints[2] = { 5, 6 };
    // A null pointer with a non-zero count stores nothing. The parameter still counts as
    // unwritten, so the next call can set it although first values stick.
    m_settings->SetIntArrayParam(kIntArray, nullptr, 2);
    EXPECT_EQ(m_settings->GetIntArrayCount(kIntArray), 0u);
    m_settings->SetIntArrayParam(kIntArray, ints, 2);
    EXPECT_EQ(m_settings->GetIntArrayElement(kIntArray, 1), 6u);
    output = debugOutputOf([&] { EXPECT_EQ(m_settings->GetIntArrayElement(kIntArray, 2), 0u); });
    EXPECT_NE(output.find("Index 2 out of bound!"), std::string::npos);
}

TEST_F(CVxEffectSettingsTest, ObjectsAreHeldWithAReferenceAndGivenOutWithAnother)
{
    CVxRefPtr<CVxRefCountedObjBase> region(new CVxRefCountedObjBase);
    m_settings->SetRegionInfo(region.get());
    // The same object is held in two independent places, and both must let go before the test is
    // its only holder again.
    m_settings->SetObjectParam(kObject, region.get());
    EXPECT_FALSE(region->hasOneHolder());
    CVxRefCountedObjBase* out = nullptr;
    m_settings->GetObjectParam(kObject, &out);
    EXPECT_EQ(out, region.get());
    // The getter adds a reference for the caller, who has to release it. Without this release the
    // final hasOneHolder check would fail.
    out->release();
    m_settings->GetRegionInfo(&out);
    EXPECT_EQ(out, region.get());
    out->release();
    // Setting null drops the stored reference.
    m_settings->SetRegionInfo(nullptr);
    m_settings->SetObjectParam(kObject, nullptr);
    EXPECT_TRUE(region->hasOneHolder());
}

TEST_F(CVxEffectSettingsTest, ACloneCopiesStoredValuesButNotPerRenderValues)
{
    m_settings->SetIntParam(kInt, 42);
    m_settings->SetStringParam(kString, CVxString("copied"));
    m_settings->SetFilterIntensity(0.25f);
    m_settings->SetTimes(1, 2, 3);
    const float values[2] = { 1, 2 };
    m_settings->SetFloatArrayParam(kFloatArray, values, 2);

    IVxEffectSettings* clone = nullptr;
    // A null source is reported as an error code, so the caller has to look at the result before
    // using the output.
    EXPECT_EQ(m_descriptor->CloneEffectSettings(nullptr, &clone), VxResultNullPointer);
    // ASSERT_EQ ends the test here on failure, because the lines below dereference the clone.
    ASSERT_EQ(m_descriptor->CloneEffectSettings(m_settings.get(), &clone), VxResultSuccess);
    CVxComPtr<IVxEffectSettings> held(clone);
    EXPECT_EQ(held->GetIntParam(kInt), 42);
    EXPECT_EQ(held->GetStringParam(kString), CVxString("copied"));
    // The clone starts with the neutral 1.0 instead of the source's 0.25, and its times are unset
    // again.
    EXPECT_EQ(held->GetFilterIntensity(), 1.0f);
    // Array parameters are left out of the copy too, although they are set by id like the int and
    // the string.
    EXPECT_EQ(held->GetFloatArrayCount(kFloatArray), 0u);
    std::int64_t current = 0;
    held->GetTimes(&current, nullptr, nullptr);
    EXPECT_EQ(current, std::numeric_limits<std::int64_t>::min());
}

} // namespace
