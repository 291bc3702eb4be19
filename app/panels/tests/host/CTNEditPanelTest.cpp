/*
 * Checks the edit panel host while nothing is selected: it opens on its blank page, hands the
 * draft settings it receives down to that page, and passes the page's changed settings on through
 * its own signal.
 */
#include "CTNBlankPanel.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "TNProgramLookTest.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class CTNEditPanelTest : public TNProgramLookTest {
protected:
    void TearDown() override
    {
        // The engine manager is a singleton, so one made during a test would live on into the next
        // if it were not destroyed here.
        CTNEngineManager::destroyInstance();
        TNProgramLookTest::TearDown();
    }
};

TEST_F(CTNEditPanelTest, ShowsTheBlankPageWithTheDraftSettingsItIsHanded)
{
    CTNEditPanel panel;
    ASSERT_NE(panel.blankPanel(), nullptr);
    EXPECT_EQ(panel.currentPanel(), panel.blankPanel());
    panel.setDraftSetting(QJsonObject { { "ProjectName", "Trip" }, { "HDR", "HighDynamic HDR-Rec.2020 PQ" } });
    EXPECT_EQ(panel.blankPanel()->projectName(), "Trip");
    EXPECT_EQ(panel.blankPanel()->hdrText(), "HighDynamic HDR-Rec.2020 PQ");
}

TEST_F(CTNEditPanelTest, RelaysTheBlankPagesChangedSettings)
{
    CTNEditPanel panel;
    QSignalSpy relayed(&panel, &CTNEditPanel::signalDraftSettingChanged);
    emit panel.blankPanel()->draftSettingChanged(QJsonObject { { "ProjectName", "New" } });
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toJsonObject().value("ProjectName").toString(), "New");
}

} // namespace
