// What the capture chain lays over the captured picture: animated stickers fitted to the capture,
// captions and caption groups that take their styles again when the capture's shape changes,
// keeping what the user changed, and costing nothing when it does not.
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxCaptureAnimatedSticker.h"
#include "CVxCaptureCaption.h"
#include "CVxCaptureCaptionGroup.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "CaptureSceneTesting.h"
#include "ContextTestFixture.h"
#include "RoadTesting.h"
#include "SVxEffectQueryInfo.h"
#include "VxAssetPackageType.h"
#include "VxEngineMainThreadEvents.h"
#include "VxRatioClass.h"
#include "VxTextTrackStyle.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

const char kStickerId[] = "1D2E3F40-5162-4738-8495-A6B7C8D9EAFB";
const char kStyleId[] = "2E3F4051-6273-4849-95A6-B7C8D9EAFB0C";
const char kGroupId[] = "3F405162-7384-495A-A6B7-C8D9EAFB0C1D";

const SVxVideoResolution kWide { 1920, 1080, { 1, 1 }, { 1, 1 }, 0 };
const SVxVideoResolution kTall { 1080, 1920, { 1, 1 }, { 1, 1 }, 0 };

// The extra keys go in right before the closing brace, so a caller's text must begin with its own
// comma, as the captions of installGroup() do. Without extra keys the object closes directly after
// the aspect ratios.
std::string infoJson(const char* id, const std::string& keys = "")
{
    return std::string("{\"uuid\": \"") + id
        + "\", \"minSdkVersion\": \"1.0.0\", \"supportedAspectRatio\": " + "\"16v9|9v16\"" + keys + "}";
}

// A storyboard of one text of the scene, marked with the font family.
std::string textStoryboard(int width, int height, const char* family)
{
    return "<storyboard sceneWidth=\"" + std::to_string(width) + "\" sceneHeight=\"" + std::to_string(height)
        + "\"><textTrack source=\"\" height=\"72\" clipStart=\"0\" clipDuration=\"4000\" fontFamily=\"" + family
        + "\" color=\"1,1,1,1\"/></storyboard>";
}

std::string stickerStoryboard(int width, int height, const char* picture)
{
    return "<storyboard sceneWidth=\"" + std::to_string(width) + "\" sceneHeight=\"" + std::to_string(height)
        + "\"><track source=\"" + picture + "\" clipStart=\"0\" clipDuration=\"4000\" width=\"200\" "
        + "height=\"200\"/></storyboard>";
}

bool contains(const CVxString& text, const std::string& part)
{
    return text.toStdString().find(part) != std::string::npos;
}

// Gives each test a context with its resources and a package home of its own. The packages carry a
// wide file and a 9v16 file with different marks, so a test can read from an instance's
// description string which file was taken.
class CaptureOverlaysTest : public ContextTest {
protected:
    void SetUp() override
    {
        // The application object is made before the context and, in TearDown(), released after it,
        // so it is there for the context's whole life. Both orders have to stay mirrored.
        fontApplication = MakeFontApplication(environment);
        ContextTest::SetUp();
        // Several tests look for messages with hasFileRecord(), which needs the log to go to a
        // file.
        VxSetLogToFile(true);
        makeContext();
        resources = context->ensureResources();
    }
    void TearDown() override
    {
        ContextTest::TearDown();
        fontApplication.reset();
    }

    CVxRefPtr<CVxAppFxInstance> storyboard() const { return resources->createVideoAppFx(CVxByteArray("Storyboard")); }
    std::string install(int assetType, const char* id, const std::vector<std::pair<std::string, std::string>>& files)
    {
        return packages.installFiles(resources->assetPackageManager(), assetType, id, files);
    }
    // Installs the package anew at each call, both files included. A test that wants a damaged
    // file must therefore install it after calling this, or it is overwritten with the good one.
    std::unique_ptr<CVxCaptureAnimatedSticker> sticker(const char* fillMode = "Pan And Scan")
    {
        install(VxAssetTypeAnimatedSticker, kStickerId,
            { { "info.json", infoJson(kStickerId) }, { "sticker.xml", stickerStoryboard(1280, 720, "wide.png") },
                { "sticker9v16.xml", stickerStoryboard(720, 1280, "tall.png") } });
        CVxRefPtr<CVxAppFxInstance> instance = storyboard();
        instance->setMenuParam("Fill Mode", CVxString::fromLatin1(fillMode));
        return std::make_unique<CVxCaptureAnimatedSticker>(instance, CVxString(kStickerId), resources);
    }
    // Title (render order 2), subtitle (1) and note (1); the note has no tall style.
    CVxCompoundCaptionAssetPackage* installGroup()
    {
        // The folder is remembered because the group test compares it with the "Resource Dir" of
        // each item's instance.
        groupFolder = install(VxAssetTypeCompoundCaption, kGroupId,
            { { "info.json",
                  infoJson(kGroupId,
                      ", \"captions\": [{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"TITLE\", "
                      "\"renderOrder\": 2}, {\"captionStyleFileBaseName\": \"sub\", \"placeholderText\": \"SUB\", "
                      "\"renderOrder\": 1}, {\"captionStyleFileBaseName\": \"note\", \"placeholderText\": "
                      "\"NOTE\", \"renderOrder\": 1}]") },
                { "title.xml", textStoryboard(1280, 720, "Wide") },
                { "title9v16.xml", textStoryboard(720, 1280, "Tall") },
                { "sub.xml", textStoryboard(1280, 720, "Wide") }, { "sub9v16.xml", textStoryboard(720, 1280, "Tall") },
                { "note.xml", textStoryboard(1280, 720, "Wide") } });
        return resources->assetPackageManager()->getCompoundCaptionPackage(CVxString(kGroupId));
    }
    static CVxString descriptionOf(CVxAppFxInstance* instance)
    {
        return instance->getStringParam("Description String");
    }

    CEnvironmentGuard environment;
    std::unique_ptr<QGuiApplication> fontApplication;
    // Uses the folder of the base fixture, which is constructed before this member.
    CCaptureScenePackages packages { folder.bytesOf("home") };
    CVxStreamingContextResources* resources = nullptr;
    std::string groupFolder;
};

} // namespace

// The factor comes from the two ratios of displayed capture to scene. For 1280 x 720 on the tall
// capture these are 1080 / 1280 = 0.84 and 1920 / 720 = 2.67: "Pan And Scan" takes the larger so
// the capture is covered, "Letter Box" the smaller so the whole scene shows. "Stretch" takes the
// vertical one, so 960 x 720 on the wide capture gives 1080 / 720 = 1.5 and not 1920 / 960 = 2. In
// the last case the exact size would give 1080 / 540.9 = 1.997, which the float comparison tells
// from 2.
TEST_F(CaptureOverlaysTest, AStickerFitsItsSceneIntoTheDisplayedCapture)
{
    const struct {
        const char* fillMode;
        float contentWidth;
        float contentHeight;
        SVxVideoResolution capture;
        float scale;
    } cases[] = {
        { "Stretch", 960, 540, kWide, 2.0f },
        { "Stretch", 960, 720, kWide, 1.5f }, // the vertical factor
        { "Pan And Scan", 1280, 720, kTall, 1920.0f / 720 },
        { "Letter Box", 1280, 720, kTall, 1080.0f / 1280 },
        // Two pixels wide each: displayed 1920 x 1080.
        { "Letter Box", 960, 540, { 960, 1080, { 2, 1 }, { 1, 1 }, 0 }, 2.0f },
        // The scene's size counts in whole pixels.
        { "Stretch", 960.9f, 540.9f, kWide, 2.0f },
    };
    for (const auto& entry : cases) {
        // Every case gets its own sticker, so neither the fill mode nor the resolution of the case
        // before carries over.
        std::unique_ptr<CVxCaptureAnimatedSticker> item = sticker(entry.fillMode);
        SVxAnimatedStickerInfo info;
        info.sceneWidth = entry.contentWidth;
        info.sceneHeight = entry.contentHeight;
        // The scene size is set by hand and must be the one used for fitting: the package's own
        // 1280 x 720 would give 1.5 in the first case instead of 2.
        item->setStickerInfo(info);
        item->updateForResolution(entry.capture);
        EXPECT_FLOAT_EQ(item->scale(), entry.scale) << entry.fillMode << " " << entry.contentWidth;
    }
}

// Uses the description string as a marker. A rebuild writes the package's storyboard over it, so a
// marker that is still there proves that nothing was read again.
TEST_F(CaptureOverlaysTest, AStickerTakesItsPackageForTheCaptureAndRebuildsOnlyForANewShape)
{
    std::unique_ptr<CVxCaptureAnimatedSticker> item = sticker("Stretch");
    ASSERT_TRUE(item->prepareForCapture(VxAspectRatio16v9, kWide));
    CVxAppFxInstance* instance = item->instance();
    EXPECT_TRUE(contains(descriptionOf(instance), "wide.png"));
    EXPECT_EQ(instance->getStringParam("Resource Dir").toStdString(),
        resources->assetPackageManager()->getAnimatedStickerPackage(CVxString(kStickerId))->folder().toStdString());
    EXPECT_FLOAT_EQ(item->stickerInfo().sceneWidth, 1280);
    // 1080 / 720, the vertical factor of "Stretch"; the horizontal one, 1920 / 1280, is the same
    // here.
    EXPECT_FLOAT_EQ(item->scale(), 1.5f);

    // Whatever the sticker holds now stays while the capture keeps its shape.
    instance->setStringParam("Description String", CVxString::fromLatin1("<storyboard kept=\"1\"/>"));
    item->updateForResolution(kWide);
    EXPECT_TRUE(contains(descriptionOf(instance), "kept=\"1\""));
    // A changed bit depth makes the resolution unequal but leaves the picture's shape alone, so it
    // must not cost a rebuild either.
    SVxVideoResolution deeper = kWide;
    deeper.bitDepth = 2;
    item->updateForResolution(deeper);
    EXPECT_TRUE(contains(descriptionOf(instance), "kept=\"1\""));

    ASSERT_TRUE(item->prepareForCapture(VxAspectRatio9v16, kTall));
    EXPECT_TRUE(contains(descriptionOf(instance), "tall.png")) << descriptionOf(instance).toStdString();
    EXPECT_EQ(item->resolution().width, 1080);
    // The tall scene is 1280 high, so 1920 / 1280 = 1.5. Had the wide scene's information been
    // kept, the factor would be 1920 / 720 = 2.67.
    EXPECT_FLOAT_EQ(item->scale(), 1.5f);
}

TEST_F(CaptureOverlaysTest, AStickerPackageWithoutStoryboardGivesNoStickerInformation)
{
    std::unique_ptr<CVxCaptureAnimatedSticker> item = sticker();
    // Replaces the 9v16 file alone. The info and the wide storyboard from sticker() stay
    // installed, which is why the wide capture can still be prepared below.
    install(VxAssetTypeAnimatedSticker, kStickerId, { { "sticker9v16.xml", "<nothing/>" } });
    EXPECT_TRUE(item->prepareForCapture(VxAspectRatio16v9, kWide));
    EXPECT_FALSE(item->prepareForCapture(VxAspectRatio9v16, kTall));
    EXPECT_TRUE(hasFileRecord("Failed to read animated sticker information!"));
    // Not fitted to a capture it could not be prepared for.
    EXPECT_EQ(item->resolution().width, 1920);
}

// A single caption carries its properties over to the new style, changed by the user or not. That
// differs from a group, where an item the user left alone takes the new style's values.
TEST_F(CaptureOverlaysTest, ACaptionTakesItsStyleAgainForANewShapeOnlyKeepingItsProperties)
{
    const std::string style = install(VxAssetTypeCaptionStyle, kStyleId,
        { { "info.xml",
              std::string("<captionStyleInfo uuid='") + kStyleId
                  + "' version='1' minSdkVersion='1.0.0' supportedAspectRatio='16v9|9v16'/>" },
            { "style.xml", textStoryboard(1280, 720, "Wide") },
            { "style9v16.xml", textStoryboard(720, 1280, "Tall") } });
    CVxCaptureCaption caption(storyboard(), CVxString::fromLatin1("Hello"), false, resources);
    // The style has to be applied first: the later resolution updates take the package's file for
    // the new shape by themselves, without another call of this method.
    ASSERT_TRUE(caption.applyCaptionStylePackage(CVxString(kStyleId), true));
    CVxAppFxInstance* instance = caption.instance();
    EXPECT_TRUE(instance->getBoolParam("Is Caption"));
    caption.updateForResolution(kWide);
    EXPECT_TRUE(contains(descriptionOf(instance), "fontFamily=\"Wide\""));
    // 1080 / 720, the wide capture over the wide style's scene.
    EXPECT_FLOAT_EQ(caption.scaleFactor(), 1.5f);

    instance->setStringParam("Description String", CVxString::fromLatin1("<storyboard kept=\"1\"/>"));
    caption.updateForResolution(kWide);
    EXPECT_TRUE(contains(descriptionOf(instance), "kept=\"1\""));
    // The marker has no text track to take properties from, so a proper wide storyboard goes back
    // before the shape changes. Its source is empty, hence the "Hello" expected below can come
    // only from the caption itself.
    instance->setStringParam("Description String", CVxString::fromStdString(textStoryboard(1280, 720, "Wide")));

    caption.setItalic(true);
    caption.updateForResolution(kTall);
    const CVxString tall = descriptionOf(instance);
    // A scene width of 720 occurs only in the tall file, so the style was really taken again, even
    // though the font family further down is still the wide one.
    EXPECT_TRUE(contains(tall, "sceneWidth=\"720\"")) << tall.toStdString();
    EXPECT_TRUE(contains(tall, "source=\"Hello\"")) << tall.toStdString();
    EXPECT_TRUE(caption.isItalic());
    // The tall style says "Tall"; the value the caption had before the change wins over it.
    EXPECT_EQ(caption.getFontFamily().toStdString(), "Wide");
    EXPECT_EQ(instance->getStringParam("Resource Dir").toStdString(), style);
}

TEST_F(CaptureOverlaysTest, AGroupLoadsEveryItemAndScalesToTheCapture)
{
    CVxCompoundCaptionAssetPackage* package = installGroup();
    ASSERT_NE(package, nullptr);
    CVxCaptureCaptionGroup group(*package, resources);
    ASSERT_EQ(group.getCaptionCount(), 3);
    // Creating the group reads the list of items but makes no instances. They come with the first
    // updateForResolution().
    EXPECT_TRUE(group.instancesInRenderOrder().empty());

    // Twice the 1280 x 720 scene in both directions, hence the factor of 2.
    group.updateForResolution({ 2560, 1440, { 1, 1 }, { 1, 1 }, 0 });
    EXPECT_FLOAT_EQ(group.scaleFactor(), 2.0f);
    const char* texts[] = { "TITLE", "SUB", "NOTE" };
    for (int i = 0; i < 3; ++i) {
        const SVxCompoundCaptionItem& item = group.items()[std::size_t(i)];
        ASSERT_TRUE(item.effect) << i;
        // No text was set, so each item shows the placeholder of its entry in the package, both
        // through the getter and in the source of the text track.
        EXPECT_EQ(group.getItemText(i).toStdString(), texts[i]);
        EXPECT_TRUE(item.effect->getBoolParam("Is Caption"));
        EXPECT_EQ(item.effect->getStringParam("Resource Dir").toStdString(), groupFolder);
        EXPECT_EQ(getTextTrackSource(descriptionOf(item.effect.get())).toStdString(), texts[i]);
        EXPECT_GT(item.bounds[VxCaptionBoundsText].right, item.bounds[VxCaptionBoundsText].left);
    }
    // Equal render orders keep the package's order.
    const std::vector<CVxRefPtr<CVxAppFxInstance>> ordered = group.instancesInRenderOrder();
    // By render order the subtitle (1) and the note (1) come before the title (2), so the indices
    // are 1, 2, 0. An unstable sort could swap the first two.
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].get(), group.items()[1].effect.get());
    EXPECT_EQ(ordered[1].get(), group.items()[2].effect.get());
    EXPECT_EQ(ordered[2].get(), group.items()[0].effect.get());

    // Its items' instances forget where the capture started.
    const CVxByteArray start("capture-filter-in-steram-time");
    for (const SVxCompoundCaptionItem& item : group.items())
        item.effect->setExprVar(start, CVxVariant(5000000LL));
    group.resetStreamTime(false);
    for (const SVxCompoundCaptionItem& item : group.items())
        EXPECT_FALSE(item.effect->getExprVar(start).isValid());
}

// The three items cover three outcomes of one shape change: the title has changed properties and
// keeps them in the new style, the subtitle has only a new text and otherwise takes the new style,
// and the note has no file for the new shape and stays as it was.
TEST_F(CaptureOverlaysTest, ANewShapeKeepsTheUsersItemChangesAndAMissingStyleLeavesItsItemAlone)
{
    CVxCaptureCaptionGroup group(*installGroup(), resources);
    group.updateForResolution(kWide);
    // The wide style has to be loaded before the setters run, as the changes are made on the
    // items' instances and are compared with that style later.
    ASSERT_EQ(group.instancesInRenderOrder().size(), 3u);
    const SVxColor red { 1, 0, 0, 1 };
    ASSERT_TRUE(group.setItemFontFamily(0, CVxString::fromLatin1("Serif X")));
    group.setItemDrawOutline(0, true);
    group.setItemOutlineColor(0, red);
    group.setItemOutlineWidth(0, 6);
    ASSERT_TRUE(group.setItemText(1, CVxString::fromLatin1("Edited")));
    // Holding a reference keeps the instance alive, so the pointer comparison at the end cannot be
    // met by a new instance at the same address.
    const CVxRefPtr<CVxAppFxInstance> note = group.items()[2].effect;
    const CVxString noteBefore = descriptionOf(note.get());

    // The package supports 9v16 but has no note9v16.xml. The failure concerns that item alone; the
    // other two are still updated.
    group.updateForResolution(kTall);
    EXPECT_TRUE(hasFileRecord("Failed to open caption style file: "));

    const CVxString title = descriptionOf(group.items()[0].effect.get());
    // Shows that the title did take the tall file, and that "Serif X" was put into it rather than
    // the whole update being skipped.
    EXPECT_TRUE(contains(title, "sceneWidth=\"720\"")) << title.toStdString();
    EXPECT_EQ(group.getItemFontFamily(0).toStdString(), "Serif X");
    bool draw = false;
    SVxColor color {};
    float width = 0;
    getTextTrackOutline(title, &draw, &color, &width);
    EXPECT_TRUE(draw);
    EXPECT_FLOAT_EQ(color.red, 1);
    EXPECT_FLOAT_EQ(color.green, 0);
    // The user's width is in pixels of the capture and the description's in units of the scene, so
    // 6 / 1.5 = 4 is written.
    EXPECT_FLOAT_EQ(width, 4); // 6 on the wide capture's scale of 1.5
    EXPECT_TRUE(group.getItemDrawOutline(0));

    // Unchanged items take the style whole; the text stays the user's.
    const CVxString sub = descriptionOf(group.items()[1].effect.get());
    EXPECT_TRUE(contains(sub, "fontFamily=\"Tall\"")) << sub.toStdString();
    EXPECT_EQ(getTextTrackSource(sub).toStdString(), "Edited");

    EXPECT_EQ(group.items()[2].effect.get(), note.get());
    EXPECT_EQ(descriptionOf(note.get()).toStdString(), noteBefore.toStdString());
}

TEST_F(CaptureOverlaysTest, AGroupWhosePackageIsGoneSaysSo)
{
    // Nothing is installed under this package's empty id, so the group can be created but finds no
    // package when the update looks for it.
    CVxCompoundCaptionAssetPackage loose(0, CVxUuid(), CVxString::fromLatin1("not-installed"));
    CVxCaptureCaptionGroup group(loose, resources);
    group.updateForResolution(kWide);
    EXPECT_TRUE(hasFileRecord("compound caption package is null"));
}

// Follows one build of the capture description: it fits every overlay to the preview's resolution
// and then lists them bottom to top. None of the overlays is prepared by the test itself.
TEST_F(CaptureOverlaysTest, TheCaptureDescriptionLaysStickersThenCaptionsThenGroupItemsOverThePicture)
{
    ASSERT_TRUE(context->EnsureStreamingEngine());
    CVxStreamingEngine* engine = context->streamingEngine();
    std::unique_ptr<CVxCaptureAnimatedSticker> ownSticker = sticker();
    // Taken before the move below, after which ownSticker is null. The sticker lives on in the
    // context's list, so the pointer stays valid.
    CVxAppFxInstance* stickerInstance = ownSticker->instance();
    context->captureAnimatedStickers().push_back(std::move(ownSticker));
    context->captureCaptions().push_back(
        std::make_unique<CVxCaptureCaption>(storyboard(), CVxString::fromLatin1("Hi"), false, resources));
    CVxAppFxInstance* captionInstance = context->captureCaptions().back()->instance();
    context->captureCaptionGroups().push_back(std::make_unique<CVxCaptureCaptionGroup>(*installGroup(), resources));
    const CVxCaptureCaptionGroup& group = *context->captureCaptionGroups().back();

    engine->setState(CVxStreamingEngine::VxStateCapture, 0, false);
    engine->postEvent(new CVxStreamingCapturePreviewResEvent(0, { 1280, 720, 1, 1, 0, 0 }));
    // The event is only posted, so the preview size is not known until the loop has handled it; a
    // build before that would have no resolution to fit the overlays to.
    ASSERT_TRUE(pumpUntil([&] { return context->isCapturePreviewReady(); }));
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = context->buildCaptureEffectDescription();
    ASSERT_TRUE(description);
    // Both checks show that the build itself prepared the overlays: the sticker has its storyboard
    // for 16v9, and the caption holds the preview's width.
    EXPECT_TRUE(contains(descriptionOf(stickerInstance), "wide.png"));
    EXPECT_EQ(context->captureCaptions().back()->resolution().width, 1280);

    // Must come after the build. The group's instances do not exist until it has run, and these
    // pointers would be null. The group's rows are in render order, items 1, 2 and 0.
    const struct {
        CVxAppFxInstance* instance;
        bool caption;
        bool sticker;
    } expected[] = {
        { stickerInstance, false, true },
        { captionInstance, true, false },
        { group.items()[1].effect.get(), true, false },
        { group.items()[2].effect.get(), true, false },
        { group.items()[0].effect.get(), true, false },
    };
    std::vector<std::int64_t> items;
    description->collectRenderItems(&items);
    // Has to be fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SVxEffectQueryInfo info;
        ASSERT_TRUE(description->getItemInfo(items[i], &info)) << i;
        EXPECT_EQ(info.instance.get(), expected[i].instance) << i;
        EXPECT_EQ(info.caption, expected[i].caption) << i;
        EXPECT_EQ(info.sticker, expected[i].sticker) << i;
    }

    // A sticker that gives no sticker information spoils the build.
    install(VxAssetTypeAnimatedSticker, kStickerId, { { "sticker.xml", "<nothing/>" } });
    EXPECT_FALSE(context->buildCaptureEffectDescription());
    EXPECT_TRUE(hasFileRecord("Failed to read animated sticker information!"));
    // Takes the engine out of the capture state before the fixture tears the context down.
    engine->setState(0, 0, false);
}
