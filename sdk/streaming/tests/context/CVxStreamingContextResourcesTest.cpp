#include "CVxStreamingContextResources.h"

#include "CEnvironmentGuard.h"
#include "CFontApplicationTest.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxAssetPackageManager.h"
#include "CVxStreamingContext.h"
#include "LoggerTest.h"
#include "VxAppFxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// sdk_appfx's bundle of built-in documents.
int VxRegisterResources_appfx();
int VxUnregisterResources_appfx();

namespace {

// The asset package manager fixes its folders from the standard locations when it is made: they
// point into a folder of the test's own while the object lives.
class CPrivateAssetHome {
public:
    CPrivateAssetHome()
    {
        m_environment.set("HOME", m_home.bytesOf(""));
        m_environment.set("XDG_DATA_HOME", m_home.bytesOf("data"));
        m_home.makeFolder("tmp");
        m_environment.set("TMPDIR", m_home.bytesOf("tmp"));
    }

private:
    CTemporaryFolder m_home;
    CEnvironmentGuard m_environment;
};

class ContextResourcesTest : public LoggerTest {
protected:
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }

    CVxStreamingContextResources* resourcesWithFlags(int flags)
    {
        CVxStreamingContext::destroyInstance();
        CVxStreamingContext* context = VxInitStreamingContext(nullptr, flags);
        return context ? context->ensureResources() : nullptr;
    }

private:
    CPrivateAssetHome m_home;
};

TEST_F(ContextResourcesTest, NewTimelineSettingsAreCheckedInOrder)
{
    const SVxRational pal { 25, 1 };
    const SVxAudioResolution stereo { 48000, 1, 2 };
    const struct {
        int flags;
        int width;
        int height;
        SVxRational rate;
        SVxAudioResolution audio;
        const char* message; // null: accepted
    } cases[] = {
        { 0, 1920, 1080, pal, stereo, nullptr },
        { 0, 3840, 2160, pal, stereo, "Video size is too large!" },
        { 0x1, 3840, 2160, pal, stereo, nullptr },
        { 0x1, 7680, 4320, pal, stereo, "Video size is too large!" },
        { 0x4, 7680, 4320, pal, stereo, nullptr },
        { 0x80, 15360, 8640, pal, stereo, nullptr },
        { 0, 1922, 1080, pal, stereo, "Video width must be aligned to 4 and height must be aligned to 2!" },
        { 0, 1920, 1081, pal, stereo, "Video width must be aligned to 4 and height must be aligned to 2!" },
        { 0, 0, 1080, pal, stereo, "Video width and height can't be zero!" },
        // Negative sizes are aligned and their product is positive: refused like zero.
        { 0, -1920, -1080, pal, stereo, "Video width and height can't be zero!" },
        { 0, 1920, 1080, { 24000, 1001 }, stereo, nullptr },
        { 0, 1920, 1080, { 60, 1 }, stereo, nullptr },
        { 0, 1920, 1080, { 61, 1 }, stereo, "Video fps is too large!" },
        { 0, 1920, 1080, { 1, 2 }, stereo, "Video fps is too small!" },
        { 0, 1920, 1080, { 25, 0 }, stereo, "Invalid video fps!" },
        { 0, 1920, 1080, pal, { 8000, 1, 2 }, "Unsupported audio sampe rate! Must be in range {16000, 128000}" },
        { 0, 1920, 1080, pal, { 192000, 1, 2 }, "Unsupported audio sampe rate! Must be in range {16000, 128000}" },
        { 0, 1920, 1080, pal, { 16000, 1, 1 }, nullptr },
        { 0, 1920, 1080, pal, { 128000, 9, 2 }, nullptr },
        { 0, 1920, 1080, pal, { 48000, 1, 3 }, "Unsupported audio channel count!" },
        { 0, 1920, 1080, pal, { 48000, 10, 2 }, "Invalid audio sample format!" },
        { 0, 1920, 1080, pal, { 48000, -1, 2 }, "Invalid audio sample format!" },
    };
    int flags = -1;
    CVxStreamingContextResources* resources = nullptr;
    for (const auto& c : cases) {
        if (c.flags != flags) {
            flags = c.flags;
            resources = resourcesWithFlags(flags);
            ASSERT_NE(resources, nullptr);
        }
        SVxVideoResolution video;
        video.width = c.width;
        video.height = c.height;
        bool accepted = false;
        const std::string log
            = debugOutputOf([&] { accepted = resources->checkTimelineSettings(nullptr, video, c.rate, c.audio); });
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " flags " + std::to_string(c.flags));
        EXPECT_EQ(accepted, c.message == nullptr) << log;
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
    }
}

TEST_F(ContextResourcesTest, SizeChecksCanSkipTheAlignment)
{
    CVxStreamingContextResources* resources = resourcesWithFlags(0);
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->checkVideoSize(nullptr, 1918, 1079, false));
    EXPECT_TRUE(resources->checkVideoSize(nullptr, 1918, 1079, true));
    EXPECT_FALSE(resources->checkVideoSize(nullptr, 1918, 0, true));
    EXPECT_FALSE(resources->checkVideoSize(CVxStreamingContext::getInstance(), 3842, 2160, true));
}

TEST_F(ContextResourcesTest, EffectsAreMadeByDisplayNameForThisContext)
{
    std::string log;
    CVxStreamingContextResources* resources = nullptr;
    log = debugOutputOf([&] { resources = resourcesWithFlags(0); });
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(log.find("Failed to create"), std::string::npos) << log;

    std::vector<CVxByteArray> names;
    listVideoAppFxNames(&names);
    for (const CVxByteArray& name : names) {
        const CVxAppFxDesc* descriptor = resources->findVideoAppFxDesc(name);
        ASSERT_NE(descriptor, nullptr) << name.constData();
        EXPECT_EQ(descriptor->getName(), name);
    }

    const CVxRefPtr<CVxAppFxInstance> fade = resources->createVideoAppFx("Fade");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->descriptor(), resources->findVideoAppFxDesc(CVxByteArray("Fade")));
    EXPECT_EQ(fade->packageFileLookup(), resources->assetPackageManager());
    const CVxRefPtr<CVxAppFxInstance> audio = resources->createAudioAppFx("Audio Fading");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->packageFileLookup(), nullptr);

    EXPECT_FALSE(resources->createVideoAppFx(nullptr));
    EXPECT_FALSE(resources->createAudioAppFx(nullptr));
    const struct {
        bool video;
        const char* name;
        const char* message;
    } unknown[] = {
        { true, "Audio Fading", "Unknown video AppFx name Audio Fading" },
        { true, "fade", "Unknown video AppFx name fade" },
        { false, "Fade", "Unknown audio AppFx name Fade" },
    };
    for (const auto& c : unknown) {
        CVxRefPtr<CVxAppFxInstance> made;
        log = debugOutputOf(
            [&] { made = c.video ? resources->createVideoAppFx(c.name) : resources->createAudioAppFx(c.name); });
        EXPECT_FALSE(made) << c.name;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

TEST_F(ContextResourcesTest, TheContextMakesItsResourcesOnFirstNeed)
{
    int detached = 0;
    CVxStreamingContext* context = VxInitStreamingContext([&](CVxProjObject*) { ++detached; }, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getDefaultImageDuration(), 0);
    CVxAssetPackageManager* manager = context->getAssetPackageManager();
    ASSERT_NE(manager, nullptr);
    CVxStreamingContextResources* resources = context->ensureResources();
    EXPECT_EQ(resources->assetPackageManager(), manager);
    EXPECT_EQ(resources->context(), context);
    EXPECT_EQ(context->getDefaultImageDuration(), 4000000);
    EXPECT_EQ(resources->getDefaultTransitionDuration(), 1000000);
    EXPECT_EQ(resources->getDefaultVideoTransitionName(), CVxByteArray("Fade"));
    EXPECT_EQ(resources->getDefaultAudioTransitionName(), CVxByteArray("Audio Fading"));
    resources->onObjectDetached(nullptr);
    EXPECT_EQ(detached, 1);
}

TEST_F(ContextResourcesTest, DefaultDescriptionsAreCachedOnceRead)
{
    CVxStreamingContextResources* resources = resourcesWithFlags(0);
    ASSERT_NE(resources, nullptr);
    // The built-in documents stand aside for the test's own.
    VxUnregisterResources_appfx();
    struct SRestore {
        ~SRestore() { VxRegisterResources_appfx(); }
    } restore;
    // Before any bundle holds the documents every getter answers empty, and asks again next time.
    CTestResourceBundle documents(
        { { "appfx/storyboard/default-caption.xml", "<fade/>" }, { "appfx/storyboard/no-fade-caption.xml", "<plain/>" },
            { "appfx/storyboard/default-caption-context.xml", "<context/>" },
            { "appfx/storyboard/theme-ending.xml", "<ending/>" } });
    EXPECT_TRUE(resources->getDefaultCaptionDesc().isEmpty());
    EXPECT_TRUE(resources->getThemeEndingDesc().isEmpty());
    ASSERT_TRUE(documents.registerData());
    EXPECT_EQ(resources->getDefaultCaptionDesc().toStdString(), "<fade/>");
    EXPECT_EQ(resources->getDefaultCaptionContextDesc().toStdString(), "<context/>");
    EXPECT_EQ(resources->getThemeEndingDesc().toStdString(), "<ending/>");

    // Read texts stay when their bundle goes; the fade switch drops the caption only.
    ASSERT_TRUE(documents.unregisterData());
    EXPECT_EQ(resources->getDefaultCaptionDesc().toStdString(), "<fade/>");
    resources->setDefaultCaptionFade(false);
    EXPECT_TRUE(resources->getDefaultCaptionDesc().isEmpty());
    EXPECT_EQ(resources->getThemeEndingDesc().toStdString(), "<ending/>");
    ASSERT_TRUE(documents.registerData());
    EXPECT_EQ(resources->getDefaultCaptionDesc().toStdString(), "<plain/>");
    resources->setDefaultCaptionFade(true);
    EXPECT_EQ(resources->getDefaultCaptionDesc().toStdString(), "<fade/>");
}

class ContextResourcesFontTest : public CFontApplicationTest {
protected:
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        CFontApplicationTest::TearDown();
    }

private:
    CPrivateAssetHome m_home;
};

TEST_F(ContextResourcesFontTest, FontFilesAreRegisteredOnce)
{
    const std::string font = contentsOfFile(kDejaVuSansFile);
    ASSERT_FALSE(font.empty()) << kDejaVuSansFile << " is missing; scripts/install-deps installs fonts-dejavu-core";
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->registerFontFile(CVxString::fromUtf8(kDejaVuSansFile)).toStdString(), "DejaVu Sans");

    CTestResourceBundle bundle({ { "contextFonts/Sans.ttf", font } });
    ASSERT_TRUE(bundle.registerData());
    const CVxString resource = CVxString::fromUtf8(":/contextFonts/Sans.ttf");
    CVxStreamingContextResources* resources = context->ensureResources();
    EXPECT_EQ(resources->getFontFamily(resource).toStdString(), "DejaVu Sans");
    // The second call answers from the cache: the file is not read again.
    ASSERT_TRUE(bundle.unregisterData());
    EXPECT_EQ(resources->getFontFamily(resource).toStdString(), "DejaVu Sans");

    EXPECT_TRUE(resources->getFontFamily(CVxString()).isEmpty());
    EXPECT_TRUE(resources->getFontFamily(CVxString::fromUtf8("/nonexistent/font.ttf")).isEmpty());
    const std::string log = debugOutputOf(
        [&] { EXPECT_TRUE(resources->getFontFamily(CVxString::fromUtf8(":/contextFonts/missing.ttf")).isEmpty()); });
    EXPECT_NE(log.find("Failed to open font file: :/contextFonts/missing.ttf"), std::string::npos) << log;
}

} // namespace
