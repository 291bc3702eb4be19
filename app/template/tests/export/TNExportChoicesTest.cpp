// The export dialog's tables and estimate: what the user reads before exporting and what the
// compile is handed.
#include "TNExportChoices.h"

#include <gtest/gtest.h>

namespace {

TEST(TNExportChoicesTest, TheEstimateShowsKilobytesMegabytesOrGigabytes)
{
    struct SCase {
        int bitrate;
        std::int64_t durationUs;
        const char* expected;
    };
    // The sound's 128 kbit/s go with every video bitrate.
    const SCase cases[] = {
        // 1080P Medium over a minute: 120.96 million bytes.
        { 16000000, 60000000, "115 M" },
        // 4K High over ten minutes.
        { 65000000, 600000000, "4.5 G" },
        // Exactly 1024 MiB stays in megabytes; one more goes to gigabytes.
        { 1073741824 - 128000, 8000000, "1024 M" },
        { 1074790400 - 128000, 8000000, "1 G" },
        // 1.628 million bits over a second.
        { 1500000, 1000000, "198.73 KB" },
        { 16000000, 0, "0 KB" },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(estimatedSizeText(c.bitrate, c.durationUs), QString::fromUtf8(c.expected)) << c.bitrate;
}

TEST(TNExportChoicesTest, DurationsReadInMinutesSecondsAndTenths)
{
    struct SCase {
        std::int64_t durationUs;
        const char* expected;
    };
    const SCase cases[] = {
        { 60000000, "1min0s" },
        { 83400000, "1min23.4s" },
        { 50000, "0s" },
        { 25000000, "25s" },
        { 2500000, "2.5s" },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(exportDurationText(c.durationUs), QString::fromUtf8(c.expected)) << c.durationUs;
}

TEST(TNExportChoicesTest, TablesGiveBitratesRatesContainersAndHeights)
{
    int shortSide = -1;
    EXPECT_EQ(exportBitrate(2, 1, &shortSide), 16000000);
    EXPECT_EQ(shortSide, 1080);
    EXPECT_EQ(exportBitrate(4, 2, &shortSide), 65000000);
    EXPECT_EQ(shortSide, 2160);
    EXPECT_EQ(exportBitrate(0, 7, &shortSide), 30000000);
    EXPECT_EQ(shortSide, 480);
    EXPECT_EQ(exportBitrate(9, 0, &shortSide), 30000000);
    EXPECT_EQ(shortSide, 480);

    EXPECT_EQ(exportFrameRate(0), 24);
    EXPECT_EQ(exportFrameRate(4), 60);
    EXPECT_EQ(exportFrameRate(5), 30);
    EXPECT_EQ(exportSuffix(1), QStringLiteral(".mov"));
    EXPECT_EQ(exportSuffix(0), QStringLiteral(".mp4"));
    EXPECT_EQ(exportSuffix(-1), QStringLiteral(".mp4"));

    // A portrait timeline gets the short side as its width.
    EXPECT_EQ(exportCompileHeight(1080, 1080, 1920), 1920);
    EXPECT_EQ(exportCompileHeight(1080, 1920, 1080), 1080);
    EXPECT_EQ(exportCompileHeight(1080, 1000, 1000), 1080);
    EXPECT_EQ(exportCompileFlags(true), 2080);
    EXPECT_EQ(exportCompileFlags(false), 2081);
}

TEST(TNExportChoicesTest, ANameIsOneFileName)
{
    EXPECT_TRUE(isValidExportName(QStringLiteral("holiday 2026")));
    for (const QString& bad :
        { QString(), QStringLiteral("../up"), QStringLiteral("a/b"), QStringLiteral("a") + QChar(0) })
        EXPECT_FALSE(isValidExportName(bad)) << bad.toStdString();
}

} // namespace
