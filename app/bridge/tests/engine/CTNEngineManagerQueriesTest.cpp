// The bridge's small queries: export folders, the main timeline's size, the draft's title and the
// family of a font file.
#include "BridgeTesting.h"
#include "TNAppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using CTNEngineManagerQueriesTest = BridgeTest;

TEST_F(CTNEngineManagerQueriesTest, TheTemplateExportFolderIsTheSettingOnlyWhenItIsAnExistingAbsoluteFolder)
{
    QTemporaryDir chosen;
    QTemporaryDir gone;
    const QString goneFolder = gone.path();
    gone.remove();
    QFile file(chosen.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fallback = CTNEngineManager::getProjectsDir() + "/templates";
    const struct {
        QString setting;
        QString expected;
    } cases[] = {
        { QString(), fallback },
        { chosen.path(), chosen.path() },
        { goneFolder, fallback },
        { QStringLiteral("relative/folder"), fallback },
        { chosen.filePath("file"), fallback },
    };
    QDir(QDir::currentPath()).mkpath(QStringLiteral("relative/folder"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        setTemplateExportPath(c.setting);
        EXPECT_EQ(CTNEngineManager::getTemplateExportDir(), c.expected);
    }
    QDir(QDir::currentPath()).rmpath(QStringLiteral("relative/folder"));
    setTemplateExportPath(QString());
    EXPECT_EQ(CTNEngineManager::getInterflowDir(), CTNEngineManager::getProjectsDir() + "/interflow");
    EXPECT_FALSE(QFileInfo::exists(fallback));
}

TEST_F(CTNEngineManagerQueriesTest, MainTimelineSizeDraftTitleAndFontFamily)
{
    SVxProjVideoSettings video;
    EXPECT_FALSE(bridge()->getMainTimelineVideoResolution(video));
    ASSERT_TRUE(bridge()->createMainTimeline(true));
    ASSERT_TRUE(bridge()->getMainTimelineVideoResolution(video));
    EXPECT_EQ(video.width, 1280u);
    EXPECT_EQ(video.height, 720u);
    bridge()->releaseMainTimeline();

    EXPECT_TRUE(bridge()->getDraftTitle().isEmpty());

    EXPECT_TRUE(bridge()->getFontFamilyFromFile(QString()).isEmpty());
    QTemporaryDir folder;
    QFile notAFont(folder.filePath("font.ttf"));
    ASSERT_TRUE(notAFont.open(QIODevice::WriteOnly));
    notAFont.write("not a font");
    notAFont.close();
    EXPECT_TRUE(bridge()->getFontFamilyFromFile(notAFont.fileName()).isEmpty());
    EXPECT_EQ(bridge()->getFontFamilyFromFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")),
        QStringLiteral("DejaVu Sans"));
}

} // namespace
