/*
 * Loads a theme package from a theme.xml written by each test and checks the description it yields
 * for a ratio flag. The usual path is writeTheme(), then describe(), which builds and loads the
 * package and asks for the description with the fixture's effect lookup. That lookup decides which
 * effects, parameters and transitions are known, so the expected results depend on the names in
 * the real registry. Later requests go to m_package directly, to look at reuse and retry.
 */
#include "CVxThemeAssetPackage.h"

#include "AssetPackageTesting.h"
#include "VxAppFxRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Owns both the package and the effect descriptors, so the raw pointers handed to a test stay
// usable while the fixture keeps them.
class CVxThemeAssetPackageTest : public PackageTest {
protected:
    // A theme.xml of the test package supporting 16:9 and 9:16, with the given children.
    void writeTheme(const std::string& children) const
    {
        write("theme.xml",
            std::string("<theme uuid='") + kTestPackageId + "' supportedAspectRatio='16v9|9v16' replace='yes'>"
                + children + "</theme>");
    }
    // The description of a loaded package for the ratio flag.
    const SVxThemeDescription* describe(int ratio, std::string* log = nullptr)
    {
        // Replacing the package destroys the one before it together with its descriptions, so a
        // pointer from an earlier describe() must not be used after a second call.
        m_package = std::make_unique<CVxThemeAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        EXPECT_EQ(load(*m_package), 0);
        const SVxThemeDescription* description = nullptr;
        const std::string output = debugOutputOf([&] { description = m_package->getThemeDescription(ratio, effects); });
        if (log)
            *log = output;
        return description;
    }

    std::unique_ptr<CVxThemeAssetPackage> m_package;
    // The registry's video effects, each descriptor made once.
    std::map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>> m_descriptors;
    const VxVideoFxDescriptorLookup effects = [this](const CVxByteArray& name) -> const CVxAppFxDesc* {
        // Checked before m_descriptors is indexed, since operator[] would add an empty entry for
        // an unknown name.
        if (!VxVideoAppFxRegistry().factories.count(name))
            return nullptr;
        // The entry is null on the first request for a name and is filled just below. Later
        // requests return the same descriptor.
        std::unique_ptr<CVxAppFxDesc>& descriptor = m_descriptors[name];
        if (!descriptor)
            descriptor = createVideoAppFxDesc(name.constData());
        return descriptor.get();
    };
};

// A plain element serves 16:9 and one with the suffix 9v16 serves 9:16. The title with an empty
// file is passed over, 'wide.mp4' is taken and 'second.mp4' comes too late.
TEST_F(CVxThemeAssetPackageTest, EachRatioReadsItsOwnElementsAndTheFirstTitleWithAFile)
{
    writeTheme("<title file=''/><title file='wide.mp4'><filterList><filter name='Box Blur'/></filterList></title>"
               "<title file='second.mp4'/><title9v16 file='tall.mp4'/><trailer file='end.mp4'/>"
               "<musicTrack repeatLast='1'><music file='a.mp3'/><music file=''/><music file='b.mp3'/></musicTrack>");
    write("head-caption-style.xml", "<storyboard><textTrack source='Title'/></storyboard>");
    const SVxThemeDescription* wide = describe(0x1);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->replace);
    EXPECT_TRUE(wide->hasTitle);
    EXPECT_EQ(wide->titleFile, CVxString("wide.mp4"));
    ASSERT_EQ(wide->titleFilters.size(), 1u);
    EXPECT_EQ(wide->titleFilters[0].name, CVxByteArray("Box Blur"));
    EXPECT_TRUE(wide->hasTrailer);
    // Three music elements give two files, as the one with an empty file is skipped.
    EXPECT_EQ(wide->musicFiles.size(), 2u);
    EXPECT_TRUE(wide->musicRepeatLast);
    EXPECT_EQ(wide->headCaptionText, CVxString("Title"));
    EXPECT_TRUE(wide->tailCaptionStyle.isEmpty());

    // 1:1 is nearer 9:16 among what the package supports; 9:16 has no trailer of its own.
    const SVxThemeDescription* tall = m_package->getThemeDescription(0x2, effects);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->titleFile, CVxString("tall.mp4"));
    EXPECT_FALSE(tall->hasTrailer);
    // Asking for 9:16 itself returns the same object as the 1:1 request: both end at one supported
    // flag and share one kept description.
    EXPECT_EQ(m_package->getThemeDescription(0x4, effects), tall);
}

// Five filters go in and three come out: the nameless one and the unknown one are dropped. Of
// repeated values for one id, the first that the effect accepts is kept, so Radius is 3 and not 9,
// while Orientation passes over 'Sideways' and takes 'Vertical'.
TEST_F(CVxThemeAssetPackageTest, EffectsKeepTheirRulesAndTheFirstValuesTheEffectTakes)
{
    writeTheme("<clips><filterList>"
               "<filter name=''/>"
               "<filter name='Box Blur' occurrence='indices' indices='0,,2,a'>"
               "<param id='Radius' value='3'/><param id='Radius' value='9'/>"
               "<param id='Orientation' value='Vertical'/><param id='Undeclared' value='1'/>"
               "<menu id='Orientation' value='Sideways'/><menu id='Orientation' value='Vertical'/>"
               "<menu id='Radius' value='Fast'/></filter>"
               "<filter name='No Such Effect'/>"
               "<filter name='Set Alpha'><param id='Alpha File' value='images/a.png' isPath='true'/></filter>"
               "<filter name='None' occurrence='period' firstIndex='1' period='0'><param id='X' value='1'/></filter>"
               "</filterList></clips>");
    std::string log;
    const SVxThemeDescription* theme = describe(0x1, &log);
    ASSERT_NE(theme, nullptr);
    // The unknown effect is logged and left out; the effects after it are read.
    EXPECT_NE(log.find("Unknown video App FX No Such Effect"), std::string::npos) << log;
    ASSERT_EQ(theme->clipFilters.size(), 3u);
    const SVxThemeFxDescription& listed = theme->clipFilters[0];
    // From '0,,2,a' the empty part and the letter are skipped without discarding the numbers
    // around them.
    EXPECT_EQ(listed.indices, (std::set<std::int32_t> { 0, 2 }));
    // A menu has no value as a parameter, an undeclared id none at all; a menu keeps its first item.
    ASSERT_EQ(listed.params.size(), 1u);
    EXPECT_EQ(listed.params[0], std::make_pair(CVxByteArray("Radius"), CVxString("3")));
    ASSERT_EQ(listed.menus.size(), 1u);
    EXPECT_EQ(listed.menus[0], std::make_pair(CVxByteArray("Orientation"), CVxString("Vertical")));
    // A path stays as written: it is confined where the effect is made.
    const SVxThemeFxDescription& alpha = theme->clipFilters[1];
    ASSERT_EQ(alpha.params.size(), 1u);
    EXPECT_EQ(alpha.params[0].second, CVxString("images/a.png"));
    EXPECT_EQ(alpha.pathParams, (std::set<CVxByteArray> { CVxByteArray("Alpha File") }));
    const SVxThemeFxDescription& periodic = theme->clipFilters[2];
    // The period of 0 in the XML is raised to 1, so the effect applies to each clip from
    // firstIndex on.
    EXPECT_EQ(periodic.period, 1);
    EXPECT_TRUE(periodic.params.empty());

    // With 5 clips, clip 2 gets all three: it is in the set {0, 2}, Set Alpha has no rule, and the
    // periodic effect runs from clip 1. Clip 0 comes before that start and gets two. Index 5 is
    // past the last clip, 4, and gets none.
    EXPECT_EQ(theme->clipFiltersFor(5, 2).size(), 3u);
    EXPECT_EQ(theme->clipFiltersFor(5, 0).size(), 2u);
    EXPECT_TRUE(theme->clipFiltersFor(5, 5).empty());
}

// Fade has no rule and fits every cut, so it is chosen only where no narrower rule matches.
TEST_F(CVxThemeAssetPackageTest, CutsChooseTheMostSpecificTransition)
{
    // An unknown transition is no candidate, however specific its rule.
    writeTheme("<transitionList><transition name='Fade'/>"
               "<transition name='Sparkle' occurrence='indices' indices='3'/>"
               "<transition name='Stretch In' occurrence='period' firstIndex='1' period='2'/>"
               "<transition name='Push To Right' occurrence='indices' indices='-1'/></transitionList>");
    const SVxThemeDescription* theme = describe(0x1);
    ASSERT_NE(theme, nullptr);
    // For 5 clips the index -1 means 5 - 1 = 4, the last cut. The period rule covers 1 and 3. Cut
    // 3 would also match Sparkle, but that name is unknown, so Stretch In gets it.
    const struct Case {
        std::uint32_t cut;
        const char* name;
    } cases[] = { { 4, "Push To Right" }, { 3, "Stretch In" }, { 2, "Fade" }, { 1, "Stretch In" } };
    for (const Case& c : cases) {
        const SVxThemeFxDescription* chosen = theme->transitionFor(5, c.cut);
        ASSERT_NE(chosen, nullptr) << c.cut;
        EXPECT_EQ(chosen->name, CVxByteArray(c.name)) << c.cut;
    }
    // Cut 5 lies beyond the last one, and not even the rule-free Fade is offered.
    EXPECT_EQ(theme->transitionFor(5, 5), nullptr);
}

TEST_F(CVxThemeAssetPackageTest, AFailedReadIsLoggedAndTriedAgain)
{
    writeTheme("");
    // The package is built by hand because describe() would read and keep the description before
    // the file could be removed.
    m_package = std::make_unique<CVxThemeAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
    ASSERT_EQ(load(*m_package), 0);
    // Loading took only the header, so the description needs the file again and fails without it.
    std::remove(pathOf("theme.xml").c_str());
    std::string log = debugOutputOf([&] { EXPECT_EQ(m_package->getThemeDescription(0x1, effects), nullptr); });
    EXPECT_NE(log.find("Failed to load theme from "), std::string::npos) << log;
    // The XML breaks off after the title. The read still succeeds below and has the title that
    // came before the break.
    writeTheme("<title file='t.mp4'/><broken");
    // Without effects to check against nothing is read.
    debugOutputOf([&] { EXPECT_EQ(m_package->getThemeDescription(0x1, VxVideoFxDescriptorLookup()), nullptr); });
    // Neither of the two failures was kept, so the same package reads the file now.
    const SVxThemeDescription* again = m_package->getThemeDescription(0x1, effects);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasTitle);
}

} // namespace
