/*
 * Sets parameters by name on instances and checks that the values arrive under the intended
 * built-in ids and nowhere else. Some tests read the value back from the instance; others go
 * through filledSettings, which applies the instance to a render's settings so that they can be
 * read by id. Video descriptors come from VxCreateAppFxDescForTest and audio ones straight from
 * the audio registry.
 */
#include "CVxAppFxInstance.h"
#include "IVxEffectSettings.h"
#include "SVxExpectedAppFxDeclarations.h"
#include "VxAppFxRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Video instances detach their effects before they go, as the engine does.

// A render's settings, filled from a fresh instance of the effect after set changes it.
CVxComPtr<IVxEffectSettings> filledSettings(const CVxAppFxDesc& desc, const std::function<void(CVxAppFxInstance&)>& set)
{
    IVxEffectDescriptor* builtin = nullptr;
    desc.getBuiltinDescriptor(&builtin);
    const CVxComPtr<IVxEffectDescriptor> owned(builtin);
    IVxEffectSettings* raw = nullptr;
    // Without a descriptor or settings the result is an empty pointer, so callers assert it before
    // they read from it.
    if (!builtin || builtin->CreateEffectSettings(&raw) != VxResultSuccess)
        return {};
    CVxComPtr<IVxEffectSettings> settings(raw);
    const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
    set(*instance);
    // Applied once set has changed the instance and before the effect is detached. The caller
    // reads the settings after the instance is gone, so it sees what was written and not the
    // instance's own state.
    instance->applyToSettings(settings.get());
    instance->detachEffect(nullptr);
    return settings;
}

// Menus are stored as the item's index and exchanged by the item's exact name: another case, an
// item's label or another menu's item names nothing.
TEST(VxDeclaredInstanceTest, ExchangesMenusByExactItemName)
{
    const struct {
        const char* displayName;
        const char* menu;
        // Expected twice: after the refused name, and on a second instance once the first has been
        // changed.
        const char* defaultItem;
        // A near miss that must change nothing, such as "Pan And Scan" for Positioner, whose own
        // item is written "PanAndScan".
        const char* refused;
        // Differs from the default in every row, so reading it back proves that the call took
        // effect.
        const char* item;
        // Counts from 0 in the menu's order: Box Blur has Default, Vertical, Horizental, so
        // Horizental is 2. The default need not be 0, as Positioner's Fill Mode shows with
        // PanAndScan in that place.
        std::int32_t index;
    } cases[] = {
        { "AR Scene", "Skin Color District", "EastAsia", "europe", "Europe", 5 },
        { "Storyboard", "Fill Mode", "Pan And Scan", "letter box", "Letter Box", 1 },
        { "Storyboard Wipe", "Fill Mode", "Pan And Scan", "letter box", "Letter Box", 1 },
        { "Positioner", "Fill Mode", "AspectFit", "Pan And Scan", "PanAndScan", 0 },
        { "Positioner", "Background Mode", "Color Solid", "Solid Color", "Image File", 2 },
        { "Color Offset", "Offset Space", "YUV", "hsv", "HSV", 1 },
        { "Box Blur", "Orientation", "Default", "Horizontal", "Horizental", 2 },
        { "Spiral Blur", "Coordinate System Type", "NDC", "ndc", "Timeline", 1 },
        { "Shape", "FillMode", "Color", "Path", "Gradient", 1 },
        { "Displace", "Wrap Mode", "Mirror", "Mirrored Repeat", "Clamp", 0 },
        { "Kaleido", "Wrap Mode", "Clamp To Edge", "Mirror", "Mirrored Repeat", 1 },
        { "Scale Wipe", "Coordinate System Type", "Timeline", "TIMELINE", "NDC", 0 },
        { "Segmentation Background Fill", "Segment Type", "Background", "Half body", "Half Body", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName);
        const auto desc = VxCreateAppFxDescForTest(c.displayName);
        // Asserted before an instance exists, since ASSERT leaves the test at once and would skip
        // detachEffect.
        ASSERT_NE(desc, nullptr);
        const CVxRefPtr<CVxAppFxInstance> instance = desc->createInstance();
        // The refused name has to come first, while the menu still holds its default.
        instance->setMenuParam(c.menu, CVxString::fromLatin1(c.refused));
        EXPECT_EQ(instance->getMenuParam(c.menu).toStdString(), c.defaultItem);
        instance->setMenuParam(c.menu, CVxString::fromLatin1(c.item));
        EXPECT_EQ(instance->getMenuParam(c.menu).toStdString(), c.item);
        EXPECT_EQ(instance->getIntParam(c.menu), c.index);
        // A new instance from the same descriptor must start on the default, so the value set
        // above belongs to the instance alone.
        const CVxRefPtr<CVxAppFxInstance> fresh = desc->createInstance();
        EXPECT_EQ(fresh->getMenuParam(c.menu).toStdString(), c.defaultItem);
        instance->detachEffect(nullptr);
        fresh->detachEffect(nullptr);
    }
}

// A name drives its own built-in id and no other, whatever names the effect's neighbours give it.
TEST(VxDeclaredInstanceTest, NamesDriveOnlyTheirOwnBuiltinIds)
{
    const struct {
        const char* displayName;
        const char* name;
        double value;
        std::int32_t id;
        // Another id of the same effect that must keep its default. For CC Basic it is 1900,
        // Shadows Gain Green, which stays 1.0 while Shadows Gain Blue puts 2.0 under 2200.
        std::int32_t untouchedId;
        double untouchedValue;
    } cases[] = {
        { "CC Basic", "Shadows Gain Blue", 2.0, 2200, 1900, 1.0 },
        { "Color Property", "Brightness", 2.0, 500, 100, 1.0 },
        { "Fill Color", "Color R", 0.5, 400, 500, 0.0 },
        { "Car Motion Blur", "Center X", 0.5, 300, 200, 0.0 },
        { "Page Curl", "Progress", 0.5, 1400, 1300, 0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.displayName) + ": " + c.name);
        const auto desc = VxCreateAppFxDescForTest(c.displayName);
        ASSERT_NE(desc, nullptr);
        const auto settings
            = filledSettings(*desc, [&](CVxAppFxInstance& instance) { instance.setFloatParam(c.name, c.value); });
        ASSERT_TRUE(settings);
        // The values 2.0 and 0.5 are exact in binary, so comparing for equality holds even if one
        // passes through single precision.
        EXPECT_EQ(settings->GetFloatParam(c.id), c.value);
        EXPECT_EQ(settings->GetFloatParam(c.untouchedId), c.untouchedValue);
    }
}

// A preset reaches a built-in id that no name reaches, on every render.
TEST(VxDeclaredInstanceTest, PageCurlRendersWithItsPresetMenuItem)
{
    const auto desc = VxCreateAppFxDescForTest("Page Curl");
    ASSERT_NE(desc, nullptr);
    const auto settings
        = filledSettings(*desc, [](CVxAppFxInstance& instance) { instance.setFloatParam("Progress", 0.25); });
    ASSERT_TRUE(settings);
    // The test sets only Progress, so item 1 under id 100 can come only from the effect itself.
    EXPECT_EQ(settings->GetMenuParam(100), 1u);
    EXPECT_EQ(settings->GetFloatParam(1400), 0.25);
}

TEST(VxDeclaredInstanceTest, AudioNamesReachOnlyTheirOwnIds)
{
    // VxCreateAppFxDescForTest looks only in the video registry, so audio effects are created
    // directly.
    const auto volume = createAudioAppFxDesc("Audio Volume");
    ASSERT_NE(volume, nullptr);
    const CVxRefPtr<CVxAppFxInstance> gains = volume->createInstance();
    gains->setFloatParam("Left Gain", 2.0);
    EXPECT_EQ(gains->getFloatParam("Left Gain"), 2.0);
    EXPECT_EQ(gains->getFloatParam("Right Gain"), 1.0);

    const auto monster = createAudioAppFxDesc("Monster Voice");
    ASSERT_NE(monster, nullptr);
    const CVxRefPtr<CVxAppFxInstance> voice = monster->createInstance();
    EXPECT_TRUE(voice->getBoolParam("Change Speed"));
    voice->setBoolParam("Change Speed", false);
    EXPECT_FALSE(voice->getBoolParam("Change Speed"));
    EXPECT_EQ(monster->presets().size(), 2u) << "the pitch and the speech mode, no tempo";

    const auto cartoon = createAudioAppFxDesc("Cartoon Voice");
    ASSERT_NE(cartoon, nullptr);
    SVxFxParamVal pitch;
    // Cartoon Voice presets id 200 but publishes no name for it, so the lookup must report
    // failure.
    EXPECT_FALSE(cartoon->createInstance()->getParamValue("Pitch Delta", &pitch));

    const auto eq = createAudioAppFxDesc("Audio EQ");
    ASSERT_NE(eq, nullptr);
    SVxFxParamVal band;
    EXPECT_TRUE(eq->createInstance()->getParamValue("17 Band Gain", &band));
    EXPECT_EQ(band.value.floatValue, 0.0);
    // Bands end at 30; id 3100 belongs to Global Band Gain and can't be reached by a band number.
    EXPECT_FALSE(eq->createInstance()->getParamValue("31 Band Gain", &band));
}

TEST(VxDeclaredInstanceTest, ThreeDimensionalTransitionsStartOnOpaqueBlack)
{
    for (const char* displayName : { "Swap", "Turning", "Upper Left Into" }) {
        const auto desc = VxCreateAppFxDescForTest(displayName);
        ASSERT_NE(desc, nullptr);
        // Starts at a value that is neither 0 nor 1, so a call that leaves the array untouched
        // fails all four checks.
        float rgba[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
        const CVxRefPtr<CVxAppFxInstance> instance = desc->createInstance();
        instance->getColorParam("Background Color", rgba);
        instance->detachEffect(nullptr);
        EXPECT_EQ(rgba[0], 0.0f);
        EXPECT_EQ(rgba[1], 0.0f);
        EXPECT_EQ(rgba[2], 0.0f);
        EXPECT_EQ(rgba[3], 1.0f) << displayName;
    }
}

} // namespace
