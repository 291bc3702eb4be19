// The export dialog's tables and estimate: what the user reads before exporting and what the
// compile is handed.
#include "TNExportChoices.h"

#include <QTemporaryDir>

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

// A name is refused before the export starts when the folder's disk would not take it as a file
// name, or it would name something else than a file in the folder.
TEST(TNExportChoicesTest, ANameIsRefusedWhenItNamesNoFileTheFolderTakes)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString here = folder.path();
    const QString notMadeYet = here + QStringLiteral("/Videos/Tarnelo/");
    // 70 characters outside the basic plane: 4 bytes each, 2 UTF-16 units each.
    QString faces;
    for (int i = 0; i < 70; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    struct SCase {
        const char* what;
        QString name;
        QString folder;
        ETNExportNameProblem problem;
        int charactersOver;
    };
    const SCase cases[] = {
        { "a plain name", QStringLiteral("holiday 2026"), here, ETNExportNameProblem::None, 0 },
        { "a hidden name is a name", QStringLiteral(".holiday"), here, ETNExportNameProblem::None, 0 },
        { "into a folder not made yet", QStringLiteral("holiday"), notMadeYet, ETNExportNameProblem::None, 0 },
        { "empty", QString(), here, ETNExportNameProblem::Empty, 0 },
        { "spaces alone", QStringLiteral("   "), here, ETNExportNameProblem::OnlySpaces, 0 },
        { "a tab and a no-break space", QStringLiteral("\t\u00a0"), here, ETNExportNameProblem::OnlySpaces, 0 },
        { "spaces around a name", QStringLiteral("  holiday  "), here, ETNExportNameProblem::None, 0 },
        { "a way up", QStringLiteral("../up"), here, ETNExportNameProblem::Separator, 0 },
        { "a subfolder", QStringLiteral("a/b"), here, ETNExportNameProblem::Separator, 0 },
        { "a zero character", QStringLiteral("a") + QChar(0), here, ETNExportNameProblem::Separator, 0 },
        { "the folder itself", QStringLiteral("."), here, ETNExportNameProblem::OnlyDots, 0 },
        { "the folder above", QStringLiteral(".."), here, ETNExportNameProblem::OnlyDots, 0 },
        { "three dots", QStringLiteral("..."), here, ETNExportNameProblem::OnlyDots, 0 },
        { "255 bytes with the suffix", QString(251, QLatin1Char('a')), here, ETNExportNameProblem::None, 0 },
        { "256 bytes with the suffix", QString(252, QLatin1Char('a')), here, ETNExportNameProblem::TooLong, 1 },
        { "270 bytes", QString(270, QLatin1Char('a')), here, ETNExportNameProblem::TooLong, 19 },
        { "300 bytes of 100 characters", QString(100, QChar(0x65E5)), here, ETNExportNameProblem::TooLong, 17 },
        { "surrogate pairs go whole", faces, here, ETNExportNameProblem::TooLong, 8 },
        { "too long in a folder not made yet", QString(270, QLatin1Char('a')), notMadeYet,
            ETNExportNameProblem::TooLong, 19 },
        { "a folder that leaves no room", QStringLiteral("holiday"),
            here + QLatin1Char('/') + QString(4100, QLatin1Char('f')), ETNExportNameProblem::FolderTooLong, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const STNExportNameCheck check = checkExportName(c.name, c.folder, QStringLiteral(".mp4"));
        EXPECT_EQ(int(check.problem), int(c.problem));
        EXPECT_EQ(check.charactersOver, c.charactersOver);
    }
}

} // namespace
