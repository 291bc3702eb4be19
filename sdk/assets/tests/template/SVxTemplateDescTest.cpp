/*
 * Parses small template documents and checks the record they leave behind: timeline settings,
 * footages, the file chosen for a ratio and the completed footage paths. Most tests write a file
 * through the fixture, parse it into a new record and compare fields, including those the document
 * leaves out. The ratio test keeps one record through several loads, since what survives a failed
 * change matters there. The path test fills the record by hand, without any XML, and looks at the
 * list and the log that come out.
 */
#include "SVxTemplateDesc.h"

#include "AssetPackageTesting.h"
#include "NumericLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SVxTemplateDescTest : public PackageTest {
protected:
    // A template.xml whose "template" element has the attributes and children given.
    void writeTemplate(const std::string& attributes, const std::string& children, const char* name = "template.xml")
    {
        write(name, "<?xml version='1.0' encoding='UTF-8'?>\n<template " + attributes + ">" + children + "</template>");
    }
    // Starts from a new record, so a field the document does not mention shows its default and not
    // a value from an earlier parse.
    SVxTemplateDesc parsed(const char* name = "template.xml")
    {
        SVxTemplateDesc desc;
        EXPECT_TRUE(desc.parseTemplateFile(CVxString(pathOf(name).c_str())));
        return desc;
    }
};

TEST_F(SVxTemplateDescTest, TheTimelineSettingsReadTheSameUnderEveryNumericLocale)
{
    // The second watermark lies inside an unknown element. Its inner.png must not replace
    // logo.png, so unknown elements have to be skipped together with their children.
    writeTemplate("type='project'",
        "<timeline width='1280' height='720' fps='24000/1001' sampleRate='48000' creationFlags='3' enableZOrder='YES'>"
        "<watermark sceneWidth='1280' sceneHeight='720' imageName='logo.png' imgWidth='64' imgHeight='32' tx='-12.5'"
        " ty='0.25' opacity='0.75'/><unknown><watermark imageName='inner.png'/></unknown></timeline>");
    for (const ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        // German writes a decimal comma. A conversion that follows the locale would stop at the
        // point and read "-12.5" as -12.
        UseNumericLocale(locale);
        const SVxTemplateDesc desc = parsed();
        EXPECT_EQ(desc.templateType, SVxTemplateDesc::TypeProject) << NumericLocaleName(locale);
        EXPECT_EQ(desc.width, 1280);
        EXPECT_EQ(desc.height, 720);
        EXPECT_EQ(desc.fpsNumerator, 24000);
        EXPECT_EQ(desc.fpsDenominator, 1001);
        EXPECT_EQ(desc.sampleRate, 48000);
        EXPECT_EQ(desc.creationFlags, 3);
        EXPECT_TRUE(desc.enableZOrder);
        EXPECT_EQ(desc.watermark.imageName, CVxString("logo.png"));
        EXPECT_EQ(desc.watermark.imageWidth, 64);
        EXPECT_EQ(desc.watermark.imageHeight, 32);
        // This value and the two below are exact in binary, so they can be compared without a
        // tolerance.
        EXPECT_EQ(desc.watermark.tx, -12.5f) << NumericLocaleName(locale);
        EXPECT_EQ(desc.watermark.ty, 0.25f);
        EXPECT_EQ(desc.watermark.opacity, 0.75f);
    }
    // Puts the C locale back so that later tests do not run under the German one.
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(SVxTemplateDescTest, OptionalTimelineAttributesKeepTheirDefaults)
{
    // A rate without a denominator, "25", leaves 30/1, and "60/2" is stored as written, not
    // reduced to 30/1. For the z-order flag, "1" and "TRUE" count as true while "on" does not.
    const struct {
        const char* timeline;
        int fpsNumerator;
        int fpsDenominator;
        bool enableZOrder;
        int type;
    } cases[] = {
        { "<timeline fps='25' enableZOrder='on'/>", 30, 1, false, SVxTemplateDesc::TypeNormal },
        { "<timeline fps='30/1/2' enableZOrder='1'/>", 30, 1, true, SVxTemplateDesc::TypeNormal },
        { "<timeline fps='60/2' enableZOrder='TRUE'/>", 60, 2, true, SVxTemplateDesc::TypeNormal },
        { "<timeline><watermark imageName='w.png'/></timeline>", 30, 1, false, SVxTemplateDesc::TypeNormal },
    };
    for (const auto& c : cases) {
        writeTemplate("type='normal'", c.timeline);
        const SVxTemplateDesc desc = parsed();
        // None of the cases gives a width, so it stays 0.
        EXPECT_EQ(desc.width, 0) << c.timeline;
        EXPECT_EQ(desc.fpsNumerator, c.fpsNumerator) << c.timeline;
        EXPECT_EQ(desc.fpsDenominator, c.fpsDenominator) << c.timeline;
        EXPECT_EQ(desc.sampleRate, 44100);
        EXPECT_EQ(desc.enableZOrder, c.enableZOrder) << c.timeline;
        EXPECT_EQ(desc.templateType, c.type);
        EXPECT_EQ(desc.watermark.opacity, 1.0f);
    }
}

TEST_F(SVxTemplateDescTest, FootagesKeepTheFirstOfAnIdAndReadEveryAttribute)
{
    writeTemplate("type='theme'",
        "<footages><footage id='a' name='clip.mp4' realFileName='Clip Real.mp4' canReplace='false' type='audio'"
        " tags='x,,y'/><footage id='a' name='other.mp4'/><other id='c'/><footage id='b' type='videoImage'/>"
        "<footage id='c' type='freezeFrame'/><footage id='d' type='unknown'/></footages>");
    const SVxTemplateDesc desc = parsed();
    EXPECT_EQ(desc.templateType, SVxTemplateDesc::TypeTheme);
    // Six elements give four entries: the second "a" is dropped and the element named "other" is
    // not a footage, even though it has an id.
    ASSERT_EQ(desc.footageMap.size(), 4u);
    const SVxTemplateFootageDesc& a = desc.footageMap.at(CVxString("a"));
    // The path and the name both come from the "name" attribute; "realFileName" is stored
    // separately.
    EXPECT_EQ(a.path, CVxString("clip.mp4"));
    EXPECT_EQ(a.name, CVxString("clip.mp4"));
    EXPECT_EQ(a.realFileName, CVxString("Clip Real.mp4"));
    EXPECT_FALSE(a.canReplace);
    EXPECT_EQ(a.type, VxTemplateFootageAudio);
    // The empty part between the two commas is kept as an empty tag.
    EXPECT_EQ(a.tags, (std::vector<CVxString> { CVxString("x"), CVxString(""), CVxString("y") }));
    EXPECT_TRUE(desc.footageMap.at(CVxString("b")).canReplace);
    EXPECT_EQ(desc.footageMap.at(CVxString("b")).type, VxTemplateFootageVideoImage);
    EXPECT_EQ(desc.footageMap.at(CVxString("c")).type, VxTemplateFootageFreezeFrame);
    // An unknown type name reads as video or image, the same value that "videoImage" gives.
    EXPECT_EQ(desc.footageMap.at(CVxString("d")).type, VxTemplateFootageVideoImage);
}

TEST_F(SVxTemplateDescTest, MalformedOrForeignDocumentsReadAsFarAsTheyGo)
{
    write("foreign.xml", "<project><timeline width='10'/><footages><footage id='a'/></footages></project>");
    // A root other than "template" is still a successful parse; its contents are simply not read.
    const SVxTemplateDesc foreign = parsed("foreign.xml");
    EXPECT_EQ(foreign.width, 0);
    EXPECT_TRUE(foreign.footageMap.empty());
    // pathOf("") is the folder with a slash at its end. The folder is recorded even though the
    // root element is foreign.
    EXPECT_EQ(foreign.templateFolder, CVxString((pathOf("") ).c_str()));

    write("cut.xml", "<template><footages><footage id='a'/><footage id='b'");
    // The text ends inside the second footage's tag. The first one is kept and the parse still
    // reports success.
    EXPECT_EQ(parsed("cut.xml").footageMap.size(), 1u);
}

TEST_F(SVxTemplateDescTest, AFileThatCannotBeOpenedLeavesTheRecordAndItsRatio)
{
    writeTemplate("", "<timeline width='640' height='360'/><footages><footage id='a'/></footages>");
    writeTemplate("", "<timeline width='360' height='640'/>", "template9v16.xml");
    SVxTemplateDesc desc;
    // 0x1 reads template.xml, 0x2 would read template1v1.xml and 0x4 reads template9v16.xml.
    ASSERT_TRUE(desc.loadTemplateForAspectRatio(folder(), 0x1));
    EXPECT_EQ(desc.aspectRatio, 0x1);

    std::string log;
    // Starts as true so that the false below can only come from the call.
    bool changed = true;
    log = debugOutputOf([&] { changed = desc.changeAspectRatio(0x2); });
    EXPECT_FALSE(changed);
    EXPECT_NE(log.find("Failed to open file: " + pathOf("template1v1.xml")), std::string::npos) << log;
    // The failed change keeps the old ratio together with the old contents, so the two still
    // belong to each other.
    EXPECT_EQ(desc.aspectRatio, 0x1);
    EXPECT_EQ(desc.width, 640);
    EXPECT_EQ(desc.footageMap.size(), 1u);

    ASSERT_TRUE(desc.changeAspectRatio(0x4));
    EXPECT_EQ(desc.aspectRatio, 0x4);
    EXPECT_EQ(desc.width, 360);
    // A successful change replaces the whole record: the 9v16 file lists no footage, so the one
    // from template.xml is gone.
    EXPECT_TRUE(desc.footageMap.empty());
    // The same ratio again reads nothing: the file may be gone.
    std::remove(pathOf("template9v16.xml").c_str());
    EXPECT_TRUE(desc.changeAspectRatio(0x4));
    // Several bits name no file of their own.
    ASSERT_TRUE(desc.loadTemplateForAspectRatio(folder(), 0x6));
    // The width was 360 before this load, so 640 shows that template.xml was read again for 0x6.
    EXPECT_EQ(desc.width, 640);

    // A record that was never loaded has no folder in which to look for another ratio's file.
    SVxTemplateDesc unread;
    log = debugOutputOf([&] { changed = unread.changeAspectRatio(0x1); });
    EXPECT_FALSE(changed);
    EXPECT_NE(log.find("template path is empty"), std::string::npos) << log;
}

TEST_F(SVxTemplateDescTest, ResourceFoldersGainOneTrailingSlash)
{
    SVxTemplateDesc desc;
    const struct {
        const char* given;
        const char* stored;
    } cases[] = { { "/a/res", "/a/res/" }, { "/a/res/", "/a/res/" }, { "", "" } };
    // An empty folder stays empty, because a slash added to it would name the root of the file
    // system.
    for (const auto& c : cases) {
        desc.setResourceDir(CVxString(c.given));
        EXPECT_EQ(desc.resourceDir, CVxString(c.stored)) << c.given;
    }
}

TEST_F(SVxTemplateDescTest, FootagePathsStayInsideTheirFolderAndFindWindowsSpellings)
{
    makeFolder("Media");
    write("Media/Clip One.MP4", "video");
    SVxTemplateDesc desc;
    desc.templateFolder = CVxString((folder().toStdString() + "/").c_str());
    // A backslash counts as a separator, so "Media\..\..\outside.mp4" enters Media, leaves it and
    // climbs one level above the folder. It is left out although it begins inside.
    const struct {
        const char* id;
        const char* name;
        const char* completed; // relative to the folder; null when the footage is left out
        bool logged;
    } cases[] = {
        { "exact", "Media/Clip One.MP4", "Media/Clip One.MP4", false },
        { "windows", "media\\clip one.mp4", "Media/Clip One.MP4", true },
        { "missing", "gone.mp4", "gone.mp4", false },
        { "parent", "../outside.mp4", nullptr, true },
        { "nestedParent", "Media\\..\\..\\outside.mp4", nullptr, true },
        { "absolute", "/etc/passwd", nullptr, true },
        { "web", "https://example.com/a.mp4", "", false },
    };
    for (const auto& c : cases) {
        SVxTemplateFootageDesc footage;
        footage.id = CVxString(c.id);
        footage.path = CVxString(c.name);
        // The map holds the records and footageIds gives the order of the list, so both are filled
        // here, as no parse does it.
        desc.footageMap.emplace(footage.id, footage);
        desc.footageIds.push_back(footage.id);
    }
    // An id without a record adds nothing to the list.
    desc.footageIds.push_back(CVxString("unknown id"));
    // The three blank entries must disappear: getFootages replaces the list's contents. Four
    // footages remain: exact, windows, missing and web.
    std::vector<SVxTemplateFootageDesc> list(3);
    const std::string log = debugOutputOf([&] { desc.getFootages(list); });
    std::size_t next = 0;
    for (const auto& c : cases) {
        if (!c.completed)
            continue;
        ASSERT_LT(next, list.size()) << c.id;
        EXPECT_EQ(list[next].id, CVxString(c.id));
        // An empty "completed" means that the path comes back as given, which is how a web address
        // is treated.
        const std::string expected = *c.completed ? pathOf(c.completed) : std::string(c.name);
        EXPECT_EQ(list[next].path.toStdString(), expected) << c.id;
        ++next;
        if (c.logged)
            EXPECT_NE(log.find(c.name), std::string::npos) << c.id << log;
    }
    EXPECT_EQ(list.size(), next);
    for (const auto& c : cases) {
        if (!c.completed)
            EXPECT_NE(log.find(c.name), std::string::npos) << c.id << log;
    }

    desc.setResourceDir(CVxString("/a/res"));
    desc.footageIds = { CVxString("missing") };
    desc.getFootages(list);
    ASSERT_EQ(list.size(), 1u);
    // Once a resource folder is set, it takes the place of the template's folder in the completed
    // path.
    EXPECT_EQ(list[0].path, CVxString("/a/res/gone.mp4"));
    EXPECT_TRUE(desc.hasFootageId(CVxString("missing")));
    // Ids are compared with their case, unlike the file names above.
    EXPECT_FALSE(desc.hasFootageId(CVxString("Missing")));
}

} // namespace
