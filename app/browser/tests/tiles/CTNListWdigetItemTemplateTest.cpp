// The template tile: what its description shows, its download indicator, the more button under the
// pointer, and the deletion that removes the template's folder only where the program installs
// templates.
#include "CTNListWdigetItemTemplate.h"
#include "CTNDownLoadStateWidget.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The tile has no parent, so the fixture owns it and deletes it in TearDown(). Its item belongs to
// m_list, a member that is destroyed only after TearDown(), so the item outlives the tile that
// points to it.
class CTNListWdigetItemTemplateTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown(), so the tile exists only while the
        // base fixture is set up.
        TNProgramLookTest::SetUp();
        m_item = new QListWidgetItem(&m_list);
        m_tile = new CTNListWdigetItemTemplate(m_item, nullptr);
        m_tile->resize(260, 190);
    }
    void TearDown() override
    {
        delete m_tile;
        TNProgramLookTest::TearDown();
    }
    // Returns the texts in the order of the labels, each caption followed by its value. Comparing
    // the whole list also catches a label too many or in the wrong place.
    QStringList overlayTexts() const
    {
        QStringList texts;
        for (const QLabel* label : m_tile->findChild<QWidget*>(QStringLiteral("timeContainer"))->findChildren<QLabel*>())
            texts.append(label->text());
        return texts;
    }
    // A template folder holding its description, as an installation leaves it.
    static QString templateFile(const QString& folder)
    {
        // EXPECT and not ASSERT, as the function returns a value. The file is left empty: the
        // deletion tests use its path and the folder around it, not its content.
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/template.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The answer is set up before the deletion starts, because a modal dialog holds up its caller
    // until it is closed. The cast is unchecked, so the modal widget that appears must be a
    // QDialog.
    void confirmDeletion()
    {
        answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        m_tile->on_deleteItem();
    }

    QListWidget m_list;
    QListWidgetItem* m_item = nullptr;
    CTNListWdigetItemTemplate* m_tile = nullptr;
};

TEST_F(CTNListWdigetItemTemplateTest, TheDescriptionShowsItsNumbersAndMistypedOnesShowAsZero)
{
    QTemporaryDir folder;
    const QString cover = folder.filePath(QStringLiteral("cover.png"));
    QPixmap picture(64, 36);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(cover));
    // The duration is in microseconds: 61000000 are 61 seconds, shown as 00:01:01.
    const QJsonObject json { { "name", "Summer" }, { "creator", "Ana" }, { "duration", 61000000 },
        { "useCount", 3 }, { "cover", cover } };
    m_tile->setTemplateInfo(json);
    EXPECT_EQ(overlayTexts(), (QStringList { "Time:", "00:01:01", "Uses", "3" }));
    // The description is also stored in the list item, unchanged, so it can be read from the list
    // without the tile.
    EXPECT_EQ(m_item->data(Qt::UserRole).toJsonObject(), json);
    EXPECT_EQ(m_tile->itemInfo().type, ITEM_NONE);
    m_tile->show();
    saveScreenshot(m_tile, QStringLiteral("template"));

    // Text that looks like a number is not converted: "61000000" shows as 00:00:00. The zeros also
    // show that the values of the previous description do not linger.
    m_tile->setTemplateInfo(QJsonObject { { "name", 7 }, { "duration", "61000000" }, { "useCount", "3" } });
    EXPECT_EQ(overlayTexts(), (QStringList { "Time:", "00:00:00", "Uses", "0" }));
    // Numbers beyond what the labels count in, as a server's list or a template's info.json may
    // hold them, show as the largest the labels count.
    m_tile->setTemplateInfo(QJsonObject { { "duration", 9e21 }, { "useCount", 1e12 } });
    // 9e21 is held at the largest 64-bit integer, 9223372036854775807 microseconds. That is
    // 9223372036854 whole seconds, or 2562047788 hours and 54 seconds. The use count stops at the
    // largest 32-bit integer.
    EXPECT_EQ(overlayTexts(), (QStringList { "Time:", "2562047788:00:54", "Uses", "2147483647" }));
    // Below zero the limit is zero, not the most negative number.
    m_tile->setTemplateInfo(QJsonObject { { "duration", -9e21 }, { "useCount", 0 } });
    EXPECT_EQ(overlayTexts(), (QStringList { "Time:", "00:00:00", "Uses", "0" }));
    // The count is written into the description that the tile keeps, even though the last one set
    // had no such key.
    m_tile->setFootageCount(4);
    EXPECT_EQ(m_tile->templateJson().value(QStringLiteral("footageCount")).toInt(), 4);
}

// The template page drives the indicator in the cover's lower right corner through the download.
TEST_F(CTNListWdigetItemTemplateTest, TheDownloadIndicatorFollowsTheDownloadInTheCoversCorner)
{
    m_tile->show();
    const CTNDownLoadStateWidget* state = m_tile->downloadState();
    ASSERT_NE(state, nullptr);
    const QWidget* preview = m_tile->findChild<QWidget*>(QStringLiteral("widgetPreview"));
    // Mapped to the preview, since the indicator's own position is relative to its direct parent.
    // Its centre has to lie past the middle in both directions, which is the lower right quarter.
    const QRect corner(state->mapTo(preview, QPoint(0, 0)), state->size());
    EXPECT_TRUE(preview->rect().contains(corner));
    EXPECT_GT(corner.center().y(), preview->height() / 2);
    EXPECT_GT(corner.center().x(), preview->width() / 2);
    EXPECT_TRUE(state->isDownloadIconVisible());

    m_tile->setLoading(true);
    EXPECT_TRUE(state->isLoading());
    EXPECT_FALSE(state->isDownloadIconVisible());
    saveScreenshot(m_tile, QStringLiteral("loading"));
    m_tile->setLoading(false);
    // A failed result brings the icon back for another try, a good one removes it. setDownloaded()
    // then switches the same icon both ways with no loading before it.
    m_tile->setDownloadResult(false);
    EXPECT_FALSE(state->isLoading());
    EXPECT_TRUE(state->isDownloadIconVisible());
    saveScreenshot(m_tile, QStringLiteral("failed"));
    m_tile->setDownloadResult(true);
    EXPECT_FALSE(state->isDownloadIconVisible());
    m_tile->setDownloaded(false);
    EXPECT_TRUE(state->isDownloadIconVisible());
    m_tile->setDownloaded(true);
    EXPECT_FALSE(state->isDownloadIconVisible());
}

TEST_F(CTNListWdigetItemTemplateTest, TheMoreButtonShowsUnderThePointerOnlyWhenAllowedAndNoMenuIsOpen)
{
    m_tile->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tile));
    QWidget* preview = m_tile->findChild<QWidget*>(QStringLiteral("widgetPreview"));
    auto* more = m_tile->findChild<QToolButton*>(QStringLiteral("btnMore"));
    // The rows build on each other: leaving in the second one hides the button again, so the third
    // starts with it hidden and shows that entering does not bring it up while a menu is open.
    const struct {
        bool allowed;
        bool popupShown;
        bool shownOnEnter;
    } cases[] = { { false, false, false }, { true, false, true }, { true, true, false } };
    for (const auto& test : cases) {
        m_tile->setMoreAllowed(test.allowed);
        m_tile->setPopupShown(test.popupShown);
        // The events are sent straight to the preview and handled before sendEvent() returns, so
        // the button can be checked at once without moving the real pointer.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(preview, &enter);
        EXPECT_EQ(more->isVisible(), test.shownOnEnter) << test.allowed << test.popupShown;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(preview, &leave);
        // With a menu open, leaving changes nothing either.
        EXPECT_EQ(more->isVisible(), test.shownOnEnter && test.popupShown) << test.allowed << test.popupShown;
    }
}

TEST_F(CTNListWdigetItemTemplateTest, DeletingRemovesOnlyATemplatesOwnFolderAndNamesTheTemplate)
{
    QSignalSpy removed(m_tile, &CTNListWdigetItemTemplate::removeItem);
    const QString templates = CTNEngineManager::getTemplateExportDir();
    ASSERT_TRUE(QDir().mkpath(templates));
    const QString installed = templates + QStringLiteral("/TEMPLATE-UNDER-TEST");
    // srcPath names the file inside the template's folder, and the deletion takes the whole folder
    // around it. The folder above, which holds all templates, has to stay.
    m_tile->setTemplateInfo(QJsonObject { { "srcPath", templateFile(installed) }, { "uuid", "A1" } });
    confirmDeletion();
    EXPECT_FALSE(QDir(installed).exists());
    EXPECT_TRUE(QDir(templates).exists());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().toString(), QStringLiteral("A1"));

    // A description naming a folder elsewhere, in the application's own data or the user's files,
    // or the template folder itself, deletes nothing there.
    QTemporaryDir elsewhere;
    // The last path begins with the template folder but leads out of it through "..", so comparing
    // the beginnings of the paths is not enough to tell that it lies elsewhere.
    const QString others[] = {
        elsewhere.filePath(QStringLiteral("user files")),
        CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/templates-under-test/one"),
        templates + QStringLiteral("/../TEMPLATE-BESIDE"),
    };
    for (const QString& outside : others) {
        m_tile->setTemplateInfo(QJsonObject { { "srcPath", templateFile(outside) }, { "uuid", "B2" } });
        confirmDeletion();
        EXPECT_TRUE(QDir(outside).exists()) << qPrintable(outside);
    }
    QFile::remove(templates + QStringLiteral("/template.json"));
    m_tile->setTemplateInfo(QJsonObject { { "srcPath", templateFile(templates) }, { "uuid", "B2" } });
    confirmDeletion();
    EXPECT_TRUE(QDir(templates).exists());
    // Each deletion is reported although the folder stays: 1 for the installed template, 3 for the
    // folders elsewhere and 1 for the template folder itself.
    EXPECT_EQ(removed.count(), 5);

    // Gone already, or without a uuid.
    m_tile->setTemplateInfo(QJsonObject { { "srcPath", installed + QStringLiteral("/template.json") }, { "uuid", "C3" } });
    confirmDeletion();
    // A folder that is already gone still counts as removed and is reported. Without a uuid there
    // is nothing to name, so the count stays at 6 below.
    EXPECT_EQ(removed.count(), 6);
    m_tile->setTemplateInfo(QJsonObject {});
    confirmDeletion();
    EXPECT_EQ(removed.count(), 6);
    // These folders lie in the program's own directories, not in a temporary one, so they are
    // removed by hand; the QTemporaryDir clears itself.
    QFile::remove(templates + QStringLiteral("/template.json"));
    QDir(templates + QStringLiteral("/../TEMPLATE-BESIDE")).removeRecursively();
    QDir(CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/templates-under-test")).removeRecursively();
}

} // namespace
