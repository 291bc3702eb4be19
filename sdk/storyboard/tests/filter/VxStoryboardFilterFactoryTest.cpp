/*
 * Checks the table that ties filter names to wrapped effects, and the making of filter objects by
 * name. A class is made by its built-in maker unless a registration object for that name is alive;
 * registrations stack, the newest one wins, and the end of its scope brings back the one before.
 * The tests tell the makers apart by the dynamic type of the filter.
 */
#include "VxStoryboardFilterFactory.h"

#include "CVxStoryboardParamRegistry.h"
#include "StoryboardFilterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A subtype of the recording filter, so that a cast can tell which of two registrations made the
// object.
class CLabelledFilter : public CRecordingFilter {
public:
    using CRecordingFilter::CRecordingFilter;
    static std::unique_ptr<CVxStoryboardBaseFilter> Create(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
    {
        return std::make_unique<CLabelledFilter>(definition, resourceManager);
    }
};

TEST(VxStoryboardFilterFactoryTest, TheTableGivesTheStoryboardsSubEffectsAndEachFiltersEffect)
{
    std::vector<CVxByteArray> subEffects { CVxByteArray("kept") };
    ListStoryboardFilterSubEffects(subEffects);
    // The list is added to, not replaced: 60 names follow the one already there.
    ASSERT_EQ(subEffects.size(), 61u);
    EXPECT_EQ(subEffects[1], CVxByteArray("lut"));
    EXPECT_EQ(subEffects.back(), CVxByteArray("plugin video fx"));
    // Names are not merged: two filters may wrap the same effect, and it is then listed twice.
    EXPECT_EQ(std::count(subEffects.begin(), subEffects.end(), CVxByteArray("fill color")), 2);

    EXPECT_EQ(StoryboardFilterTableNames().size(), 61u);
    // More classes than table names, 65 to 61; the loop checks that the table's names are among
    // the classes, not the reverse.
    EXPECT_EQ(StoryboardFilterClassNames().size(), 65u);
    CVxStoryboardParamRegistry registry(false);
    for (const CVxString& name : StoryboardFilterTableNames()) {
        SCOPED_TRACE(name.toStdString());
        const auto& classes = StoryboardFilterClassNames();
        EXPECT_NE(std::find(classes.begin(), classes.end(), name), classes.end());
        ASSERT_NE(registry.FindEffectDef(name), nullptr);
        EXPECT_EQ(registry.FindEffectDef(name)->category(), VxStoryboardFilter);
    }

    // The plug-in prefix is matched with its case, so Plugin:x finds nothing. The empty name also
    // stands for filters that wrap no effect, such as wrapping.
    const struct {
        const char* filter;
        const char* effect;
    } names[] = { { "fastBlur", "fast blur" }, { "maskGenerator", "shape mask" }, { "faceMesh", "face mesh external" },
        { "fillColorChannel", "fill color" }, { "plugin:com.x.y", "plugin video fx" }, { "wrapping", "" },
        { "hueColorCorrection", "" }, { "edgeGlow", "" }, { "Plugin:x", "" } };
    for (const auto& n : names)
        EXPECT_EQ(StoryboardFilterEffectName(CVxString(n.filter)), CVxByteArray(n.effect)) << n.filter;
}

TEST(VxStoryboardFilterFactoryTest, ClassesAreMadeByTheLatestRegistrationOfTheirName)
{
    CVxStoryboardParamRegistry registry(false);
    const CVxStoryboardEffectDef* sharpen = registry.FindEffectDef(CVxString("sharpen"));
    const CVxStoryboardEffectDef plugin(
        CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("plugin:any"), false);
    const CVxStoryboardEffectDef stranger(40, VxStoryboardFilter, CVxString("stranger"), false);
    const auto isRecording = [](const std::unique_ptr<CVxStoryboardBaseFilter>& filter) {
        return dynamic_cast<CRecordingFilter*>(filter.get()) != nullptr;
    };
    // The real classes serve while no test registration stands in for them.
    const auto real = CreateStoryboardFilter(sharpen, nullptr);
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(isRecording(real));
    EXPECT_FALSE(isRecording(CreateStoryboardFilter(&plugin, nullptr)));
    {
        const CVxStoryboardFilterRegistration first("sharpen", CRecordingFilter::Create);
        // Registered under the bare prefix, which is what serves the definition named plugin:any.
        const CVxStoryboardFilterRegistration plugins("plugin:", CRecordingFilter::Create);
        const CVxStoryboardFilterRegistration unknown("stranger", CRecordingFilter::Create);
        EXPECT_TRUE(isRecording(CreateStoryboardFilter(&plugin, nullptr)));
        // A registration replaces the maker of a known class; it does not add a class, so stranger
        // stays without a filter.
        EXPECT_EQ(CreateStoryboardFilter(&stranger, nullptr), nullptr);
        EXPECT_TRUE(HasStoryboardFilterClass(CVxString("sharpen")));
        {
            const CVxStoryboardFilterRegistration second("sharpen", CLabelledFilter::Create);
            const auto made = CreateStoryboardFilter(sharpen, nullptr);
            EXPECT_NE(dynamic_cast<CLabelledFilter*>(made.get()), nullptr);
        }
        const auto made = CreateStoryboardFilter(sharpen, nullptr);
        ASSERT_TRUE(isRecording(made));
        EXPECT_EQ(made->definition(), sharpen);
    }
    EXPECT_FALSE(isRecording(CreateStoryboardFilter(sharpen, nullptr)));
    EXPECT_TRUE(HasStoryboardFilterClass(CVxString("sharpen")));
}

} // namespace
