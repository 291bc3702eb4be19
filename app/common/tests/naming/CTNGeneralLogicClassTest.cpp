#include "CTNGeneralLogicClass.h"
#include "CTNGeneralUIClass.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CTNGeneralLogicClassTest, RatioCodesMatchExactNames)
{
    const struct {
        const char* name;
        int code;
    } cases[] = { { "16v9", 1 }, { "4v3", 2 }, { "1v1", 3 }, { "3v4", 4 }, { "9v16", 5 }, { "21v9", 6 }, { "9v21", 7 },
        { "18v9", 8 }, { "9v18", 9 }, { "16V9", 0 }, { " 16v9", 0 }, { "2d39v1", 0 }, { "", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(CTNGeneralLogicClass::getRatioCode(QString::fromLatin1(c.name)), c.code) << c.name;
}

TEST(CTNGeneralLogicClassTest, SaveAsNamesSkipTakenOnes)
{
    EXPECT_EQ(CTNGeneralLogicClass::getUniqueSaveAsName(1, QStringLiteral("abc"), {}), QStringLiteral("abcSaveAs1"));
    EXPECT_EQ(CTNGeneralLogicClass::getUniqueSaveAsName(
                  1, QStringLiteral("a"), { QStringLiteral("aSaveAs1"), QStringLiteral("aSaveAs2") }),
        QStringLiteral("aSaveAs3"));
    EXPECT_EQ(CTNGeneralLogicClass::getUniqueSaveAsName(1, QStringLiteral("a"), { QStringLiteral("asaveas1") }),
        QStringLiteral("aSaveAs1"));
}

// The digits after the point are the first two of the last division's remainder, not a fraction.
TEST(CTNGeneralLogicClassTest, SizeTextsKeepTheLastRemaindersLeadingDigits)
{
    const quint64 KB = 1024, MB = KB * KB, GB = MB * KB, PB = GB * KB * KB;
    const struct {
        quint64 bytes;
        const char* text;
    } cases[] = {
        { 0, "0B" },
        { 512, "512B" },
        { 1023, "1023B" },
        { 1024, "1KB" },
        { 1025, "1.1KB" },
        { 1536, "1.51KB" },
        { 2047, "1.10KB" },
        { MB, "1MB" },
        { GB + 1, "1GB" },
        // Past 2 GiB the whole part no longer fits 32 bits.
        { 3 * GB + 512 * MB, "3.51GB" },
        { 5 * GB + 1023 * MB, "5.10GB" },
        { 1024 * PB, "1024PB" },
        { 1536 * PB, "1536PB" },
        { std::numeric_limits<quint64>::max(), "16383.10PB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTNGeneralLogicClass::getSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(CTNGeneralLogicClassTest, UuidsAreUpperCaseWithoutBracesAndNew)
{
    const QRegularExpression shape(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString uuid = CTNGeneralLogicClass::createUuidString();
        EXPECT_TRUE(shape.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST(CTNGeneralLogicClassTest, TimeStringIsTheLocalTimeInFileNameForm)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString text = CTNGeneralLogicClass::getCurrentTimeString();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$")).match(text).hasMatch())
        << text.toStdString();
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

TEST(CTNGeneralLogicClassTest, PointDistanceIsEuclidean)
{
    EXPECT_DOUBLE_EQ(CTNGeneralLogicClass::getPointDistance({ 1, 2 }, { 4, -2 }), 5.0);
    EXPECT_DOUBLE_EQ(CTNGeneralLogicClass::getPointDistance({ -3, 0 }, { -3, 0 }), 0.0);
}

// The font the application's windows fall back to must be among the installed families.
TEST(CTNGeneralUIClassTest, FontFamiliesIncludeTheApplicationsFont)
{
    const QStringList families = CTNGeneralUIClass::getFontFamilies();
    EXPECT_TRUE(families.contains(QStringLiteral("WenQuanYi Micro Hei")))
        << "fonts-wqy-microhei is missing: scripts/install-deps installs it";
}

} // namespace
