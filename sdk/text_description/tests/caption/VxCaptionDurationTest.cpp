/*
 * Checks changeCaptionDescriptionDuration by comparing whole output strings, so attribute order,
 * dropped comments and the final line break are all pinned down. The text track sets the old end
 * of the caption; the difference to the new duration is then applied to tracks and groups by their
 * timeAmendmentMode. Requests that change nothing, are refused or meet broken XML must give back
 * the input text exactly.
 */
#include "VxCaptionDuration.h"

#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VxCaptionDurationTest : public LoggerTest {
protected:
    // Goes through UTF-8 in and a standard string out, so that expected texts can be plain
    // literals.
    static std::string change(const std::string& description, int duration)
    {
        return changeCaptionDescriptionDuration(CVxString::fromUtf8(description.c_str()), duration).toStdString();
    }
};

// What the writer opens every rewritten description with.
const std::string kDeclaration = "<?xml version=\"1.0\"?>";

// A caption of 3000 ms with companions in every mode.
const std::string kCaption
    = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><!-- note -->"
      "<textTrack source=\"Hi\" clipStart=\"0\" clipDuration=\"3000\"/>"
      "<track timeAmendmentMode=\"changeDuration\" clipStart=\"0\" clipDuration=\"500\" source=\"a.png\"/>"
      "<track timeAmendmentMode=\"translation\" clipStart=\"2500\" clipDuration=\"500\"/>"
      "<track clipStart=\"100\" clipDuration=\"700\"/>"
      "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"3000\">"
      "<track timeAmendmentMode=\"noChange\" clipStart=\"0\" clipDuration=\"10\"/></trackGroup>"
      "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"500\"/>"
      "<trackGroup timeAmendmentMode=\"translation\" duration=\"500\">text</trackGroup>"
      "</storyboard>";

TEST_F(VxCaptionDurationTest, EveryTrackFollowsItsAmendmentMode)
{
    // The caption ends at 3000, so 5000 is a change of +2000: the changeDuration track goes from
    // 500 to 2500, the translation track's start from 2500 to 4500, the groups from 3000 to 5000
    // and from 500 to 2500. For 1000 the change is -2000: the track reaches -1500, while the small
    // group stops at 1. Tracks with noChange or no mode stay, and so does the translation group's
    // duration. A changed attribute is written last in its tag, which is why source comes before
    // clipDuration; the XML comment is dropped.
    const struct {
        int duration;
        std::string expected;
    } cases[] = {
        { 5000,
            kDeclaration
                + "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"
                  "<textTrack source=\"Hi\" clipStart=\"0\" clipDuration=\"5000\"/>"
                  "<track timeAmendmentMode=\"changeDuration\" clipStart=\"0\" source=\"a.png\" clipDuration=\"2500\"/>"
                  "<track timeAmendmentMode=\"translation\" clipDuration=\"500\" clipStart=\"4500\"/>"
                  "<track clipStart=\"100\" clipDuration=\"700\"/>"
                  "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"5000\">"
                  "<track timeAmendmentMode=\"noChange\" clipStart=\"0\" clipDuration=\"10\"/></trackGroup>"
                  "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"2500\"/>"
                  "<trackGroup timeAmendmentMode=\"translation\" duration=\"500\">text</trackGroup>"
                  "</storyboard>\n" },
        // Shrinking: a track's duration has no lower bound, a group's stays at least 1.
        { 1000,
            kDeclaration
                + "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"
                  "<textTrack source=\"Hi\" clipStart=\"0\" clipDuration=\"1000\"/>"
                  "<track timeAmendmentMode=\"changeDuration\" clipStart=\"0\" source=\"a.png\" "
                  "clipDuration=\"-1500\"/>"
                  "<track timeAmendmentMode=\"translation\" clipDuration=\"500\" clipStart=\"500\"/>"
                  "<track clipStart=\"100\" clipDuration=\"700\"/>"
                  "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"1000\">"
                  "<track timeAmendmentMode=\"noChange\" clipStart=\"0\" clipDuration=\"10\"/></trackGroup>"
                  "<trackGroup timeAmendmentMode=\"changeDuration\" duration=\"1\"/>"
                  "<trackGroup timeAmendmentMode=\"translation\" duration=\"500\">text</trackGroup>"
                  "</storyboard>\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(change(kCaption, c.duration), c.expected) << c.duration;
}

TEST_F(VxCaptionDurationTest, TheChangeCountsFromTheTextTracksClip)
{
    // No clipDuration counts as 1, a negative clipStart as 0; a second text track gets the same end.
    const std::string description
        = "<storyboard><textTrack clipStart=\"-5\"/><track timeAmendmentMode="
          "\"changeDuration\"/><textTrack clipStart=\"900\" clipDuration=\"1\"/></storyboard>";
    // The first text track ends at 0 + 1 = 1, so 101 is a change of 100, and the track without a
    // clipDuration goes from 0 to 100. The written clipStart stays -5, although it counts as 0.
    // The second text track gets a clipDuration of 101 whatever its own start.
    EXPECT_EQ(change(description, 101),
        kDeclaration
            + "<storyboard><textTrack clipStart=\"-5\" clipDuration=\"101\"/>"
              "<track timeAmendmentMode=\"changeDuration\" clipDuration=\"100\"/>"
              "<textTrack clipStart=\"900\" clipDuration=\"101\"/></storyboard>\n");
    // The clip start moves the end: 1000 + 2000 is already 3000.
    const std::string late = "<storyboard><textTrack clipStart=\"1000\" clipDuration=\"2000\"/></storyboard>";
    // No change means no rewriting: the text comes back without the XML declaration that a
    // rewritten one starts with.
    EXPECT_EQ(change(late, 3000), late);
}

TEST_F(VxCaptionDurationTest, RefusedDurationsAndBrokenDescriptionsComeBackUnchanged)
{
    // The first case asks for the duration the caption already has. In the fourth the clip starts
    // at 4000, so a duration of 4000 would leave nothing of it. The last description is joined
    // from two literals because a hexadecimal escape takes in every hex digit that follows:
    // written as one, the letter b would become part of the escape.
    const struct {
        std::string description;
        int duration;
        const char* message; // null: nothing logged
    } cases[] = {
        { kCaption, 3000, nullptr },
        { kCaption, 0, "Invalid duration!" },
        { kCaption, -5, "Invalid duration!" },
        { "<storyboard><textTrack clipStart=\"4000\" clipDuration=\"10\"/></storyboard>", 4000,
            "Duration is too small!" },
        // Broken part way through: what was written so far is never handed back.
        { "<storyboard><textTrack clipDuration=\"10\"/><track timeAmendmentMode=\"changeDuration\" "
          "clipDuration=\"5\"></storyboard>",
            50, nullptr },
        { "<storyboard><textTrack clipDuration=\"10\"/>", 50, nullptr },
        { "<textTrack", 50, nullptr },
        // The reader lets a control character through in a name that the writer drops: the name
        // would come out as one the tag already holds.
        { std::string("<storyboard><textTrack clipDuration=\"10\" ab=\"1\" a\x0f") + "b=\"2\"/></storyboard>", 50,
            nullptr },
    };
    for (const auto& c : cases) {
        std::string result;
        const std::string output = debugOutputOf([&] { result = change(c.description, c.duration); });
        // Equality with the input also shows that kCaption's comment is still there and that no
        // declaration was added.
        EXPECT_EQ(result, c.description) << c.duration;
        if (c.message)
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        else
            EXPECT_EQ(output.find("Duration"), std::string::npos) << output;
    }
}

} // namespace
