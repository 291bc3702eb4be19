/*
 * Checks what loading an asset package answers and what it leaves in the accessors. The usual
 * course is to write a meta file, build a package around the shared test id, load it, and compare
 * the result code, the captured log and the stored values. The codes met here are 0 for success, 7
 * for a document that cannot be used, 8 for a meta file that cannot be opened, 10 for another
 * package's document and 11 for one that needs a newer SDK. A second fixture hands theme XML
 * straight to the header reader, without a file.
 */
#include "CVxAssetPackage.h"
#include "CVxARSceneAssetPackage.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAnimationAssetPackage.h"
#include "CVxAvatarMaterialAssetPackage.h"
#include "CVxAvatarModelAssetPackage.h"
#include "CVxCaptionContextAssetPackage.h"
#include "CVxCaptionRendererAssetPackage.h"
#include "CVxCaptionStyleAssetPackage.h"
#include "CVxCaptureSceneAssetPackage.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxThemeAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxVideoTransitionAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Tests of the keys that packages share go through loadPlain and then read m_package. Tests that
// vary the type or the whole document build their own package instead.
class CVxAssetPackageTest : public PackageTest {
protected:
    // The load of a package type that reads no keys of its own.
    int loadPlain(const std::string& members, std::string* log = nullptr)
    {
        // members is the inside of a JSON object without its braces. Callers leave out the uuid
        // because writeInfoJson supplies it; a document without one would answer 7.
        writeInfoJson(members);
        m_package = std::make_unique<CVxAnimatedStickerAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return load(*m_package, log);
    }

    // Null until the first loadPlain. Each later call replaces the package, so nothing read by an
    // earlier load carries over.
    std::unique_ptr<CVxAssetPackage> m_package;
};

// No meta file is written first, so each load stops at opening it.
TEST_F(CVxAssetPackageTest, EveryTypeCarriesItsNumberAndNamesItsMetaFileWhenItIsMissing)
{
    // The type numbers run from 0 to 21 without 13. The in and out animation classes serve two
    // types each, told apart by the flag given to factoryOf: true gives 11 and 17, false gives 12
    // and 18.
    const struct Case {
        PackageFactory make;
        int type;
        const char* metaFile;
        const char* message;
    } cases[] = {
        { factoryOf<CVxVideoFxAssetPackage>(), 0, "info.json", "Failed to open meta file " },
        { factoryOf<CVxVideoTransitionAssetPackage>(), 1, "info.json", "Failed to open meta file " },
        { factoryOf<CVxCaptionStyleAssetPackage>(), 2, "info.xml", "Failed to open " },
        { factoryOf<CVxAnimatedStickerAssetPackage>(), 3, "info.json", "Failed to open meta file " },
        { factoryOf<CVxThemeAssetPackage>(), 4, "theme.xml", "Failed to open theme meta file " },
        { factoryOf<CVxCaptureSceneAssetPackage>(), 5, "info.json", "Failed to open meta file " },
        { factoryOf<CVxARSceneAssetPackage>(), 6, "info.json", "Failed to open ar scene meta file " },
        { factoryOf<CVxCompoundCaptionAssetPackage>(), 7, "info.json", "Failed to open compound caption meta file: " },
        { factoryOf<CVxCaptionContextAssetPackage>(), 8, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxCaptionRendererAssetPackage>(), 9, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxCaptionAnimationAssetPackage>(), 10, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxCaptionInOutAnimationAssetPackage>(true), 11, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxCaptionInOutAnimationAssetPackage>(false), 12, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxAvatarModelAssetPackage>(), 14, "info.json", "Failed to open avatar meta file " },
        { factoryOf<CVxAvatarMaterialAssetPackage>(), 15, "info.json", "Failed to open avatar meta file " },
        { factoryOf<CVxAnimatedStickerAnimationAssetPackage>(), 16, "info.json", "Failed to open meta file: " },
        { factoryOf<CVxAnimatedStickerInOutAnimationAssetPackage>(true), 17, "info.json",
            "Failed to open meta file: " },
        { factoryOf<CVxAnimatedStickerInOutAnimationAssetPackage>(false), 18, "info.json",
            "Failed to open meta file: " },
        { factoryOf<CVxMakeupAssetPackage>(), 19, "info.json", "Failed to open makeup meta file " },
        { factoryOf<CVxFaceMeshAssetPackage>(), 20, "info.json", "Failed to open face mesh meta file " },
        { factoryOf<CVxWarpAssetPackage>(), 21, "info.json", "Failed to open warp meta file " },
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CVxAssetPackage> package = c.make();
        // Type, status and id must be right before any load, while no folder is known yet.
        EXPECT_EQ(package->type(), c.type);
        EXPECT_EQ(package->status(), 1);
        EXPECT_EQ(package->id(), CVxString(kTestPackageId));
        EXPECT_TRUE(package->folder().isEmpty());
        std::string log;
        // The caption style finds no header, so it answers 7 where the others answer 8.
        EXPECT_EQ(load(*package, &log), c.type == 2 ? 7 : 8) << c.type;
        // Compared as a whole, so a second record or a different path fails too. The messages
        // differ in their wording and in the colon before the path.
        EXPECT_EQ(log, c.message + pathOf(c.metaFile) + "\n") << c.type;
    }
}

TEST_F(CVxAssetPackageTest, TheMetaFileMustNameThisPackage)
{
    // The uuid is compared as a value, not as text, which is why braces and lower case still
    // match. 7 means that no usable uuid was found, 10 that a valid one was found but belongs to
    // another package.
    const struct Case {
        const char* name;
        std::string infoJson;
        int result;
    } cases[] = {
        { "no uuid", "{}", 7 },
        { "empty uuid", R"({"uuid": ""})", 7 },
        { "number", R"({"uuid": 5})", 7 },
        { "no uuid text", R"({"uuid": "5A1B2C3D-0000-4E5F-8A9B"})", 7 },
        { "no JSON", "", 7 },
        { "no object", "[1, 2]", 7 },
        { "braces", "{\"uuid\": \"{" + std::string(kTestPackageId) + "}\"}", 0 },
        { "lower case", "{\"uuid\": \"" + CVxString(kTestPackageId).toLower().toStdString() + "\"}", 0 },
        { "another package", "{\"uuid\": \"" + std::string(kOtherPackageId) + "\"}", 10 },
    };
    for (const Case& c : cases) {
        // Written as a whole document, not through writeInfoJson, so that a case can leave out or
        // spoil the uuid.
        write("info.json", c.infoJson);
        CVxAnimatedStickerAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId));
        std::string log;
        EXPECT_EQ(load(package, &log), c.result) << c.name;
        // One record for a failure; a load that passes complains only of the missing version.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
        // The version complaint of a passing load carries no path, so the path is looked for only
        // after a failure.
        if (c.result) {
            EXPECT_NE(log.find(pathOf("info.json")), std::string::npos) << c.name;
        }
    }
}

TEST_F(CVxAssetPackageTest, CommonKeysAreReadLeniently)
{
    // A bad value here never fails the load. A version that is no whole number within int range
    // reads as 0: 2.5, the string "3", and 99999999999, which needs more than 32 bits. A missing
    // ratio key means 16:9, while an unknown name gives the mask 0, so the two cases stay apart.
    const struct Case {
        const char* members;
        int version;
        int ratios;
    } cases[] = {
        { R"("version": 3, "supportedAspectRatio": "9v16|1v1")", 3, VxAspectRatio9v16 | VxAspectRatio1v1 },
        { R"("version": 2.5, "supportedAspectRatio": "")", 0, VxAspectRatio16v9 },
        { R"("version": "3", "supportedAspectRatio": "cinema")", 0, 0 },
        { R"("version": 99999999999)", 0, VxAspectRatio16v9 },
        { "", 0, VxAspectRatio16v9 },
    };
    for (const Case& c : cases) {
        // The comma is added only after members that have text, since a stray one would break the
        // JSON.
        EXPECT_EQ(loadPlain(std::string(c.members) + (*c.members ? ", " : "") + R"("minSdkVersion": "3.0.0")"), 0)
            << c.members;
        EXPECT_EQ(m_package->version(), c.version) << c.members;
        EXPECT_EQ(m_package->supportedAspectRatios(), c.ratios) << c.members;
        EXPECT_EQ(m_package->minSdkVersion(), CVxString("3.0.0"));
    }
}

TEST_F(CVxAssetPackageTest, NewerSdkVersionsAreRefused)
{
    // The two flags are independent: text that is not three unsigned parts is reported but still
    // accepted. The cases place the running SDK at 3.6.0, as that version passes and 3.6.1 does
    // not.
    const struct Case {
        // The large numbers guard against cut-off parts. 65539 is 65536 + 3, so in 16 bits it
        // would read as 3 and pass; 4294967296 is 2 to the power of 32 and would read as 0 in 32
        // bits. 2.65536.0 passes because its first part is already below 3.
        const char* text;
        bool usable;
        bool malformed;
    } cases[] = {
        { "3.6.0", true, false },
        { "3.5.99", true, false },
        { "0.0.0", true, false },
        { "3..6.0", true, false },
        { "abc.0.0", true, false },
        { "3.6.1", false, false },
        { "3.7.0", false, false },
        { "4.0.0", false, false },
        // A part above 16 bits must not spill into the part before it.
        { "65539.0.0", false, false },
        { "3.65536.0", false, false },
        { "2.65536.0", true, false },
        { "4294967296.0.0", false, false },
        { "99999999999999999999999.0.0", false, false },
        { "3.6", true, true },
        { "4", true, true },
        { "", true, true },
        { "4.0.0.0", true, true },
        { "-1.0.0", true, true },
        { "3.-6.0", true, true },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a check that never assigned it would
        // fail.
        bool usable = !c.usable;
        EXPECT_EQ(debugOutputOf([&] { usable = CVxAssetPackage::checkMinSdkVersion(CVxString(c.text)); }),
            c.malformed ? "Minimal sdk version is missing!\n" : "")
            << c.text;
        EXPECT_EQ(usable, c.usable) << c.text;
    }

    std::string log;
    EXPECT_EQ(loadPlain(R"("minSdkVersion": "3.6.1")", &log), 11);
    // The refused package keeps the version it asked for, so the reason for code 11 can be read
    // from it.
    EXPECT_EQ(m_package->minSdkVersion(), CVxString("3.6.1"));
    EXPECT_NE(log.find(pathOf("info.json")), std::string::npos) << log;
    EXPECT_EQ(loadPlain("", &log), 0);
    EXPECT_EQ(log, "Minimal sdk version is missing!\n");
}

TEST_F(CVxAssetPackageTest, ExpressionValuesAndTranslationsComeWithTheLoad)
{
    // The entry is written for the current UI language, so the lookup below does not depend on the
    // machine's settings.
    const std::string language = VxUiLanguage().toStdString();
    EXPECT_EQ(loadPlain(R"("minSdkVersion": "3.0.0", "translation": [{"targetLanguage": ")" + language
                  + R"(", "originalText": "Hello", "targetText": "Hi"}],
                  "expValue": [{"name": "a", "type": "int", "defValue": 2}, {"name": "", "type": "bool"},
                               {"name": "c", "type": "vector"}])"),
        0);
    // Asserted because the indexes below would run past a shorter list. An entry of unknown type
    // is kept as Unset, not dropped, so positions follow the document.
    ASSERT_EQ(m_package->expValues().size(), 3u);
    EXPECT_EQ(m_package->expValues()[0].intDefault, 2);
    EXPECT_EQ(m_package->expValues()[1].type, SVxAssetExpValue::Bool);
    EXPECT_EQ(m_package->expValues()[2].type, SVxAssetExpValue::Unset);
    EXPECT_EQ(translatedText(m_package->translations(), CVxString("Hello")), CVxString("Hi"));
}

class CVxThemeMetaHeaderTest : public PackageTest {
protected:
    int read(const std::string& xml)
    {
        // A new theme for each read, so a version of 0 after a failure cannot be confused with a
        // leftover from an earlier document.
        m_theme = std::make_unique<CVxThemeAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return m_theme->readThemeMetaHeader(CVxByteArray(xml.data(), int(xml.size())));
    }

    std::unique_ptr<CVxThemeAssetPackage> m_theme;
};

TEST_F(CVxThemeMetaHeaderTest, ReadsTheThemeElementAndItsFirstTranslation)
{
    const std::string language = VxUiLanguage().toStdString();
    // All entries share one original text and differ only in the target, so the text found tells
    // which translation element was read.
    const auto entry = [&](const char* target) {
        return "<entry targetLanguage='" + language + "' originalText='Hello' targetText='" + target + "'/>";
    };
    EXPECT_EQ(read("<?xml version='1.0'?><theme uuid='{" + std::string(kTestPackageId)
                  + "}' version='4' minSdkVersion='3.1.0' supportedAspectRatio='9v16|1v1'>"
                    "<title file='t.mp4'><translation>"
                  + entry("Nested") + "</translation></title><translation>" + entry("First")
                  + "</translation><translation>" + entry("Second") + "</translation></theme>"),
        0);
    EXPECT_EQ(m_theme->version(), 4);
    EXPECT_EQ(m_theme->minSdkVersion(), CVxString("3.1.0"));
    EXPECT_EQ(m_theme->supportedAspectRatios(), VxAspectRatio9v16 | VxAspectRatio1v1);
    // "Nested" comes first in the document but sits inside title, so it must not count; "Second"
    // must not replace what the first direct child gave.
    EXPECT_EQ(translatedText(m_theme->translations(), CVxString("Hello")), CVxString("First"));
}

TEST_F(CVxThemeMetaHeaderTest, RefusesThemesOfOthersAndOfNewerSdks)
{
    const struct Case {
        const char* name;
        std::string xml;
        int result;
    } cases[] = {
        { "empty", "", 7 },
        { "no theme", "<other uuid='" + std::string(kTestPackageId) + "'/>", 7 },
        { "a theme inside another element", "<other><theme uuid='" + std::string(kTestPackageId) + "'/></other>", 7 },
        { "no uuid", "<theme version='3'/>", 7 },
        { "malformed uuid", "<theme uuid='theme-1' version='3'/>", 7 },
        { "another package", "<theme uuid='" + std::string(kOtherPackageId) + "' version='3'/>", 10 },
        { "newer sdk", "<theme uuid='" + std::string(kTestPackageId) + "' version='3' minSdkVersion='3.7.0'/>", 11 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.xml), c.result) << c.name;
        // Several of these documents say version 3, yet a refused header leaves the version at 0.
        EXPECT_EQ(m_theme->version(), 0) << c.name;
    }
    // m_theme is still the package of the last case, so "newer sdk" has to stay last in the table.
    // Its minimal version is stored even though its version is not.
    EXPECT_EQ(m_theme->minSdkVersion(), CVxString("3.7.0"));
}

TEST_F(CVxThemeMetaHeaderTest, LoadReadsThemeXmlAndNamesItOnFailure)
{
    // The same object is loaded twice: a load refused with 10 must not keep a later one from
    // passing once the file is right.
    CVxThemeAssetPackage theme(1, testPackageUuid(), CVxString(kTestPackageId));
    write("theme.xml", "<theme uuid='" + std::string(kOtherPackageId) + "'/>");
    std::string log;
    EXPECT_EQ(load(theme, &log), 10);
    EXPECT_NE(log.find(pathOf("theme.xml")), std::string::npos) << log;
    // 3.6.0 is the highest minimal version that still passes.
    write("theme.xml", "<theme uuid='" + std::string(kTestPackageId) + "' minSdkVersion='3.6.0' version='2'/>");
    EXPECT_EQ(load(theme), 0);
    EXPECT_EQ(theme.version(), 2);
}

} // namespace
