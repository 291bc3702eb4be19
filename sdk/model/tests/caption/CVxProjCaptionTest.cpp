/*
 * Drives a caption through its setters and checks what lands in a storyboard effect: parameters,
 * keyframes and the XML held in "Description String". The fixture sets up an effect before a test
 * runs and builds captions over it, so captions made within one test share whatever the effect
 * stores, including leftovers of earlier loop passes. Caption positions and sizes are given in
 * canvas pixels, while the effect holds scene units, and the scale factor converts between them.
 * That factor has to be recomputed after the resolution is set and before values are checked.
 * Style tests register XML under an id in the caption's styles and then apply it by that id.
 */
#include "CTestCaption.h"
#include "CTestProjContext.h"
#include "CVxProjCaption.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackStyle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The second track ends together with the text, 3500 + 500 = 4000, which the duration test relies
// on when it expects the track to slide along with a new end. The text height of 72 is the base of
// the padding computed in the text box test.
const char kDescription[] = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"
                            "<textTrack source=\"Hello\" height=\"72\" clipStart=\"0\" clipDuration=\"4000\"/>"
                            "<track timeAmendmentMode=\"translation\" clipStart=\"3500\" clipDuration=\"500\"/>"
                            "</storyboard>";

// Stands in for a render cache and records what the caption asks of it: how often cached objects
// were dropped, and whether the caption has let go of the cache.
class CRecordingCache : public IVxCaptionRenderCache {
public:
    int drops = 0;
    bool attached = true;
    void dropCachedObjects() override { ++drops; }
    void clearCaption() override { attached = false; }
};

class CVxProjCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = context.createVideoAppFx("Storyboard");
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // which is why the effect is tested for null there.
        ASSERT_TRUE(effect);
        effect->setStringParam("Description String", CVxString::fromLatin1(kDescription));
    }

    // A caption whose canvas is scale times the default scene.
    std::unique_ptr<CTestCaption> makeCaption(std::uint32_t scale = 1, bool panoramic = false)
    {
        auto caption = std::make_unique<CTestCaption>(effect.get(), panoramic);
        SVxProjVideoSettings video;
        video.width = 1280 * scale;
        video.height = 720 * scale;
        caption->setVideoResolution(video);
        // The factor is derived from the resolution set just above, so the two calls keep this
        // order. With scale 2 the canvas is 2560x1440 over a 1280x720 scene, the factor is 2, and
        // a caption value of 100 pixels is stored as 50.
        caption->recomputeScaleFactor();
        return caption;
    }

    void TearDown() override
    {
        if (effect)
            effect->detachEffect(nullptr);
    }

    // Parses the description afresh from the effect, so a test sees what was really written and
    // not a value the caption may hold in memory.
    SVxTextTrackDesc written() const
    {
        SVxTextTrackDesc desc;
        readTextTrackDesc(effect->getStringParam("Description String"), desc);
        return desc;
    }

    // The map is keyed by keyframe time, so its size counts the keyframes and the first member of
    // an entry is its time.
    VxFxKeyframeMap keyframes(const char* name) const
    {
        VxFxKeyframeMap map;
        effect->getParamKeyframes(CVxByteArray(name), &map);
        return map;
    }

    // Declared before the effect because members are destroyed in reverse order: the effect
    // reference is released while the context that created it still exists.
    CTestProjContext context;
    CVxRefPtr<CVxAppFxInstance> effect;
};

TEST_F(CVxProjCaptionTest, ScaleFactorFollowsTheCanvasAndFillMode)
{
    struct SCase {
        std::uint32_t width, height;
        const char* mode;
        float factor;
    };
    // For a 1080x1920 canvas the two ratios are 1080 / 1280 = 0.84375 and 1920 / 720 = 2.667. Pan
    // And Scan takes the larger so the scene covers the canvas, Letter Box the smaller so that it
    // fits inside. At 1920x1080 both ratios are 1.5, so these two modes agree. A zero dimension
    // falls back to 1 instead of giving a zero or partial factor.
    const SCase cases[] = {
        { 1920, 1080, "Pan And Scan", 1.5f },
        { 1920, 1080, "Letter Box", 1.5f },
        // The storyboard effect draws a stretched scene one unit for one pixel, in any frame.
        { 1920, 1080, "Stretch", 1.0f },
        { 1080, 1920, "Pan And Scan", 1920.0f / 720 },
        { 1080, 1920, "Letter Box", 0.84375f },
        { 1080, 1920, "Stretch", 1.0f },
        { 0, 1920, "Pan And Scan", 1.0f },
    };
    // One caption goes through all the rows, so a factor that accumulated from row to row instead
    // of being recomputed would show up.
    CTestCaption caption(effect.get());
    for (const SCase& c : cases) {
        SVxProjVideoSettings video;
        video.width = c.width;
        video.height = c.height;
        caption.setVideoResolution(video);
        // Resolution and fill mode both feed the factor, so both are in place before it is
        // recomputed.
        effect->setMenuParam("Fill Mode", CVxString::fromLatin1(c.mode));
        caption.recomputeScaleFactor();
        EXPECT_NEAR(caption.scaleFactor(), c.factor, 1e-4) << c.width << "x" << c.height << " " << c.mode;
    }
}

TEST_F(CVxProjCaptionTest, TranslationWritesKeyframesOnlyAtTheKeyframeTime)
{
    auto caption = makeCaption(2);
    // Plants a keyframe of value 10 at time 0, so the parameter is already animated before the
    // caption touches it.
    effect->setFloatParamAtTime("Caption TransX", 10, 0);
    caption->setCurrentKeyFrameTime(2000000);
    // 100 pixels at factor 2 become 50 scene units in a new keyframe at 2000000. The plain value
    // stays 0, and the map now holds the planted keyframe and this one.
    caption->setCaptionTranslation(100, 0);
    EXPECT_DOUBLE_EQ(effect->getFloatParamAtTime("Caption TransX", 2000000), 50);
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Caption TransX"), 0);
    EXPECT_EQ(keyframes("Caption TransX").size(), 2u);

    // A time of -1 means no keyframe is being edited: the same call now changes the plain value
    // and leaves the two keyframes alone.
    caption->setCurrentKeyFrameTime(-1);
    caption->setCaptionTranslation(100, 0);
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Caption TransX"), 50);
    EXPECT_EQ(keyframes("Caption TransX").size(), 2u);
    EXPECT_TRUE(caption->styleChangeMask() & 0x400000);

    // Moves relative to the current translation, again in pixels: 100 + 20 reads back as 120,
    // although the effect stores scene units.
    caption->translateCaption(20, 0);
    float x = 0, y = 0;
    caption->getCaptionTranslation(&x, &y);
    EXPECT_FLOAT_EQ(x, 120);
}

TEST_F(CVxProjCaptionTest, KeyframeTimeCreatesTheFirstKeyframe)
{
    auto caption = makeCaption();
    // Time 0 is a real keyframe time, unlike -1. The parameter has no keyframes yet, so the setter
    // has to create the first one rather than fall back to the plain value.
    caption->setCurrentKeyFrameTime(0);
    caption->setRotationZ(30);
    const VxFxKeyframeMap rotation = keyframes("Caption RotZ");
    ASSERT_EQ(rotation.size(), 1u);
    EXPECT_EQ(rotation.begin()->first, 0);
    EXPECT_FLOAT_EQ(caption->getRotationZ(), 30);
}

TEST_F(CVxProjCaptionTest, ScaleKeyframesSetTheRenderBoost)
{
    struct SCase {
        std::vector<double> values;
        double factor;
    };
    const SCase cases[] = { { { 1, 3, 20 }, 16.0 * 2 / 3 }, { { 0.5, 1.5 }, 1.5 } };
    for (const SCase& c : cases) {
        auto caption = makeCaption();
        // The keyframes live in the effect and outlast the caption. Without this, the second case
        // would overwrite times 0 and 1000000 but keep the value 20 at 2000000 from the first
        // case, and its factor would be wrong.
        effect->removeAllKeyframes("Caption ScaleY");
        caption->setCurrentKeyFrameTime(0);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            caption->setCurrentKeyFrameTime(std::int64_t(i) * 1000000);
            caption->setScaleY(float(c.values[i]));
        }
        EXPECT_TRUE(effect->getBoolParam("Enable Caption Scale Factor"));
        EXPECT_NEAR(effect->getFloatParam("Caption Scale Factor"), c.factor, 1e-4);
    }
    // The loop leaves the boost enabled, so it has to be switched off actively once the scale is a
    // plain value without keyframes.
    auto caption = makeCaption();
    effect->removeAllKeyframes("Caption ScaleY");
    caption->setCurrentKeyFrameTime(-1);
    caption->setScaleY(1);
    EXPECT_FALSE(effect->getBoolParam("Enable Caption Scale Factor"));
}

TEST_F(CVxProjCaptionTest, SizesAreClampedAndScaled)
{
    auto caption = makeCaption();
    // A font size below 1 is raised to 1, and the padding ratio is held between 0 and 10: 12
    // becomes 10 and -1 becomes 0.
    caption->setFontSize(0.5f);
    EXPECT_FLOAT_EQ(written().height, 1);
    caption->setPaddingFontSizeRatio(12);
    EXPECT_FLOAT_EQ(caption->getPaddingFontSizeRatio(), 10);
    caption->setPaddingFontSizeRatio(-1);
    EXPECT_FLOAT_EQ(written().paddingFontSizeRatio, 0);

    // Both captions write to the same effect, but this one has factor 2, so 100 pixels are stored
    // as 50 and read back as 100.
    auto doubled = makeCaption(2);
    doubled->setFontSize(100);
    EXPECT_FLOAT_EQ(written().height, 50);
    EXPECT_FLOAT_EQ(doubled->getFontSize(), 100);
    // With the type set to true the spacing passes through the scale factor like a size: 8 is
    // stored as 4 and read back as 8.
    doubled->setLetterSpacingType(true);
    doubled->setLetterSpacing(8);
    EXPECT_FLOAT_EQ(written().letterSpacing, 4);
    EXPECT_FLOAT_EQ(doubled->getLetterSpacing(), 8);
}

TEST_F(CVxProjCaptionTest, SettersRecordTheirBitsAndWriteTheDescription)
{
    auto caption = makeCaption();
    caption->setBold(true);
    caption->setItalic(true);
    caption->setUnderline(true);
    caption->setTextAlignment(VxTextAlignRight);
    caption->setText(CVxString::fromLatin1("World"));
    caption->setTextColor({ 1, 0, 0, 1 });
    const SVxTextTrackDesc desc = written();
    // Bold is stored as a weight of 75, not as a flag, and the caption recognises that weight as
    // bold when it reads it back.
    EXPECT_EQ(desc.weight, 75);
    EXPECT_TRUE(caption->isBold());
    EXPECT_TRUE(desc.italic);
    EXPECT_TRUE(desc.underline);
    EXPECT_EQ(desc.textAlign, VxTextAlignRight);
    const CVxString text = effect->getStringParam("Description String");
    EXPECT_EQ(getTextTrackSource(text), CVxString::fromLatin1("World"));
    EXPECT_EQ(getTextTrackColor(text), (SVxColor { 1, 0, 0, 1 }));
    EXPECT_TRUE(text.contains(CVxString::fromLatin1("textColorExplicitlySet=\"1\"")));
    // Compared for equality, so a setter that recorded an unexpected extra bit would fail here as
    // well as one that recorded none.
    EXPECT_EQ(caption->styleChangeMask(), 0x4u | 0x8 | 0x10 | 0x2 | 0x100);

    // Switching recording off affects only the mask: the new layout is still written to the
    // description, but its bit 0x1 stays clear.
    caption->setRecordStyleChanges(false);
    caption->setVerticalLayout(true);
    EXPECT_TRUE(written().verticalLayout);
    EXPECT_FALSE(caption->styleChangeMask() & 0x1);
}

TEST_F(CVxProjCaptionTest, OutlineAndShadowGroupsAreWrittenTogether)
{
    auto caption = makeCaption(2);
    caption->setDrawOutline(true);
    caption->setOutlineWidth(8);
    caption->setOutlineColor({ 0, 1, 0, 1 });
    // The offset is set while the shadow is not yet drawn, and must survive the later call that
    // turns the shadow on. At factor 2 the pair (4, -6) is stored as (2, -3), sign kept.
    caption->setShadowOffset(4, -6);
    caption->setDrawShadow(true);
    const CVxString text = effect->getStringParam("Description String");
    bool draw = false;
    SVxColor color;
    float width = 0;
    getTextTrackOutline(text, &draw, &color, &width);
    EXPECT_TRUE(draw);
    EXPECT_EQ(color, (SVxColor { 0, 1, 0, 1 }));
    EXPECT_FLOAT_EQ(width, 4);
    EXPECT_FLOAT_EQ(caption->getOutlineWidth(), 8);
    float offsetX = 0, offsetY = 0;
    // Null pointers are passed for the shadow values this test does not look at.
    getTextTrackShadow(text, &draw, nullptr, &offsetX, &offsetY, nullptr);
    EXPECT_TRUE(draw);
    EXPECT_FLOAT_EQ(offsetX, 2);
    EXPECT_FLOAT_EQ(offsetY, -3);
    EXPECT_TRUE(text.contains(CVxString::fromLatin1("outlineColorExplicitlySet=\"1\"")));

    // Passing no colour with true forgets the user's change. All three outline bits go together,
    // and the description marks the colour as no longer explicitly set.
    caption->changeOutlineColor(std::nullopt, true);
    EXPECT_FALSE(caption->styleChangeMask() & (0x1000 | 0x2000 | 0x4000));
    EXPECT_TRUE(effect->getStringParam("Description String")
                    .contains(CVxString::fromLatin1("outlineColorExplicitlySet=\"0\"")));
}

// A panoramic caption ignores the flat transform and the font size: the setters leave the effect
// alone and the getters report translation 0, scale 1 and size 0. The azimuth angle works the
// other way round and counts only for panoramic captions.
TEST_F(CVxProjCaptionTest, PanoramicCaptionsKeepIdentityTransform)
{
    auto caption = makeCaption(1, true);
    EXPECT_TRUE(effect->getBoolParam("Is Panoramic Caption"));
    caption->setCaptionTranslation(10, 10);
    caption->setScaleX(3);
    caption->setFontSize(40);
    // Starting at -1 shows that the getter really writes the zero instead of leaving its output
    // untouched.
    float x = -1, y = -1;
    caption->getCaptionTranslation(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(caption->getScaleX(), 1);
    EXPECT_EQ(caption->getFontSize(), 0);
    EXPECT_DOUBLE_EQ(effect->getFloatParam("Caption TransX"), 0);
    caption->setCenterAzimuthAngle(45);
    EXPECT_FLOAT_EQ(caption->getCenterAzimuthAngle(), 45);

    // A flat caption over the same effect still reports 0, even though the panoramic one has just
    // been given 45.
    auto flat = makeCaption();
    flat->setCenterAzimuthAngle(90);
    EXPECT_FLOAT_EQ(flat->getCenterAzimuthAngle(), 0);
}

TEST_F(CVxProjCaptionTest, FontFileStopsTheEngineAndNamesTheFamily)
{
    auto caption = makeCaption();
    caption->setFontFilePath(CVxString::fromLatin1("/fonts/a.ttf"));
    // Setting the same path again must be a no-op, so the change count stays at 1 after two calls.
    caption->setFontFilePath(CVxString::fromLatin1("/fonts/a.ttf"));
    EXPECT_EQ(caption->changes, 1);
    EXPECT_EQ(written().fontFamily, CVxString::fromLatin1("File Family"));
    // An empty path also clears the family that the file had supplied, and the font bit is still
    // set afterwards.
    caption->setFontFilePath(CVxString());
    EXPECT_TRUE(caption->getFontFamily().isEmpty());
    EXPECT_TRUE(caption->styleChangeMask() & 0x800000);
}

TEST_F(CVxProjCaptionTest, LayoutChangesDropTheRenderCache)
{
    // The test keeps its own reference, so the cache outlives the caption in the inner scope and
    // can still be inspected once the caption is gone.
    CVxRefPtr<CRecordingCache> cache(new CRecordingCache);
    {
        auto caption = makeCaption();
        caption->setRenderCache(cache.get());
        caption->setItalic(true);
        // The value is already true, so this call must not drop the cache a second time.
        caption->setItalic(true);
        EXPECT_EQ(cache->drops, 1);
        EXPECT_TRUE(caption->isLayoutDirty());
        EXPECT_TRUE(cache->attached);
    }
    // Destroying the caption has to detach it from the cache, which would otherwise be left with a
    // caption that no longer exists.
    EXPECT_FALSE(cache->attached);
}

TEST_F(CVxProjCaptionTest, DescriptionFollowsTheDuration)
{
    auto caption = makeCaption();
    // The new duration is in place before the notification, which reads it. The text clip grows to
    // 6000, while the translation track keeps its length of 500 and moves so that it still ends
    // with the text: 6000 - 500 = 5500.
    caption->durationMs = 6000;
    caption->onDurationChanged();
    const std::string text = effect->getStringParam("Description String").toStdString();
    EXPECT_NE(text.find("clipDuration=\"6000\""), std::string::npos) << text;
    EXPECT_NE(text.find("clipStart=\"5500\""), std::string::npos) << text;
}

// Without an effect the setters do nothing and record no change bits, and the getters answer with
// defaults: scale 1 and font size 0. The text stays as it was, since the new one has nowhere to
// go.
TEST_F(CVxProjCaptionTest, WithoutEffectNothingIsWritten)
{
    CTestCaption caption(nullptr);
    caption.setText(CVxString::fromLatin1("x"));
    caption.setBold(true);
    caption.setCaptionTranslation(1, 1);
    EXPECT_EQ(caption.getText(), CVxString::fromLatin1("Hello"));
    EXPECT_EQ(caption.styleChangeMask(), 0u);
    EXPECT_EQ(caption.getScaleY(), 1);
    EXPECT_EQ(caption.getFontSize(), 0);
}

TEST_F(CVxProjCaptionTest, TextBoxIsThePaddedInkOfTheText)
{
    auto caption = makeCaption();
    caption->updateTextBounds();
    const SVxRectF ink = caption->textBoundingRect();
    ASSERT_GT(ink.right - ink.left, 0);
    // The vertical axis points up, so top is the larger value. Padding is therefore added to the
    // top and subtracted from the bottom.
    ASSERT_GT(ink.top - ink.bottom, 0);
    // The padding is a share of the font height: 0.15 * 72 = 10.8 scene units on each side of the
    // ink.
    const float pad = 0.15f * 72;
    const SVxRectF box = caption->getBoundingRect(VxCaptionBoundsText);
    EXPECT_FLOAT_EQ(box.left, ink.left - pad);
    EXPECT_FLOAT_EQ(box.top, ink.top + pad);
    EXPECT_FLOAT_EQ(box.right, ink.right + pad);
    EXPECT_FLOAT_EQ(box.bottom, ink.bottom - pad);
    // A free caption has no frame of its own: its frame is its text box.
    const SVxRectF frame = caption->getBoundingRect(VxCaptionBoundsFrame);
    EXPECT_FLOAT_EQ(frame.left, box.left);
    EXPECT_FLOAT_EQ(frame.top, box.top);

    std::vector<CVxPointF> corners;
    // A free caption has no text frame either, yet the call still returns four corners, all at the
    // origin, so callers can count on four points.
    caption->getCaptionBoundingVertices(VxCaptionBoundsUnmappedTextFrame, nullptr, corners);
    ASSERT_EQ(corners.size(), 4u);
    for (const CVxPointF& corner : corners) {
        EXPECT_EQ(corner.x, 0);
        EXPECT_EQ(corner.y, 0);
    }
}

TEST_F(CVxProjCaptionTest, LongerTextWidensTheBoxOnlyAfterTheLayoutIsStale)
{
    auto caption = makeCaption();
    const float before = caption->getBoundingRect(VxCaptionBoundsText).right;
    // Setting the text only marks the layout as stale. The next request for bounds measures the
    // text again and clears the mark, which is why the dirty flag is checked on both sides of that
    // request.
    caption->setText(CVxString::fromLatin1("Hello, a much longer line"));
    EXPECT_TRUE(caption->isLayoutDirty());
    EXPECT_GT(caption->getBoundingRect(VxCaptionBoundsText).right, before);
    EXPECT_FALSE(caption->isLayoutDirty());
}

// Checks the order of the transform: scale and rotate about the anchor, then translate, then
// convert to pixels. With left = -100, the anchored row gives 2 * (-100 - 5) + 5 + 1 = -204 scene
// units, or -408 pixels at factor 2. With the reference image centre the anchor is not added back,
// which gives -209 and -418.
TEST_F(CVxProjCaptionTest, VerticesFollowTheCaptionTransform)
{
    auto caption = makeCaption(2);
    const SVxRectF box = caption->getBoundingRect(VxCaptionBoundsText);
    struct SCase {
        SVxCaptionTransform transform;
        bool refImageCenter;
        // The image of the box's (left, top) corner, scene units.
        float x, y;
    };
    const SCase cases[] = {
        { { 0, 0, 1, 1, 0, 0, 0 }, false, box.left, box.top },
        { { 0, 0, 2, 3, 0, 10, -20 }, false, 2 * box.left + 10, 3 * box.top - 20 },
        // A quarter turn counter-clockwise takes (x, y) to (-y, x).
        { { 0, 0, 1, 1, 90, 0, 0 }, false, -box.top, box.left },
        // Scaled about the anchor; with the reference image centre the anchor lands on the translation.
        { { 5, 7, 2, 2, 0, 1, 1 }, false, 2 * (box.left - 5) + 5 + 1, 2 * (box.top - 7) + 7 + 1 },
        { { 5, 7, 2, 2, 0, 1, 1 }, true, 2 * (box.left - 5) + 1, 2 * (box.top - 7) + 1 },
    };
    for (const SCase& c : cases) {
        // This switch is a parameter of the effect and not part of the transform passed in, so
        // each row has to set it before asking for the vertices.
        effect->setBoolParam("Caption Ref Image Center", c.refImageCenter);
        std::vector<CVxPointF> corners;
        caption->getCaptionBoundingVertices(VxCaptionBoundsText, &c.transform, corners);
        // The first corner is the image of (left, top), which is the one the table predicts.
        ASSERT_EQ(corners.size(), 4u);
        EXPECT_NEAR(corners[0].x, 2 * c.x, 1e-3) << c.transform.rotation << " " << c.refImageCenter;
        EXPECT_NEAR(corners[0].y, 2 * c.y, 1e-3) << c.transform.rotation << " " << c.refImageCenter;
    }
}

TEST_F(CVxProjCaptionTest, BoxUsesTheEffectTransformAtTheKeyframeTime)
{
    auto caption = makeCaption();
    // This rectangle is the box before any transform, while getBoundingBox returns it after the
    // effect's transform. The difference between the two is the translation under test.
    const SVxRectF box = caption->getBoundingRect(VxCaptionBoundsText);
    caption->setCaptionTranslation(100, 0);
    caption->setCurrentKeyFrameTime(1000000);
    // With a keyframe time set, this adds a keyframe and leaves the plain value at 100. The box
    // then follows the current time: shifted by 300 at the keyframe, and by 100 once the time is
    // back to -1.
    caption->setCaptionTranslation(300, 0);
    SVxRectF moved = caption->getBoundingBox(VxCaptionBoundsText);
    EXPECT_NEAR(moved.left, box.left + 300, 1e-3);
    caption->setCurrentKeyFrameTime(-1);
    moved = caption->getBoundingBox(VxCaptionBoundsText);
    EXPECT_NEAR(moved.left, box.left + 100, 1e-3);
    EXPECT_NEAR(moved.top, box.top, 1e-3);
}

TEST_F(CVxProjCaptionTest, PanoramicContentSizeFollowsEveryLayoutChange)
{
    auto caption = makeCaption(1, true);
    caption->setText(CVxString::fromLatin1("Hello world"));
    // A panoramic caption lays out its text at once, because the effect's content size depends on
    // it. A flat caption would still be stale at this point.
    EXPECT_FALSE(caption->isLayoutDirty());
    const SVxRectF ink = caption->textBoundingRect();
    // The content size is the ink size enlarged by a tenth in both directions.
    EXPECT_NEAR(effect->getFloatParam("Caption Original Content Width"), 1.1f * (ink.right - ink.left), 1e-3);
    EXPECT_NEAR(effect->getFloatParam("Caption Original Content Height"), 1.1f * (ink.top - ink.bottom), 1e-3);
    // Empty ink would satisfy the two comparisons above with zeros, so the width is also required
    // to be positive.
    EXPECT_GT(effect->getFloatParam("Caption Original Content Width"), 0);
}

// A style description whose text track carries the given attributes.
std::string styleWith(const std::string& attributes)
{
    // The attributes land inside the textTrack tag with their own quotes. They must not repeat
    // source, clipStart or clipDuration, since XML forbids an attribute occurring twice in one
    // tag.
    return "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"x\" clipStart=\"0\" "
           "clipDuration=\"4000\" "
        + attributes + "/></storyboard>";
}

TEST_F(CVxProjCaptionTest, StyleKeepsOnlyTheChangedProperties)
{
    auto caption = makeCaption();
    caption->styles["plain"] = styleWith("height=\"72\" italic=\"0\" weight=\"400\" color=\"1,1,1,1\"");
    caption->styles["slanted"] = styleWith("height=\"72\" italic=\"1\" weight=\"400\" color=\"0,1,0,1\"");
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("plain"), false));
    caption->setBold(true);
    caption->setTextColor(SVxColor { 1, 0, 0, 1 });

    // With true, the properties marked as changed since the last style survive: bold and red stay,
    // although the new style asks for weight 400 and green.
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("slanted"), true));
    EXPECT_TRUE(caption->isBold());
    EXPECT_TRUE(caption->isItalic()); // never changed by the user: the style's
    EXPECT_EQ(caption->getTextColor().red, 1);
    EXPECT_EQ(caption->getTextColor().green, 0);
    EXPECT_EQ(caption->getStyleKind(), 1);
    EXPECT_EQ(caption->getCaptionStylePackageId(), CVxString::fromLatin1("slanted"));
    const SVxTextTrackDesc desc = written();
    EXPECT_TRUE(desc.italic);
    EXPECT_EQ(desc.weight, 75);
    // The text belongs to the user, so the style's own source "x" never replaces it.
    EXPECT_EQ(getTextTrackSource(effect->getStringParam("Description String")), CVxString::fromLatin1("Hello"));
    EXPECT_EQ(effect->getStringParam("Resource Dir"), CVxString::fromLatin1("/styles"));

    // Without keeping, the style wins everywhere.
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("plain"), false));
    EXPECT_FALSE(caption->isBold());
    EXPECT_EQ(caption->getTextColor().green, 1);
}

TEST_F(CVxProjCaptionTest, ReapplyingKeepsEveryCurrentProperty)
{
    auto caption = makeCaption();
    caption->styles["slanted"] = styleWith("height=\"72\" italic=\"1\" color=\"0,1,0,1\"");
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("slanted"), false));
    // The style's file for the new canvas says otherwise; the caption keeps what it shows.
    caption->styles["slanted"] = styleWith("height=\"72\" italic=\"0\" color=\"0,0,1,1\"");
    // Reapplying keeps properties even if they were never marked as changed. The mask is still
    // empty afterwards, so what was kept does not start to count as a user change.
    caption->reapplyCaptionStyle();
    EXPECT_TRUE(caption->isItalic());
    EXPECT_EQ(caption->getTextColor().green, 1);
    EXPECT_EQ(caption->styleChangeMask(), 0u);
}

TEST_F(CVxProjCaptionTest, StyleOfAnotherFontHeightKeepsTheApparentSizeWhenAsked)
{
    struct SCase {
        bool scaleChanged, sizeChanged;
        float scale, height;
    };
    // The font height drops from 72 to 36. If the user touched the scale, it is multiplied by 72 /
    // 36 = 2 on both axes, so the text looks as tall as before. If the user set the size, the
    // height of 72 is kept and the scale stays 1. If neither was touched, the style's 36 applies
    // and the text shrinks.
    const SCase cases[] = {
        { true, false, 2, 36 },
        { false, true, 1, 72 },
        { false, false, 1, 36 },
    };
    for (const SCase& c : cases) {
        // The scale is stored in the shared effect and the first case leaves it at 2, so it is
        // reset before each case.
        effect->setFloatParam("Caption ScaleX", 1);
        effect->setFloatParam("Caption ScaleY", 1);
        auto caption = makeCaption();
        caption->styles["tall"] = styleWith("height=\"72\"");
        caption->styles["short"] = styleWith("height=\"36\"");
        ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("tall"), false));
        if (c.scaleChanged)
            caption->setScaleY(1);
        if (c.sizeChanged)
            caption->setFontSize(72);
        ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("short"), true));
        EXPECT_FLOAT_EQ(caption->getScaleX(), c.scale) << c.scaleChanged << c.sizeChanged;
        EXPECT_FLOAT_EQ(caption->getScaleY(), c.scale) << c.scaleChanged << c.sizeChanged;
        EXPECT_FLOAT_EQ(written().height, c.height) << c.scaleChanged << c.sizeChanged;
    }
}

TEST_F(CVxProjCaptionTest, PositionSensitiveStylePlacesTheCaption)
{
    for (const bool panoramic : { false, true }) {
        auto caption = makeCaption(1, panoramic);
        caption->styles["placed"] = styleWith("posSensitive=\"1\"");
        // Written directly to the effect, because a panoramic caption ignores transform setters
        // such as the translation. The caption therefore records no change for these values
        // either.
        effect->setFloatParam("Caption RotZ", 30);
        effect->setFloatParamAtTime("Caption TransX", 40, 1000000);
        ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("placed"), true));
        // For a flat caption a position-sensitive style clears the rotation and the translation
        // keyframes even when changes are kept. For a panoramic one both stay as they were.
        EXPECT_EQ(effect->getFloatParam("Caption RotZ"), panoramic ? 30 : 0) << panoramic;
        EXPECT_EQ(effect->hasKeyframes(CVxByteArray("Caption TransX")), panoramic) << panoramic;
        effect->removeAllKeyframes(CVxByteArray("Caption TransX"));
    }
}

TEST_F(CVxProjCaptionTest, MovedCaptionKeepsItsBoxCentreUnderANewStyle)
{
    auto caption = makeCaption(2);
    caption->styles["tall"] = styleWith("height=\"72\"");
    caption->styles["narrow"] = "<storyboard sceneWidth=\"640\" sceneHeight=\"360\"><textTrack height=\"36\" "
                                "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("tall"), false));
    caption->setCaptionTranslation(200, 100);
    // The two styles have scenes of different size, so centres are compared in canvas pixels. The
    // lambda reads the factor on each call and thus uses 2 before the new style and 4 after it.
    const auto canvasCentre = [&] {
        const SVxRectF box = caption->getBoundingBox(VxCaptionBoundsFrame);
        return std::make_pair((box.left + box.right) / 2 * caption->scaleFactor(),
            (box.top + box.bottom) / 2 * caption->scaleFactor());
    };
    const auto before = canvasCentre();
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("narrow"), true));
    // The canvas is 2560 wide and the new scene 640, so the factor becomes 2560 / 640 = 4. Scene
    // coordinates have to be rewritten for the caption to stay in place.
    EXPECT_FLOAT_EQ(caption->scaleFactor(), 4);
    const auto after = canvasCentre();
    EXPECT_NEAR(after.first, before.first, 0.01);
    EXPECT_NEAR(after.second, before.second, 0.01);
}

TEST_F(CVxProjCaptionTest, UnresolvedOrRefusedStyleChangesNothing)
{
    auto caption = makeCaption();
    caption->styles["plain"] = styleWith("italic=\"1\"");
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("plain"), false));
    const CVxString before = effect->getStringParam("Description String");
    // An id that cannot be resolved must fail before anything is written, so both the description
    // and the current style id remain.
    EXPECT_FALSE(caption->applyCaptionStyle(CVxString::fromLatin1("missing"), true));
    EXPECT_EQ(effect->getStringParam("Description String"), before);
    EXPECT_EQ(caption->getCaptionStylePackageId(), CVxString::fromLatin1("plain"));

    CTestCaption modular(effect.get(), false, true);
    // The style is made available here too, so the refusal comes from the kind of caption and not
    // from a failed lookup.
    modular.styles["plain"] = caption->styles["plain"];
    EXPECT_FALSE(modular.applyCaptionStyle(CVxString::fromLatin1("plain"), false));
    EXPECT_EQ(effect->getStringParam("Description String"), before);
}

TEST_F(CVxProjCaptionTest, ForgettingTheTextColourBringsBackTheStyles)
{
    auto caption = makeCaption();
    caption->styles["green"] = styleWith("color=\"0,1,0,1\"");
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("green"), false));
    caption->setTextColor(SVxColor { 1, 0, 0, 1 });
    // With true only the mark is removed and the colour stays red. With false, as below, the
    // colour goes back to the green of the applied style.
    caption->changeTextColor(std::nullopt, true);
    EXPECT_FALSE(caption->isTextColorChanged());
    EXPECT_EQ(caption->getTextColor().red, 1); // only the mark went
    caption->setTextColor(SVxColor { 1, 0, 0, 1 });
    caption->changeTextColor(std::nullopt, false);
    EXPECT_EQ(caption->getTextColor().red, 0);
    EXPECT_EQ(caption->getTextColor().green, 1);
}

TEST_F(CVxProjCaptionTest, FrameCaptionBoundsComeFromItsStyle)
{
    auto caption = makeCaption();
    caption->styles["frame"] = styleWith("frameCaption=\"1\" frameLeft=\"-300\" frameTop=\"100\" frameRight=\"300\" "
                                         "frameBottom=\"-100\" textFrameLeft=\"-250\" textFrameTop=\"80\" "
                                         "textFrameRight=\"250\" textFrameBottom=\"-80\"");
    // The four parts are left, right, bottom and top, an order that differs from the fields of the
    // rectangle. Here cl, cr, cb and ct stand for the edges of the text box, so the frame is that
    // box grown by 10 sideways and 20 vertically.
    caption->styles["bounded"] = styleWith("frameBounding=\"cl-10:cr+10:cb-20:ct+20\"");
    // Does not compile: the second part lacks an operand and the last two parts are absent.
    caption->styles["broken"] = styleWith("frameBounding=\"cl-10:cr+\"");
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("frame"), false));
    struct SCase {
        int kind;
        SVxRectF rect;
    };
    const SCase cases[] = {
        { VxCaptionBoundsFrame, { -300, 100, 300, -100 } },
        { VxCaptionBoundsTextFrame, { -250, 80, 250, -80 } },
        { VxCaptionBoundsUnmappedTextFrame, { -250, 80, 250, -80 } },
    };
    for (const SCase& c : cases) {
        const SVxRectF rect = caption->getBoundingRect(c.kind);
        EXPECT_EQ(rect.left, c.rect.left) << c.kind;
        EXPECT_EQ(rect.top, c.rect.top) << c.kind;
        EXPECT_EQ(rect.right, c.rect.right) << c.kind;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.kind;
    }

    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("bounded"), false));
    const SVxRectF text = caption->getBoundingRect(VxCaptionBoundsText);
    const SVxRectF frame = caption->getBoundingRect(VxCaptionBoundsFrame);
    EXPECT_FLOAT_EQ(frame.left, text.left - 10);
    EXPECT_FLOAT_EQ(frame.right, text.right + 10);
    EXPECT_FLOAT_EQ(frame.bottom, text.bottom - 20);
    EXPECT_FLOAT_EQ(frame.top, text.top + 20);

    // Text that does not compile is dropped: the frame is the text box again.
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("broken"), false));
    EXPECT_TRUE(caption->styleInfo().frameBounding.isEmpty());
    EXPECT_FLOAT_EQ(caption->getBoundingRect(VxCaptionBoundsFrame).left,
        caption->getBoundingRect(VxCaptionBoundsText).left);
}

TEST_F(CVxProjCaptionTest, ConstrainedCaptionRewritesItsConstraintsAtOnce)
{
    auto caption = makeCaption();
    caption->styles["boxed"]
        = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"x\" hasConstraint=\"1\" "
          "clipStart=\"0\" clipDuration=\"4000\"/><track source=\"box.png\" captionConstraint=\"cl:cr:cb:ct\" "
          "posX=\"0\" posY=\"0\" width=\"1\" height=\"1\" clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1("boxed"), false));
    caption->setText(CVxString::fromLatin1("A much longer text"));
    // The box track's size is derived from the text and stored in the description, so the layout
    // cannot wait for the next request for bounds as it does for a free caption.
    EXPECT_FALSE(caption->isLayoutDirty());
    const std::string text = effect->getStringParam("Description String").toStdString();
    const float width = caption->textBoundingRect().right - caption->textBoundingRect().left;
    // The constraint ties the box to the ink edges, so its width of 1 is replaced by the ink
    // width. The number is formatted with six significant digits to match the text in the
    // description.
    EXPECT_NE(text.find("width=\"" + CVxString::number(double(width), 'g', 6).toStdString()), std::string::npos)
        << text << " " << width;
}

TEST_F(CVxProjCaptionTest, FontDisplayNameNamesTheFilesFirstFace)
{
    auto caption = makeCaption();
    EXPECT_TRUE(caption->getFontDisplayName().isEmpty());
    // Reads a real font, so the test needs DejaVu Sans Bold installed at this path.
    caption->setFontFilePath(CVxString::fromLatin1("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    EXPECT_EQ(caption->getFontDisplayName(), CVxString::fromLatin1("DejaVu Sans [Bold]"));
    // A file that cannot be opened gives an empty name, not the name of the font set before.
    caption->setFontFilePath(CVxString::fromLatin1("/no/such/font.ttf"));
    EXPECT_TRUE(caption->getFontDisplayName().isEmpty());
}

} // namespace
