/*
 * Checks readCaptionStyleInfo on small XML files: which header attributes it takes, where it looks
 * for the header, and what it returns, logs and leaves in the info when something is wrong. The
 * fixture writes each text to a temporary file and captures the log while reading, so a test can
 * compare both the result and the exact message.
 */
#include "SVxCaptionStyleInfo.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kUuid = "5a1b2c3d-0000-4e5f-8a9b-0123456789ab";

class SVxCaptionStyleInfoTest : public LoggerTest {
protected:
    // Reads a file holding xml and answers what the reader returned; the log goes to `log`.
    bool read(const std::string& xml, SVxCaptionStyleInfo& info, std::string* log = nullptr)
    {
        const CVxString path = m_folder.makeFile("info.xml", xml);
        bool result = false;
        const std::string output = debugOutputOf([&] { result = readCaptionStyleInfo(path, info); });
        if (log)
            *log = output;
        return result;
    }

    CTemporaryFolder m_folder;
};

TEST_F(SVxCaptionStyleInfoTest, ReadsTheHeaderAttributes)
{
    // The id is accepted bare and in braces, and both forms must give the same value.
    for (const std::string& uuid : { std::string(kUuid), "{" + std::string(kUuid) + "}" }) {
        SVxCaptionStyleInfo info;
        EXPECT_TRUE(read("<captionStyleInfo uuid='" + uuid
                + "' version='7' minSdkVersion='3.5.0' supportedAspectRatio='16v9|9v16'>"
                  "<translation/></captionStyleInfo>",
            info))
            << uuid;
        EXPECT_EQ(info.uuid, CVxUuid(CVxString(kUuid)));
        EXPECT_EQ(info.version, 7);
        EXPECT_EQ(info.minSdkVersion, CVxString("3.5.0"));
        EXPECT_EQ(info.supportedAspectRatio, CVxString("16v9|9v16"));
    }

    // Only the id is required: without the other attributes the read succeeds with version 0 and
    // empty strings.
    SVxCaptionStyleInfo bare;
    EXPECT_TRUE(read("<captionStyleInfo uuid='" + std::string(kUuid) + "'/>", bare));
    EXPECT_EQ(bare.version, 0);
    EXPECT_TRUE(bare.minSdkVersion.isEmpty());
    EXPECT_TRUE(bare.supportedAspectRatio.isEmpty());
}

TEST_F(SVxCaptionStyleInfoTest, SeesTheHeaderOnlyAtTheTop)
{
    SVxCaptionStyleInfo info;
    EXPECT_FALSE(read("<package><captionStyleInfo uuid='" + std::string(kUuid) + "'/></package>", info));
    EXPECT_TRUE(info.uuid.isNull());
}

TEST_F(SVxCaptionStyleInfoTest, BadUuidLogsAndOutweighsAnEarlierGoodOne)
{
    const struct Case {
        const char* name;
        std::string xml;
        int version;
    } cases[] = {
        { "malformed", "<captionStyleInfo uuid='not-a-uuid' version='3'/>", 0 },
        { "missing", "<captionStyleInfo version='3'/>", 0 },
        // The nested header is read too, since only other elements are skipped whole.
        { "after a good one",
            "<captionStyleInfo uuid='" + std::string(kUuid)
                + "' version='3'><captionStyleInfo uuid='x' version='9'/>"
                  "</captionStyleInfo>",
            3 },
    };
    for (const Case& c : cases) {
        SVxCaptionStyleInfo info;
        std::string log;
        // The log must be exactly one line. In the last case the nested header's bad id clears the
        // good one and fails the read, but the version stays 3, not 9, so nothing after a bad id
        // is taken from that header.
        EXPECT_FALSE(read(c.xml, info, &log)) << c.name;
        EXPECT_TRUE(info.uuid.isNull()) << c.name;
        EXPECT_EQ(log, "Invalid uuid!\n") << c.name;
        EXPECT_EQ(info.version, c.version) << c.name;
    }
}

TEST_F(SVxCaptionStyleInfoTest, UnreadableFileLogsAndLeavesTheInfoAlone)
{
    SVxCaptionStyleInfo info;
    // A value other than the default 0 tells an untouched info from a reset one. The result
    // likewise starts as true, so that false must come from the call.
    info.version = 42;
    const CVxString path = m_folder.pathOf("missing.xml");
    bool result = true;
    const std::string log = debugOutputOf([&] { result = readCaptionStyleInfo(path, info); });
    EXPECT_FALSE(result);
    EXPECT_EQ(log, "Failed to open " + utf8Of(path) + "\n");
    EXPECT_EQ(info.version, 42);
}

TEST_F(SVxCaptionStyleInfoTest, XmlErrorKeepsWhatWasReadBeforeIt)
{
    SVxCaptionStyleInfo info;
    // The header's start tag is complete before the mismatched closing tag is met, so the read
    // still counts as a success.
    EXPECT_TRUE(
        read("<captionStyleInfo uuid='" + std::string(kUuid) + "' version='5'><broken></captionStyleInfo>", info));
    EXPECT_EQ(info.version, 5);
}

} // namespace
