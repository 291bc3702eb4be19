/*
 * Tests how a modular caption assembles its XML description from a context, a renderer and either
 * in and out animations or one periodic animation. SetUp fills a CTestCaption with packages held
 * in memory under short ids. Applying an id looks the package up, rebuilds the description and
 * writes it to the effect, where the tests search it as plain text. The last two cases put
 * ordinary captions, which start from a style, on that same effect. Durations are in milliseconds.
 */
#include "CTestCaption.h"
#include "CTestProjContext.h"
#include "CVxProjCaption.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

CVxString word(const char* latin1)
{
    return CVxString::fromLatin1(latin1);
}

// One relative path sits in a param inside the text track and one on a track outside it, so both
// places are covered when paths are rewritten. The text track has an end tag of its own, in front
// of which the other packages' pieces are inserted.
const char kContext[] = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"
                        "<textTrack source=\"\" height=\"72\" color=\"1,1,1,1\">"
                        "<param name=\"source\" value=\"bg.png\"/></textTrack>"
                        "<track source=\"frame.png\"/></storyboard>";

// The reference duration is the length for which the times in the description were written. Played
// in 500, a package with a reference of 1000 has its key at 1000 moved to 500.
SVxCaptionPackage package(const char* folder, const char* description, std::int32_t reference = 1000)
{
    SVxCaptionPackage value;
    value.folder = word(folder);
    value.description = word(description);
    value.referenceDuration = reference;
    value.referenceFontSize = 36;
    return value;
}

class CVxProjModularCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = context.createVideoAppFx("Storyboard");
        ASSERT_TRUE(effect);
        // The last argument makes this caption modular; the ordinary captions further down are
        // built without it.
        caption = std::make_unique<CTestCaption>(effect.get(), false, true);
        caption->styleFolder = word("/r/captionstyle/S1");
        caption->durationMs = 3000;
        caption->defaultDescription = word(kContext);
        caption->packages["C1"] = package("/r/captioncontext/C1", kContext);
        caption->packages["N1"]
            = package("/r/captionrenderer/N1", "<complexRender><layer images=\"fill.png\"/></complexRender>");
        caption->packages["I1"] = package("/r/captioninanimation/I1",
            "<!-- hasKaraoke --><!-- wipe --><effect name=\"transform\"><key time=\"1000\"/></effect>"
            "<track hasGlyphMotion=\"1\" clipDuration=\"1000\" source=\"in.caf\"/>");
        caption->packages["O1"] = package(
            "/r/captionoutanimation/O1", "<charAnimationDesc phaseTime=\"100\"/><track source=\"out.caf\"/>", 500);
        caption->packages["P1"] = package("/r/captionanimation/P1", "<textAnimatorDesc/>", 600);
    }

    // The caption was built on a plain pointer to the effect, so it goes first and the effect is
    // detached after it. The check is needed because TearDown also runs when the assertion on the
    // effect in SetUp has failed.
    void TearDown() override
    {
        caption.reset();
        if (effect)
            effect->detachEffect(nullptr);
    }

    std::string description() const { return effect->getStringParam("Description String").toStdString(); }

    CTestProjContext context;
    CVxRefPtr<CVxAppFxInstance> effect;
    std::unique_ptr<CTestCaption> caption;
};

TEST_F(CVxProjModularCaptionTest, RebuildFitsTheAnimationsIntoTheCaption)
{
    struct SCase {
        std::int32_t duration, period, in, out;
        std::int32_t period2, in2, out2;
    };
    // When in and out together exceed the caption, they shrink in proportion: 800 of 1400 in a
    // caption of 1000 gives 571, and out takes the remaining 429. With a duration of 1 the in part
    // drops to 0 and out gets the 1. In the last case 100 and 100 fit and stay, while the period
    // of 4000 is cut to 3000.
    const SCase cases[] = {
        { 1000, 500, 800, 600, 500, 571, 429 },
        { 1, 1, 5, 5, 1, 0, 1 },
        { 3000, 4000, 100, 100, 3000, 100, 100 },
    };
    for (const SCase& c : cases) {
        caption->durationMs = c.duration;
        effect->setIntParam("Caption Anim Period", c.period);
        effect->setIntParam("Caption In Duration", c.in);
        effect->setIntParam("Caption Out Duration", c.out);
        // The corrections stay even when the rebuild fails.
        SVxCaptionPackageIds ids;
        ids.context = word("missing");
        EXPECT_FALSE(caption->rebuildModularDescription(ids));
        EXPECT_EQ(caption->getAnimationPeriod(), c.period2);
        EXPECT_EQ(caption->getInAnimationDuration(), c.in2);
        EXPECT_EQ(caption->getOutAnimationDuration(), c.out2);
    }
}

TEST_F(CVxProjModularCaptionTest, PackagesAreAssembledAroundTheTextTrack)
{
    effect->setIntParam("Caption In Duration", 500);
    effect->setIntParam("Caption Out Duration", 500);
    ASSERT_TRUE(caption->applyCaptionContext(word("C1")));
    ASSERT_TRUE(caption->applyCaptionRenderer(word("N1")));
    ASSERT_TRUE(caption->applyCaptionInAnimation(word("I1")));
    ASSERT_TRUE(caption->applyCaptionOutAnimation(word("O1")));
    const std::string written = description();
    // Context paths resolve from the root, which is the caption's resource folder.
    EXPECT_NE(written.find("value=\"captioncontext/C1/bg.png\""), std::string::npos) << written;
    EXPECT_NE(written.find("<track source=\"captioncontext/C1/frame.png\"/>"), std::string::npos) << written;
    EXPECT_EQ(effect->getStringParam("Resource Dir").toStdString(), "/r");
    // The renderer, then the in and out pieces close the text track; their tracks follow it.
    const std::size_t textTrackEnd = written.find("</textTrack>");
    ASSERT_NE(textTrackEnd, std::string::npos) << written;
    // The refFontHeight is added from the package's reference font size of 36.
    const std::size_t render
        = written.find("<complexRender refFontHeight=\"36\"><layer images=\"captionrenderer/N1/fill.png\"/>");
    // The in-animation was written for 1000 and runs in 500, so its times are halved. The
    // out-animation was written for 500 and runs in 500, so its phaseTime stays at 100.
    const std::size_t inEffect = written.find("<effect name=\"transform\" captionRole=\"in\"><key time=\"500\"/>");
    const std::size_t outAnimation = written.find("<charAnimationDesc captionRole=\"out\" phaseTime=\"100\"/>");
    const std::size_t inTrack
        = written.find("captionRole=\"in\" clipDuration=\"500\" source=\"captioninanimation/I1/in.caf\"");
    const std::size_t outTrack = written.find("<track source=\"captionoutanimation/O1/out.caf\"/>");
    // A failed search gives npos, the largest value, and would pass as the right-hand side of a
    // comparison. The chain is sound because the text track's end was asserted to exist and
    // outTrack is checked against npos below; each position before them must then be real too.
    EXPECT_LT(render, inEffect) << written;
    EXPECT_LT(inEffect, outAnimation) << written;
    EXPECT_LT(outAnimation, textTrackEnd) << written;
    EXPECT_LT(textTrackEnd, inTrack) << written;
    EXPECT_LT(inTrack, outTrack) << written;
    EXPECT_NE(outTrack, std::string::npos) << written;
    // The karaoke mark stands in an XML comment of the in-animation and becomes an attribute. It
    // survives the out-animation applied afterwards, which has no such mark.
    for (const char* attribute : { "charAnimation=\"1\"", "hasKaraoke=\"1\"", "posterTimeHint=\"500\"" })
        EXPECT_NE(written.find(attribute), std::string::npos) << attribute << " in " << written;
    // The out-animation came last and named no karaoke mode.
    EXPECT_EQ(written.find("karaokeMode"), std::string::npos) << written;
    EXPECT_EQ(caption->getStyleKind(), 1);
    EXPECT_TRUE(caption->getCaptionStylePackageId().isEmpty());
}

// A periodic animation shuts out the in and out animations. Their ids are not even resolved, so
// the unknown one for the out-animation does not make the rebuild fail as an unknown context does.
TEST_F(CVxProjModularCaptionTest, APeriodAnimationStandsAlone)
{
    SVxCaptionPackageIds ids;
    ids.animation = word("P1");
    ids.inAnimation = word("I1");
    ids.outAnimation = word("nowhere");
    ASSERT_TRUE(caption->rebuildModularDescription(ids));
    const std::string written = description();
    EXPECT_NE(written.find("<textAnimatorDesc/>"), std::string::npos) << written;
    EXPECT_EQ(written.find("captionRole"), std::string::npos) << written;
    EXPECT_NE(written.find("posterTimeHint=\"600\""), std::string::npos) << written;
}

TEST_F(CVxProjModularCaptionTest, AFailedApplyChangesNothing)
{
    ASSERT_TRUE(caption->applyCaptionContext(word("C1")));
    // Kept to show that a failed lookup leaves both the written description and the stored ids
    // alone. If the id were stored anyway, the next rebuild would trip over it.
    const std::string before = description();
    EXPECT_FALSE(caption->applyCaptionAnimation(word("gone")));
    EXPECT_FALSE(caption->applyCaptionRenderer(word("gone")));
    EXPECT_EQ(description(), before);
    EXPECT_TRUE(caption->captionPackageIds().animation.isEmpty());
    EXPECT_TRUE(caption->captionPackageIds().renderer.isEmpty());
    EXPECT_TRUE(caption->applyCaptionContext(word("C1")));

    // Without a text track end the pieces are left out, the rest applied.
    caption->defaultDescription = word("<storyboard><textTrack source=\"\"/></storyboard>");
    // Clearing the context makes the rebuild start from the default description again; with C1
    // still set, the replaced default would not be used.
    EXPECT_TRUE(caption->applyCaptionContext(CVxString()));
    EXPECT_TRUE(caption->applyCaptionRenderer(word("N1")));
    EXPECT_EQ(description().find("complexRender"), std::string::npos) << description();
    // With neither a context nor a default description there is nothing to assemble around, so
    // even a known animation is refused.
    caption->defaultDescription = CVxString();
    EXPECT_FALSE(caption->applyCaptionInAnimation(word("I1")));
}

// The setters correct a value to the allowed range instead of refusing it, and write the
// description again at once. The period is at least 1, while an in or out duration may be 0.
TEST_F(CVxProjModularCaptionTest, DurationSettersClampAndRebuild)
{
    ASSERT_TRUE(caption->applyCaptionInAnimation(word("I1")));
    caption->setAnimationPeriod(0);
    EXPECT_EQ(caption->getAnimationPeriod(), 1);
    caption->setOutAnimationDuration(1000);
    caption->setInAnimationDuration(-5);
    EXPECT_EQ(caption->getInAnimationDuration(), 0);
    // The out-animation keeps its 1000, which leaves 3000 - 1000 = 2000 for this one. The key
    // written at 1000 for a reference of 1000 moves to 2000 accordingly.
    caption->setInAnimationDuration(5000);
    EXPECT_EQ(caption->getInAnimationDuration(), 2000);
    EXPECT_NE(description().find("<key time=\"2000\"/>"), std::string::npos) << description();
    // A shorter caption shortens its animations at the rebuild its owner asks for.
    caption->durationMs = 1500;
    caption->onDurationChanged();
    // The 2000 and 1000 no longer fit and shrink in proportion to 1000 and 500, which fills the
    // 1500 exactly.
    EXPECT_EQ(caption->getInAnimationDuration() + caption->getOutAnimationDuration(), 1500);
}

// Animations and contexts need a modular caption, and a style needs an ordinary one. Each kind
// refuses what belongs to the other, even though the package ids are known to both.
TEST_F(CVxProjModularCaptionTest, OrdinaryCaptionsTakeOnlyRenderers)
{
    CTestCaption ordinary(effect.get());
    ordinary.styleFolder = caption->styleFolder;
    ordinary.packages = caption->packages;
    ordinary.styles[""] = "<storyboard><textTrack source=\"\" height=\"72\"><complexRender/></textTrack></storyboard>";
    ASSERT_TRUE(ordinary.applyCaptionStyle(CVxString(), false));
    EXPECT_FALSE(ordinary.applyCaptionOutAnimation(word("O1")));
    EXPECT_FALSE(ordinary.applyCaptionContext(word("C1")));
    ASSERT_TRUE(ordinary.applyCaptionRenderer(word("N1")));
    // The second call meets a description that already holds this renderer in place of the style's
    // own, and must still succeed.
    EXPECT_TRUE(ordinary.applyCaptionRenderer(word("N1")));
    // From the style's folder the renderer lies two folders up.
    EXPECT_NE(description().find("<layer images=\"../../captionrenderer/N1/fill.png\"/>"), std::string::npos)
        << description();
    EXPECT_FALSE(caption->applyCaptionStyle(CVxString(), false));
}

TEST_F(CVxProjModularCaptionTest, StyledRangesSurviveAStyleChange)
{
    CTestCaption ordinary(effect.get());
    ordinary.styleFolder = caption->styleFolder;
    ordinary.packages = caption->packages;
    ordinary.styles[""]
        = "<storyboard><textTrack source=\"\" height=\"72\"><spanList>"
          "<span type=\"complexRender\" start=\"0\" end=\"1\"><complexRender><layer/></complexRender></span>"
          "</spanList></textTrack></storyboard>";
    ordinary.styles["plain"] = "<storyboard><textTrack source=\"\" height=\"36\"/></storyboard>";
    ASSERT_TRUE(ordinary.applyCaptionStyle(CVxString(), false));
    std::vector<SVxCaptionComplexRenderParam> params;
    ordinary.getComplexRenderParams(params);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].name.toStdString(), "rendererId");
    // A render block written directly into the style comes from no package, so it is reported
    // under an internal name that ends in its index, here 0.
    EXPECT_EQ(params[0].value.toString().toStdString(), "SDK:internalComplexRender0");

    params.push_back({ word("rendererId"), 1, 2, CVxVariant(word("N1")) });
    params.push_back({ word("color"), 0, 2, CVxVariant(SVxColor { 1, 0, 0, 1 }) });
    params.push_back({ word("rendererId"), 0, 2, CVxVariant(word("SDK:internalComplexRender9")) });
    params.push_back({ word("noSuchType"), 0, 2, CVxVariant(1) });
    // Five ranges go in and three come back. The call still returns true, so a caller has to read
    // the list again to learn what was kept.
    ASSERT_TRUE(ordinary.setComplexRenderParams(params));
    ordinary.getComplexRenderParams(params);
    ASSERT_EQ(params.size(), 3u);

    // The new style has no ranges of its own, so the three read back below were carried over from
    // before. That includes the render block that existed only inside the old style.
    ASSERT_TRUE(ordinary.applyCaptionStyle(word("plain"), true));
    const std::string written = description();
    EXPECT_NE(written.find("<span type=\"color\" start=\"0\" end=\"2\" color=\"1,0,0,1\"/>"), std::string::npos)
        << written;
    EXPECT_NE(written.find("images=\"../../captionrenderer/N1/fill.png\""), std::string::npos) << written;
    ordinary.getComplexRenderParams(params);
    EXPECT_EQ(params.size(), 3u);
}

} // namespace
