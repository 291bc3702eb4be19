// The browse view's right side: the details of the clicked template, the apply button with its
// ratio choice and give-up question, and the player that plays the first video in the template's
// folder, also when the preview video arrives after the click.
#include "CTNTemplatePreviewPanel.h"
#include "CTNComboBox.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNPageTemplate.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "TNLogCapture.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray jsonText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

class CTNTemplatePreviewPanelTest : public TemplateBrowseTest {
protected:
    void SetUp() override
    {
        TemplateBrowseTest::SetUp();
        panel = std::make_unique<CTNTemplatePreviewPanel>();
        panel->resize(1280, 720);
        panel->adjustToScreen(QRect(0, 0, 1280, 720));
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        TemplateBrowseTest::TearDown();
    }
    CTNTemplateInfoWidget* info() const { return panel->infoWidget(); }
    void click(const QJsonObject& object) const
    {
        emit CTNTemplateWidgetManager::instance()->signal_templateClicked(jsonText(object));
    }
    // Presses apply; the dialogs that come are answered in turn.
    void apply(QList<std::function<void(QWidget*)>> answers = {})
    {
        for (const auto& answer : answers)
            answerNextModal(answer);
        clickAsUser(info()->applyButton());
    }

    std::unique_ptr<CTNTemplatePreviewPanel> panel;
};

TEST_F(CTNTemplatePreviewPanelTest, TheDetailsFollowTheClicksKeepingWhatAMistypedMemberDoesNotSay)
{
    EXPECT_FALSE(info()->detailsWidget()->isVisible());
    click({ { "name", "Beach" }, { "description", "Sunny days" }, { "footageCount", 3 }, { "creator", "Ann" },
        { "uuid", "T1" }, { "supportedAspectRatio", "16v9||9v16" }, { "defaultAspectRatio", "16v9" } });
    EXPECT_TRUE(info()->detailsWidget()->isVisible());
    EXPECT_EQ(info()->nameLabel()->text(), QStringLiteral("Beach"));
    EXPECT_EQ(info()->countLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(info()->supportedRatios(), (QStringList { "16v9", "", "9v16" }));
    saveScreenshot(panel.get(), QStringLiteral("template details"));

    // For the same template, the count as text or members of other types leave what was shown.
    click({ { "name", 4 }, { "footageCount", "5" }, { "creator", "Bob" }, { "uuid", "T1" } });
    EXPECT_EQ(info()->nameLabel()->text(), QStringLiteral("Beach"));
    EXPECT_EQ(info()->countLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(info()->creatorLabel()->text(), QStringLiteral("Bob"));
    // Another template shows only what its own object says.
    click({ { "creator", "Cid" }, { "uuid", "T2" } });
    EXPECT_EQ(info()->nameLabel()->text(), QString());
    EXPECT_EQ(info()->countLabel()->text(), QString());
    EXPECT_EQ(info()->creatorLabel()->text(), QStringLiteral("Cid"));
    EXPECT_TRUE(info()->supportedRatios().isEmpty());
    // A count for the shown template only.
    emit CTNTemplateWidgetManager::instance()->signal_updateClipCount(QStringLiteral("T1"), 8);
    EXPECT_EQ(info()->countLabel()->text(), QString());
    emit CTNTemplateWidgetManager::instance()->signal_updateClipCount(QStringLiteral("T2"), 6);
    EXPECT_EQ(info()->countLabel()->text(), QStringLiteral("6"));
    // Not JSON: no template, nothing of the last one shown.
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked("not json");
    EXPECT_EQ(info()->creatorLabel()->text(), QString());
}

TEST_F(CTNTemplatePreviewPanelTest, ApplyAsksForARatioAmongSeveralAndFirstWhetherToGiveUpAnotherTemplate)
{
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    QSignalSpy applied(relay, &CTNTemplateWidgetManager::signal_templateApply);
    const auto chooseRatio = [](int index) {
        return [index](QWidget* modal) {
            modal->findChild<CTNComboBox*>()->setCurrentIndex(index);
            static_cast<QDialog*>(modal)->accept();
        };
    };
    const auto reject = [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
    const auto accept = [](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); };

    // One ratio: its default without a dialog; an empty default applies nothing.
    click({ { "name", "  Beach " }, { "uuid", "T1" }, { "supportedAspectRatio", "9v16" },
        { "defaultAspectRatio", "9v16" } });
    apply();
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.first(), (QList<QVariant> { "T1", "9v16", "Beach", true }));
    click({ { "uuid", "T1" }, { "defaultAspectRatio", "" } });
    apply();
    EXPECT_EQ(applied.count(), 1);

    // Several: the chosen one; the empty entry or a cancelled choice applies nothing.
    click({ { "uuid", "T1" }, { "supportedAspectRatio", "16v9||1v1" }, { "defaultAspectRatio", "16v9" } });
    apply({ chooseRatio(2) });
    ASSERT_EQ(applied.count(), 2);
    EXPECT_EQ(applied.last().at(1).toString(), QStringLiteral("1v1"));
    apply({ chooseRatio(1) });
    apply({ reject });
    EXPECT_EQ(applied.count(), 2);

    // Another template being filled: asked first; only a yes goes on to the ratio.
    relay->currentTemplateId = QStringLiteral("OTHER");
    apply({ reject });
    EXPECT_EQ(applied.count(), 2);
    apply({ accept, chooseRatio(0) });
    ASSERT_EQ(applied.count(), 3);
    EXPECT_EQ(applied.last().at(1).toString(), QStringLiteral("16v9"));
    // The one being filled: no question.
    relay->currentTemplateId = QStringLiteral("T1");
    apply({ chooseRatio(0) });
    EXPECT_EQ(applied.count(), 4);
}

// Templates deleted from the template folder while the Local list shows them: Apply on the one
// shown applies nothing and says why, and a click on another's tile says so too; both tiles leave
// the list, and the template that is still there goes on as before.
TEST_F(CTNTemplatePreviewPanelTest, ATemplateDeletedWhileItsTileIsShownSaysSoAndIsNotApplied)
{
    const QString kFirstId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000003131");
    const QString kSecondId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000003132");
    const QString kKeptId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000003133");
    const QString shown
        = localTemplate(QStringLiteral("shown"), kFirstId, R"({"name":"Shown","defaultAspectRatio":"16v9"})");
    const QString other = localTemplate(QStringLiteral("other"), kSecondId, R"({"name":"Other"})");
    ASSERT_FALSE(shown.isEmpty() || other.isEmpty());
    const QString kept
        = localTemplate(QStringLiteral("kept"), kKeptId, R"({"name":"Kept","defaultAspectRatio":"16v9"})");
    ASSERT_FALSE(kept.isEmpty());
    panel.reset();
    panel = std::make_unique<CTNTemplatePreviewPanel>();
    panel->resize(1280, 720);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    CTNPageTemplate* page = panel->page();
    clickAsUser(page->localButton());
    const auto tileOf = [page](const QString& uuid) -> CTNListWdigetItemTemplate* {
        for (int row = 0; row < page->localList()->count(); ++row)
            if (CTNListWdigetItemTemplate* tile = page->localTile(row))
                if (tile->templateJson().value(QStringLiteral("uuid")).toString() == uuid)
                    return tile;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->localList()->count() == 3 && tileOf(kFirstId)->isInstalled()
                && tileOf(kSecondId)->isInstalled() && tileOf(kKeptId)->isInstalled();
        },
        30000));
    clickAsUser(tileOf(kFirstId));
    ASSERT_EQ(info()->nameLabel()->text(), QStringLiteral("Shown"));

    // The file manager takes both folders away.
    ASSERT_TRUE(QDir(QFileInfo(shown).absolutePath()).removeRecursively());
    ASSERT_TRUE(QDir(QFileInfo(other).absolutePath()).removeRecursively());
    QSignalSpy applied(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_templateApply);
    QSignalSpy clicked(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_templateClicked);
    apply();
    EXPECT_EQ(applied.count(), 0) << "a template that is gone was applied";
    EXPECT_FALSE(info()->detailsWidget()->isVisible());
    EXPECT_TRUE(toastTexts(panel.get()).contains(QStringLiteral("This template has been deleted")));
    EXPECT_EQ(tileOf(kFirstId), nullptr) << "its tile stays in the list";
    saveScreenshot(panel.get(), QStringLiteral("applied a deleted template"));

    clickAsUser(tileOf(kSecondId));
    EXPECT_EQ(clicked.count(), 0) << "the click showed a template that is gone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return tileOf(kSecondId) == nullptr; }, 2000));
    EXPECT_EQ(page->templatePaths(), QStringList { kept });

    clickAsUser(tileOf(kKeptId));
    EXPECT_EQ(info()->nameLabel()->text(), QStringLiteral("Kept"));
    apply();
    EXPECT_EQ(applied.count(), 1);
}

TEST_F(CTNTemplatePreviewPanelTest, TheFirstVideoInTheTemplatesFolderPlaysAlsoWhenItArrivesLater)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("T1.template"));
    ASSERT_TRUE(QFile(source).open(QIODevice::WriteOnly));
    QFile cover(folder.filePath(QStringLiteral("a-cover.png")));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    cover.write(QByteArray::fromStdString(solidPng(Qt::green)));
    cover.close();

    // Only a picture so far: the player keeps what it showed, the details show.
    const QJsonObject object { { "uuid", "T1" }, { "srcPath", source }, { "name", "Beach" } };
    click(object);
    EXPECT_EQ(panel->player()->timeline(), nullptr);
    EXPECT_TRUE(info()->detailsWidget()->isVisible());

    // Another template's preview arrives: nothing; this one's: it plays.
    ASSERT_TRUE(QFile::copy(clipPath(), folder.filePath(QStringLiteral("preview.mp4"))));
    emit CTNTemplateWidgetManager::instance()->signal_downLoadPreViewVideoedeoFinish(QStringLiteral("T9"));
    EXPECT_EQ(panel->player()->timeline(), nullptr);
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::TemplatePlayer;
    emit CTNTemplateWidgetManager::instance()->signal_downLoadPreViewVideoedeoFinish(QStringLiteral("T1"));
    ASSERT_NE(panel->player()->timeline(), nullptr);
    EXPECT_GT(panel->player()->duration(), 0);
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);
    QTest::qWait(300);
    saveScreenshot(panel.get(), QStringLiteral("template preview playing"));

    // Without "srcPath" nothing changes.
    CTNTimeline* shown = panel->player()->timeline();
    click({ { "uuid", "T2" } });
    EXPECT_EQ(panel->player()->timeline(), shown);
}

// A local template's folder holds its package, "info.json" and cover beside the preview: only the
// preview is opened as media, and no other file is logged as unreadable media.
TEST_F(CTNTemplatePreviewPanelTest, OnlyTheVideoFilesOfTheTemplatesFolderAreOpenedAsMedia)
{
    QTemporaryDir folder;
    const QString source = writeTemplateFile(folder.path(), QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000002132"));
    ASSERT_FALSE(source.isEmpty());
    QFile info(folder.filePath(QStringLiteral("info.json")));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(R"({"name":"Beach","cover":"cover.png"})");
    info.close();
    QFile cover(folder.filePath(QStringLiteral("cover.png")));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    cover.write(QByteArray::fromStdString(solidPng(Qt::green)));
    cover.close();
    ASSERT_TRUE(QFile::copy(clipPath(), folder.filePath(QStringLiteral("preview.mp4"))));

    const CTNLogCapture log;
    click({ { "uuid", QFileInfo(source).completeBaseName() }, { "srcPath", source } });
    ASSERT_NE(panel->player()->timeline(), nullptr) << "the preview plays";
    for (const std::string& record : CTNLogCapture::records())
        EXPECT_EQ(record.find("failed"), std::string::npos) << record;
}

} // namespace
