/*
 * Drives the blank project panel in three ways: through its settings object, through the engine
 * manager all tests share, and through clicks on its settings dialog. Results are read back from
 * the panel's getters and from two signal spies. The engine manager outlives a panel, so the
 * fixture destroys it after each test. The dialog test installs its own ratio names before it
 * builds the panel, and registers its answer to a dialog before the click that opens it.
 */
#include "CTNBlankPanel.h"
#include "CTNCheckBox.h"
#include "CTNComboBox.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "ITNDraftRatioNames.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CTNBlankPanelTest : public TNProgramLookTest {
protected:
    void TearDown() override
    {
        // A default ratio set by one test lives in this singleton and would be the next test's
        // starting value. The panels are locals of the test bodies, so they are gone before the
        // manager is.
        CTNEngineManager::destroyInstance();
        TNProgramLookTest::TearDown();
    }
};

TEST_F(CTNBlankPanelTest, ShowsOnlyTheKeysItIsGivenAndAlwaysTheDraftsFolder)
{
    CTNBlankPanel panel;
    panel.resize(330, 420);
    // "Path" is passed on purpose although the panel must ignore it: the path expected below is
    // the projects folder, not "/elsewhere".
    panel.setDraftSetting(QJsonObject { { "ProjectName", "Holiday" }, { "KeepOriginal", true },
        { "HDR", "Standard SDR-Rec.709" }, { "Ratio", "16v9" }, { "Path", "/elsewhere" } });
    EXPECT_EQ(panel.projectName(), "Holiday");
    EXPECT_EQ(panel.importType(), "Keep original");
    EXPECT_EQ(panel.hdrText(), "Standard SDR-Rec.709");
    EXPECT_EQ(panel.defaultRatio(), "16v9");
    EXPECT_EQ(panel.projectPath(), CTNSDKCommonInterface::getProjectsDir());

    // An object with a single key changes that key's text and leaves the other three as the first
    // call set them.
    panel.setDraftSetting(QJsonObject { { "KeepOriginal", false } });
    EXPECT_EQ(panel.importType(), "Copy to draft");
    EXPECT_EQ(panel.projectName(), "Holiday");
    EXPECT_EQ(panel.hdrText(), "Standard SDR-Rec.709");
    EXPECT_EQ(panel.defaultRatio(), "16v9");
    panel.show();
    EXPECT_FALSE(saveScreenshot(&panel, "settings").isEmpty());
}

TEST_F(CTNBlankPanelTest, FollowsTheDefaultRatioSetAnywhere)
{
    CTNBlankPanel panel;
    // The panel already exists when the ratio changes and is not told directly, so reading the
    // ratio once at construction would not pass.
    CTNEngineManager::instance()->setDefaultRatio("9v16");
    EXPECT_EQ(panel.defaultRatio(), "9v16");
}

class CTwoRatios : public ITNDraftRatioNames {
public:
    QStringList draftRatioNames() const override { return { QStringLiteral("16v9"), QStringLiteral("9v16") }; }
};

// "Custom" opens the dialog on what the panel shows; saving shows the edited settings, makes the
// chosen ratio the draft's default and sends them on once; cancelling changes nothing.
TEST_F(CTNBlankPanelTest, CustomEditsTheSettingsInTheDialog)
{
    // The installed names are kept so that the last line can put them back: ratios is a local and
    // must not stay installed after this test.
    const ITNDraftRatioNames* installed = draftRatioNames();
    CTwoRatios ratios;
    installDraftRatioNames(&ratios);
    CTNBlankPanel panel;
    panel.resize(330, 420);
    panel.setDraftSetting(QJsonObject { { "ProjectName", "Holiday" }, { "KeepOriginal", true },
        { "HDR", "Standard SDR-Rec.709" }, { "Ratio", "16v9" } });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Both spies start after the panel has its settings, so their counts hold what the dialog
    // causes and nothing from the set-up.
    QSignalSpy changes(&panel, &CTNBlankPanel::draftSettingChanged);
    QSignalSpy ratioChanges(CTNEngineManager::instance(), &CTNEngineManager::signal_defaultRatioChanged);

    const auto copyToDraft = [](QWidget* dialog) {
        for (CTNCheckBox* box : dialog->findChildren<CTNCheckBox*>())
            if (box->text() == QLatin1String("Copy to draft"))
                return box;
        // The lambda's return type is deduced from both returns, so the null needs the same
        // pointer type as box.
        return static_cast<CTNCheckBox*>(nullptr);
    };
    QString shownName;
    answerNextModal([&](QWidget* dialog) {
        QLineEdit* name = dialog->findChildren<QLineEdit*>().value(0);
        ASSERT_TRUE(name);
        shownName = name->text();
        clickAsUser(name);
        // The click may set the cursor inside the word. End moves it behind "Holiday", so that
        // typing " 2" gives "Holiday 2".
        typeKeyAsUser(name, Qt::Key_End);
        typeTextAsUser(name, QStringLiteral(" 2"));
        clickAsUser(copyToDraft(dialog));
        const QList<CTNComboBox*> boxes = dialog->findChildren<CTNComboBox*>();
        // The boxes are taken by position, the second being the one that offers ratios. The size
        // check guards that index.
        ASSERT_EQ(boxes.size(), 2);
        boxes[1]->setCurrentText(QStringLiteral("9v16"));
        saveScreenshot(dialog, QStringLiteral("dialog"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_draft_save")));
    });
    clickAsUser(panel.customButton());
    EXPECT_EQ(shownName, QStringLiteral("Holiday"));
    EXPECT_EQ(panel.projectName(), QStringLiteral("Holiday 2"));
    EXPECT_EQ(panel.importType(), QStringLiteral("Copy to draft"));
    EXPECT_EQ(panel.defaultRatio(), QStringLiteral("9v16"));
    EXPECT_EQ(CTNEngineManager::instance()->getDefaultRatio(), QStringLiteral("9v16"));
    EXPECT_EQ(ratioChanges.size(), 1);
    ASSERT_EQ(changes.size(), 1);
    const QJsonObject sent = changes.first().first().toJsonObject();
    EXPECT_EQ(sent.value("ProjectName").toString(), QStringLiteral("Holiday 2"));
    EXPECT_EQ(sent.value("KeepOriginal"), QJsonValue(false));
    EXPECT_EQ(sent.value("HDR").toString(), QStringLiteral("Standard SDR-Rec.709"));
    EXPECT_EQ(sent.value("Ratio").toString(), QStringLiteral("9v16"));
    EXPECT_EQ(sent.value("Path").toString(), CTNSDKCommonInterface::getProjectsDir());
    // The import choice travels as the KeepOriginal flag alone; its display text is not sent.
    EXPECT_FALSE(sent.contains("ImportType"));
    saveScreenshot(&panel, QStringLiteral("saved"));

    answerNextModal([&](QWidget* dialog) {
        QLineEdit* name = dialog->findChildren<QLineEdit*>().value(0);
        clickAsUser(name);
        typeTextAsUser(name, QStringLiteral("x"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_draft_cancel")));
    });
    clickAsUser(panel.customButton());
    // Both spies still hold the one entry of the save above, so a count of 1 means that the
    // cancelled dialog added none.
    EXPECT_EQ(changes.size(), 1) << "a cancel sends nothing";
    EXPECT_EQ(panel.projectName(), QStringLiteral("Holiday 2"));
    EXPECT_EQ(ratioChanges.size(), 1);
    installDraftRatioNames(installed);
}

} // namespace
