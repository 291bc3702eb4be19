/*
 * Writes the effects of a built timeline back as template text and checks that the reader finds
 * the same effects in it. The source template is parsed and built, the effect writers turn the
 * clip, track and timeline into XML fragments, and timelineOf wraps those fragments into a second
 * template in the folder out. The effect descriptions of both templates are then compared field by
 * field. Graph compositors also leave description files in out, and a second test checks that
 * repeated writings into one folder keep their files apart.
 */
#include "TemplateTimelineTesting.h"

#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamWriter.h"
#include "VxWriteTemplateEffects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Effects built from a template, written back and read again as a template.
class WriteEffectsTest : public TemplateTimelineTest {
protected:
    // Source and result templates share this wrapping of one track with one clip, so differences
    // between them come from the fragments alone.
    static std::string timelineOf(const std::string& clipChildren, const std::string& trackChildren,
        const std::string& timelineChildren)
    {
        return "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='4000000' trimOut='4000000'>"
            + clipChildren + "</video></videos>" + trackChildren + "</videoTrack></videoTracks>" + timelineChildren;
    }
    // The writer's scope closes before bytes is read, so anything it puts out on destruction is
    // included, and bytes outlives the pointer the writer was given. The copy goes by size, so a
    // writer that wrote nothing gives an empty string.
    template <typename Write> static std::string written(Write write)
    {
        CVxByteArray bytes;
        {
            CVxXmlStreamWriter writer(&bytes);
            write(writer);
        }
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }
    // The checks are non-fatal, so one run lists all differing fields under the name of the place.
    // Parameters and replaceId are left to the caller, since replaceId comes back for timeline
    // effects only.
    static void expectSameFx(const SVxTemplateFxDesc& written, const SVxTemplateFxDesc& original, const char* place)
    {
        SCOPED_TRACE(place);
        EXPECT_EQ(written.inPoint, original.inPoint);
        EXPECT_EQ(written.duration, original.duration);
        EXPECT_EQ(written.defType, original.defType);
        EXPECT_EQ(written.defName, original.defName);
        EXPECT_EQ(written.intensity, original.intensity);
        EXPECT_EQ(written.isRegional, original.isRegional);
        EXPECT_EQ(written.isIgnoreBackground, original.isIgnoreBackground);
        EXPECT_EQ(written.isInverseRegion, original.isInverseRegion);
        EXPECT_EQ(written.regionalFeatherWidth, original.regionalFeatherWidth);
        EXPECT_EQ(written.regionCoordinateSystemType, original.regionCoordinateSystemType);
        EXPECT_EQ(written.zValue, original.zValue);
        EXPECT_EQ(written.isRaw, original.isRaw);
        EXPECT_EQ(written.fxGroup, original.fxGroup);
        EXPECT_EQ(written.maskType, original.maskType);
        EXPECT_EQ(written.displayName, original.displayName);
    }
};

TEST_F(WriteEffectsTest, EveryEffectListReadsBackAsItWasBuilt)
{
    // Begins with a space so that it can follow a quoted attribute directly. zValue stays out of
    // it, because the clip and timeline effects give their own and an XML element may not repeat
    // an attribute.
    const char kFx[] = " intensity='0.5' isRegional='true' isInverseRegion='true' regionalFeatherWidth='2.5'"
                       " regionCoordinateSystemType='timeline' replaceId='r' displayName='Shown'";
    writeTemplate("tpl", "",
        timelineOf(std::string("<videoFxs><videoFx defName='Box Blur' zValue='3'") + kFx
                + "><fxParams><fxParam type='float' key='Radius' value='6'/></fxParams></videoFx></videoFxs>"
                  "<rawVideoFxs><videoFx defName='Mask Generator' ZVTemplate-MaskType='circle'/></rawVideoFxs>",
            std::string("<trackVideoFxs><trackVideoFx defName='Gaussian Blur' inPoint='1000000' duration='2000000'")
                + kFx + "/></trackVideoFxs>",
            std::string("<timelineVideoFxs><timelineVideoFx defName='Fast Blur' inPoint='0' duration='3000000'"
                        " fxGroup='g' zValue='2'")
                + kFx
                + "/></timelineVideoFxs><timelineGraphCompositors><graphCompositor inPoint='0' duration='2000000'"
                  " displayName='Graph' descXmlName='graphCompositor/in.xml'/></timelineGraphCompositors>"),
        "<footage id='f1' name='clip.mp4'/>", { "clip.mp4" });
    // The name holds a two-byte UTF-8 character, so a description that lost its encoding on the
    // way would no longer match at the end.
    makeDescription("tpl/graphCompositor/in.xml", "<graph name='\xC3\xA9'/>");
    SVxTemplateDesc original = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(original);
    ASSERT_NE(timeline.get(), nullptr);
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    auto* clip = dynamic_cast<CVxProjVideoClip*>(track->getClipByIndex(0));
    ASSERT_NE(clip, nullptr);

    const std::string out = home.bytesOf("out");
    const std::string clipFxs = written([&](CVxXmlStreamWriter& writer) { VxWriteTemplateClipVideoFxs(writer, *clip); });
    const std::string trackFxs
        = written([&](CVxXmlStreamWriter& writer) { VxWriteTemplateTrackVideoFxs(writer, *track); });
    // Both lists go into one fragment. The compositor writer also puts its description files below
    // out, so that folder has to be the one the second template is written to.
    const std::string timelineFxs = written([&](CVxXmlStreamWriter& writer) {
        VxWriteTemplateGraphCompositors(writer, *timeline, CVxString::fromUtf8(out.c_str()));
        VxWriteTemplateTimelineVideoFxs(writer, *timeline);
    });
    // No media are copied, since out is only parsed and not built.
    writeTemplate("out", "", timelineOf(clipFxs, trackFxs, timelineFxs), "<footage id='f1' name='clip.mp4'/>");
    const SVxTemplateDesc back = parsed("out");

    const auto& clipBack = back.videoTracks.at(0).clips.at(0).videoFxs;
    const auto& clipOriginal = original.videoTracks.at(0).clips.at(0).videoFxs;
    // The effects of videoFxs and rawVideoFxs end up in one list with the raw one second, and the
    // comparison of isRaw tells them apart.
    ASSERT_EQ(clipBack.size(), 2u) << clipFxs;
    expectSameFx(clipBack[0], clipOriginal[0], "clip");
    expectSameFx(clipBack[1], clipOriginal[1], "raw");
    ASSERT_EQ(back.videoTracks[0].trackVideoFxs.size(), 1u) << trackFxs;
    expectSameFx(back.videoTracks[0].trackVideoFxs[0], original.videoTracks[0].trackVideoFxs[0], "track");
    ASSERT_EQ(back.timelineVideoFxs.size(), 1u) << timelineFxs;
    expectSameFx(back.timelineVideoFxs[0], original.timelineVideoFxs[0], "timeline");
    // The replace id travels on the model object's attachment, which the builder sets on timeline
    // effects only.
    EXPECT_EQ(back.timelineVideoFxs[0].replaceId, CVxString("r"));
    // Parameters come back through the instance.
    bool radiusFound = false;
    // The list may hold other parameters too, so Radius is looked up by key, and the flag makes
    // the test fail if the loop does not meet it.
    for (const SVxTemplateFxParamDesc& param : clipBack[0].params) {
        if (param.key == CVxString("Radius")) {
            radiusFound = true;
            EXPECT_EQ(param.floatValue, 6.0);
        }
    }
    EXPECT_TRUE(radiusFound) << clipFxs;

    ASSERT_EQ(back.graphCompositors.size(), 1u) << timelineFxs;
    const SVxTemplateCompositorDesc& compositor = back.graphCompositors[0];
    EXPECT_EQ(compositor.duration, 2000000);
    EXPECT_EQ(compositor.displayName, CVxString("Graph"));
    EXPECT_EQ(compositor.description, original.graphCompositors[0].description);
    EXPECT_EQ(compositor.description, CVxString::fromUtf8("<graph name='\xC3\xA9'/>"));
}

TEST_F(WriteEffectsTest, CompositorSideFilesAreNumberedAcrossWritings)
{
    // Both compositors name the same source file, and the writer runs twice into one folder. A
    // name used again would overwrite an earlier file, so the numbering has to go on from the
    // first call to the second.
    writeTemplate("tpl", "",
        timelineOf("", "",
            "<timelineGraphCompositors><graphCompositor duration='1000000' descXmlName='graphCompositor/in.xml'/>"
            "<graphCompositor inPoint='1000000' duration='1000000' descXmlName='graphCompositor/in.xml'/>"
            "</timelineGraphCompositors>"),
        "<footage id='f1' name='clip.mp4'/>", { "clip.mp4" });
    makeDescription("tpl/graphCompositor/in.xml", "<graph/>");
    SVxTemplateDesc original = parsed("tpl");
    const CVxRefPtr<CVxProjTimeline> timeline = build(original);
    ASSERT_NE(timeline.get(), nullptr);
    const CVxString out = CVxString::fromUtf8(home.bytesOf("out").c_str());
    const std::string first = written([&](CVxXmlStreamWriter& writer) { VxWriteTemplateGraphCompositors(writer, *timeline, out); });
    const std::string second = written([&](CVxXmlStreamWriter& writer) { VxWriteTemplateGraphCompositors(writer, *timeline, out); });
    // Four different names, each file holding its description.
    std::vector<std::string> names;
    for (const std::string* text : { &first, &second }) {
        std::size_t at = 0;
        while ((at = text->find("descXmlName=\"", at)) != std::string::npos) {
            // The search text is 13 characters long, so this step puts at on the first character
            // of the value, and the substring runs up to the closing quote. The next search goes
            // on from there.
            at += 13;
            names.push_back(text->substr(at, text->find('"', at) - at));
        }
    }
    ASSERT_EQ(names.size(), 4u) << first << second;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]);
        // The names are relative to out. A file that cannot be opened leaves contents empty, which
        // fails the comparison below.
        std::ifstream file(home.bytesOf("out/" + names[i]), std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        EXPECT_EQ(contents.str(), "<graph/>") << names[i];
    }
}

} // namespace
