#include "CTNBlankPanel.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class CTNBlankPanelTest : public TNProgramLookTest {
protected:
    void TearDown() override
    {
        CTNEngineManager::destroyInstance();
        TNProgramLookTest::TearDown();
    }
};

TEST_F(CTNBlankPanelTest, ShowsOnlyTheKeysItIsGivenAndAlwaysTheDraftsFolder)
{
    CTNBlankPanel panel;
    panel.resize(330, 420);
    panel.setDraftSetting(QJsonObject { { "ProjectName", "Holiday" }, { "KeepOriginal", true },
        { "HDR", "Standard SDR-Rec.709" }, { "Ratio", "16v9" }, { "Path", "/elsewhere" } });
    EXPECT_EQ(panel.projectName(), "Holiday");
    EXPECT_EQ(panel.importType(), "KeepOriginal");
    EXPECT_EQ(panel.hdrText(), "Standard SDR-Rec.709");
    EXPECT_EQ(panel.defaultRatio(), "16v9");
    EXPECT_EQ(panel.projectPath(), CTNSDKCommonInterface::getProjectsDir());

    panel.setDraftSetting(QJsonObject { { "KeepOriginal", false } });
    EXPECT_EQ(panel.importType(), "CopyToDraft");
    EXPECT_EQ(panel.projectName(), "Holiday");
    EXPECT_EQ(panel.hdrText(), "Standard SDR-Rec.709");
    EXPECT_EQ(panel.defaultRatio(), "16v9");
    panel.show();
    EXPECT_FALSE(saveScreenshot(&panel, "settings").isEmpty());
}

TEST_F(CTNBlankPanelTest, FollowsTheDefaultRatioSetAnywhere)
{
    CTNBlankPanel panel;
    CTNEngineManager::instance()->setDefaultRatio("9v16");
    EXPECT_EQ(panel.defaultRatio(), "9v16");
}

} // namespace
