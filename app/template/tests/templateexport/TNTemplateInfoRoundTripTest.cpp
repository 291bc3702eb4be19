// The description files a template export writes are the ones the SDK installs from: its template
// reader takes back the uuid, versions, ratios and default ratio the record held.
#include "CTNJsonUtils.h"
#include "CVxTemplateAssetPackage.h"
#include "CVxUuid.h"
#include "STNTemplateInfo.h"
#include "TNTemplateRatioFlag.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Only the ratios, the default ratio and the version vary between records; the other values set
// here are fixed, apart from a new uuid on each call. The minimum SDK version is left untouched,
// so what the round trip reads back for it is the record's own default.
STNTemplateInfo describedTemplate(const QStringList& ratios, const QString& defaultRatio, int version)
{
    STNTemplateInfo info;
    info.cover = QStringLiteral("2026-12-20-15-30-00.png");
    info.name = QStringLiteral("Beach day");
    info.supportedAspectRatio = ratios;
    info.defaultAspectRatio = defaultRatio;
    info.translation.append(
        STNTranslationInfo { QStringLiteral("Beach day"), QStringLiteral("en"), QStringLiteral("Day at the sea") });
    info.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    info.version = version;
    info.footageCount = 2;
    info.duration = 4000000;
    info.creator = QStringLiteral("Tarnelo");
    info.description = QStringLiteral("Two shots of the sea");
    return info;
}

// Ors the flag of each ratio into one mask, the form the package reports its ratios in. Order and
// repeats make no difference, and an empty list gives 0.
int flagsOf(const QStringList& ratios)
{
    int flags = 0;
    for (const QString& ratio : ratios)
        flags |= TNTemplateRatioFlag(ratio);
    return flags;
}

TEST(TNTemplateInfoRoundTripTest, TheSdkReadsBackWhatTheDescriptionFilesSay)
{
    using Writer = std::function<bool(const QString& folder, const STNTemplateInfo& info)>;
    const struct {
        const char* form;
        Writer write;
    } writers[] = {
        // The package's full description (the output folder gets the short one beside it).
        { "package", [](const QString& folder, const STNTemplateInfo& info) {
             // The reader is later pointed at the folder itself, so the full description is the
             // one checked, not the one under "out".
             return CTNJsonUtils::buildAssetPackageInfoJson(folder, folder + QStringLiteral("/out"), info);
         } },
        // The description written beside a downloaded template.
        { "downloaded", [](const QString& folder, const STNTemplateInfo& info) {
             return CTNJsonUtils::makeInfoJson(folder + QStringLiteral("/info.json"), info);
         } },
    };
    // The records differ in version, default and number of ratios, so a reader that gave back a
    // constant would fail on one of them.
    const STNTemplateInfo records[] = {
        describedTemplate({ "16v9", "9v16", "1v1" }, QStringLiteral("9v16"), 1),
        describedTemplate({ "4v3" }, QStringLiteral("4v3"), 7),
    };
    for (const auto& writer : writers) {
        for (const STNTemplateInfo& info : records) {
            SCOPED_TRACE(std::string(writer.form) + " " + info.defaultAspectRatio.toStdString());
            // A new folder for each pair of writer and record keeps a description from an earlier
            // pass from being loaded in place of this one.
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            ASSERT_TRUE(writer.write(folder.path(), info));

            const CVxUuid uuid { CVxString::fromQString(info.uuid) };
            CVxTemplateAssetPackage package(1, uuid, CVxString::fromQString(info.uuid));
            // 0 means loaded. The test stops here otherwise, since the values below would say
            // nothing about the file.
            ASSERT_EQ(package.load(CVxString::fromQString(folder.path())), 0);
            EXPECT_EQ(package.version(), info.version);
            EXPECT_EQ(package.minSdkVersion().toQString(), QStringLiteral("2.19.0")) << "the record's default";
            EXPECT_EQ(package.supportedAspectRatios(), flagsOf(info.supportedAspectRatio));
            // A single flag, unlike the mask above: the first record supports three ratios, but
            // only 9v16 is current.
            EXPECT_EQ(package.currentAspectRatio(), TNTemplateRatioFlag(info.defaultAspectRatio));
        }
    }
}

// A description made for another template is refused by the SDK, not installed under this one.
TEST(TNTemplateInfoRoundTripTest, TheSdkRefusesADescriptionOfAnotherTemplate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const STNTemplateInfo info = describedTemplate({ "16v9" }, QStringLiteral("16v9"), 1);
    // Checked first, because a description that was never written could pass for a refusal below.
    ASSERT_TRUE(CTNJsonUtils::makeInfoJson(folder.filePath(QStringLiteral("info.json")), info));
    // The uuid is the only mismatch.
    const QString other = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    CVxTemplateAssetPackage package(1, CVxUuid(CVxString::fromQString(other)), CVxString::fromQString(other));
    EXPECT_NE(package.load(CVxString::fromQString(folder.path())), 0);
}

} // namespace
