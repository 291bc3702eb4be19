/*
 * Checks that a clip's positioner survives being written as XML. A template is parsed and built
 * into a timeline, the positioner of its first clip is written to a byte buffer, and that text is
 * placed inside a second template, which is parsed in turn. The tests then compare the record from
 * the second parse with the one from the first. The XML text is handed out as well, to show in
 * failure messages and to check for empty output.
 */
#include "TemplateTimelineTesting.h"

#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamWriter.h"
#include "VxWriteTemplatePositioner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Positioners built from a template, written back and read again.
class WritePositionerTest : public TemplateTimelineTest {
protected:
    // The positioner record read back from the clip built with the clip children given.
    SVxTemplatePositionerDesc roundTrip(const std::string& clipChildren, SVxTemplateDesc& original, std::string* xml)
    {
        // The video element is left open here so that both templates share the same clip and
        // differ only in the children put inside it.
        const std::string clip = "<videoTracks><videoTrack><videos><video source='f1' inPoint='0' outPoint='4000000'"
                                 " trimOut='4000000'>";
        writeTemplate("tpl", "", clip + clipChildren + "</video></videos></videoTrack></videoTracks>",
            "<footage id='f1' name='clip.mp4'/>", { "clip.mp4", "still.png" });
        original = parsed("tpl");
        timeline = build(original);
        if (!timeline)
            return {};
        auto* built = dynamic_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
        CVxByteArray bytes;
        {
            // The inner scope destroys the writer before bytes is copied, so nothing can still be
            // added to the buffer after the copy.
            CVxXmlStreamWriter writer(&bytes);
            VxWriteTemplatePositioner(writer, *built);
        }
        *xml = std::string(bytes.constData(), std::size_t(bytes.size()));
        writeTemplate("out", "", clip + *xml + "</video></videos></videoTrack></videoTracks>",
            "<footage id='f1' name='clip.mp4'/>");
        return parsed("out").videoTracks.at(0).clips.at(0).positioner;
    }

    // Kept in the fixture because roundTrip works on a raw clip pointer taken from the timeline.
    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(WritePositionerTest, PlacementBackgroundAndPackagesReadBackAsBuilt)
{
    // Values within a case differ, such as 0.25, 0.5, 1 and 2 for the four package effect
    // attributes, so two attributes swapped by the writer would show in the comparison.
    const struct {
        const char* name;
        const char* positioner;
    } cases[] = {
        { "basic with colour", "<positioner scaleX='2' ty='-5' rotation='15' opacity='0.5' anchorX='3'"
                               " bgColor='1,0,0,1' pan='0.25' scan='0.5'/>" },
        { "blur", "<positioner bgMode='blur' bgBlurRadius='12'/>" },
        { "image", "<positioner bgMode='image' bgImageName='still.png' bgImagePan='0.75'/>" },
        { "advanced", "<positioner defType='advanced' packageId='P' postPackage2Id='Q' packageEffectIn='0.25'"
                      " packageEffectOut='0.5' package2EffectIn='1' package2EffectOut='2'/>" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        SVxTemplateDesc original;
        std::string xml;
        const SVxTemplatePositionerDesc back = roundTrip(item.positioner, original, &xml);
        SCOPED_TRACE(xml);
        // What the fields read back to equals what was built, but for the parameter list, which
        // the writer fills from the effect's own changes.
        SVxTemplatePositionerDesc expected = original.videoTracks.at(0).clips.at(0).positioner;
        expected.params = back.params;
        EXPECT_EQ(back, expected);
    }
}

TEST_F(WritePositionerTest, ADisabledPropertyEffectWritesNothing)
{
    SVxTemplateDesc original;
    std::string xml;
    // With no children the clip has no positioner element, and since nothing is written, the
    // second template holds the same bare clip.
    const SVxTemplatePositionerDesc back = roundTrip("", original, &xml);
    EXPECT_EQ(xml, "");
    EXPECT_FALSE(back.present);
}

} // namespace
