#include "CTNDelFile.h"
#include "CTNGlobalSettingDialog.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNSDKCommonInterface.h"
#include "CTNStartSettingWidget.h"
#include "CTNStartToolBtn.h"
#include "CTNStartWindow.h"
#include "ExportDialogTesting.h"
#include "TNAppSettings.h"
#include "TNDraftDurationText.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNStartTestDrafts.h"
#include "TNUserInput.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QListWidgetItem*)

namespace {

TEST(TNStartTextsTest, DurationTexts)
{
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        { 3725000, "01:02:05" },
        { 3600000, "01:00:00" },
        { 5400000, "01:30:00" },
        { 65000, "01:05" },
        { 120000, "02:00" },
        { 5000, "00:05" },
        { 999, "0.99s" },
        { 480, "0.48s" },
        { 40, "0.04s" },
        { 0, "0.00s" },
        { 90000000, "01:00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST(TNStartTextsTest, WindowSizeFollowsTheDesktop)
{
    EXPECT_EQ(startWindowSize(QSize(2560, 1440)), QSize(800, 612));
    EXPECT_EQ(startWindowSize(QSize(1920, 1080)), QSize(800, 612));
    EXPECT_EQ(startWindowSize(QSize(1280, 720)), QSize(533, 408));
}

using CTNStartWidgetsTest = TNWindowTest;

// Each row reports itself but the version's; a row left looks like the others again.
TEST_F(CTNStartWidgetsTest, SettingsPanelReportsItsRows)
{
    auto* panel = new CTNStartSettingWidget(&m_window);
    panel->move(20, 20);
    panel->show();
    EXPECT_EQ(panel->size(), QSize(227, 205));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("label_version"))->text(), QStringLiteral("1.4.1"));
    qRegisterMetaType<CTNStartSettingWidget::SETTINGARROW>();
    QSignalSpy pressed(panel, &CTNStartSettingWidget::signalSettingArrowClick);
    const struct {
        const char* row;
        int reported; // 0: nothing
    } rows[] = { { "widget_Agreement", 1 }, { "widget_Private", 2 }, { "widget_Version", 0 },
        { "widget_globalSetting", 3 } };
    for (const auto& row : rows) {
        pressed.clear();
        auto* widget = panel->findChild<QWidget*>(QLatin1String(row.row));
        moveMouseAsUser(&m_window, QPoint(600, 380));
        moveMouseAsUser(widget, widget->rect().center());
        EXPECT_EQ(widget->styleSheet(), QStringLiteral("background: #222429")) << row.row;
        clickAsUser(widget);
        ASSERT_EQ(pressed.size(), row.reported ? 1 : 0) << row.row;
        if (row.reported)
            EXPECT_EQ(pressed.first().first().toInt(), row.reported) << row.row;
        moveMouseAsUser(&m_window, QPoint(600, 380));
        EXPECT_EQ(widget->styleSheet(), QStringLiteral("background: #1B1D21")) << row.row;
    }
}

TEST_F(CTNStartWidgetsTest, StartButtonShowsOnlyItsCaptionAndLightensWhenHovered)
{
    auto* button = new CTNStartToolBtn(&m_window);
    button->setGeometry(20, 20, 340, 110);
    button->setText(QStringLiteral("own text"));
    button->setCaptionText(QStringLiteral("Start"));
    button->show();
    EXPECT_EQ(button->fillColour(), QColor(37, 37, 37));
    moveMouseAsUser(&m_window, QPoint(600, 380));
    moveMouseAsUser(button, QPoint(170, 90));
    EXPECT_EQ(button->fillColour(), QColor(51, 51, 51)) << "over the caption counts";
    saveScreenshot(button, QStringLiteral("hovered"));
    moveMouseAsUser(&m_window, QPoint(600, 380));
    EXPECT_EQ(button->fillColour(), QColor(37, 37, 37));
    EXPECT_EQ(button->captionText(), QStringLiteral("Start"));
}

// One click a second across tiles; a local tile opens once until the user is back; manage mode
// clicks check the tile instead.
TEST_F(CTNStartWidgetsTest, DraftTilesReportClicksByTheirRules)
{
    auto* list = new QListWidget(&m_window);
    list->setGeometry(0, 0, 640, 400);
    list->setViewMode(QListView::IconMode);
    list->setGridSize(QSize(118, 145));
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    QList<CTNListWidgetItemDraft*> tiles;
    for (int i = 0; i < 2; ++i) {
        auto* item = new QListWidgetItem(list);
        item->setSizeHint(QSize(104, 131));
        auto* tile = new CTNListWidgetItemDraft(item, list, false);
        tile->setItemName(QStringLiteral("Draft %1").arg(i));
        list->setItemWidget(item, tile);
        tiles.append(tile);
    }
    list->show();
    qRegisterMetaType<QListWidgetItem*>();
    QSignalSpy first(tiles[0], &CTNListWidgetItemDraft::itemClicked);
    QSignalSpy second(tiles[1], &CTNListWidgetItemDraft::itemClicked);
    QTest::qWait(1100);
    clickAsUser(tiles[0]);
    clickAsUser(tiles[1]);
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 0) << "within a second of the first";
    QTest::qWait(1100);
    clickAsUser(tiles[0]);
    EXPECT_EQ(first.size(), 1) << "opening already";
    tiles[0]->onBackHome();
    QTest::qWait(1100);
    clickAsUser(tiles[0]);
    EXPECT_EQ(first.size(), 2);

    tiles[1]->setSelected(true, false);
    QTest::qWait(1100);
    clickAsUser(tiles[1]->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    EXPECT_EQ(second.size(), 0);
    EXPECT_TRUE(tiles[1]->isItemChecked());
    EXPECT_TRUE(list->item(1)->isSelected());
    tiles[1]->setSelected(false, false);
    EXPECT_FALSE(tiles[1]->isItemChecked());
    EXPECT_FALSE(list->item(1)->isSelected());
    tiles[1]->setItemChecked(true);
    EXPECT_FALSE(tiles[1]->isItemChecked()) << "outside manage mode a check is undone at once";
}

// Renaming to nothing says so and keeps the name.
TEST_F(CTNStartWidgetsTest, RenamingToNothingKeepsTheName)
{
    auto* list = new QListWidget(&m_window);
    list->setGeometry(0, 0, 640, 400);
    auto* item = new QListWidgetItem(list);
    item->setSizeHint(QSize(104, 131));
    auto* tile = new CTNListWidgetItemDraft(item, list, false);
    tile->setItemName(QStringLiteral("Trip"));
    list->setItemWidget(item, tile);
    list->show();
    qRegisterMetaType<QListWidgetItem*>();
    QSignalSpy renamed(tile, &CTNListWidgetItemDraft::itemNameChanged);
    auto* name = tile->findChild<QLineEdit*>(QStringLiteral("m_itemName"));
    name->setReadOnly(false);
    name->setFocus();
    name->selectAll();
    typeKeyAsUser(name, Qt::Key_Backspace);
    typeKeyAsUser(name, Qt::Key_Return);
    EXPECT_EQ(renamed.size(), 0);
    EXPECT_EQ(tile->itemName(), QStringLiteral("Trip"));
    EXPECT_EQ(name->text(), QStringLiteral("Trip"));
}

class CTNGlobalSettingDialogTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        clearStartWindowState();
    }
    void TearDown() override
    {
        clearStartWindowState();
        TNWindowTest::TearDown();
    }

    void run(const std::function<void(QWidget*)>& answer)
    {
        answerNextModal(answer);
        (new CTNGlobalSettingDialog(&m_window))->exec();
    }
};

// A stored 0 shows 30; emptying the cache asks first, checks "auto del" and keeps the folder;
// cancel afterwards stores nothing.
TEST_F(CTNGlobalSettingDialogTest, EmptiesTheCacheAndCancelStoresNothing)
{
    setRetainCacheDays(0);
    setAutoDelCache(false);
    const QString cache = CTNSDKCommonInterface::getCacheDir();
    QDir().mkpath(cache + QStringLiteral("/effect"));
    QFile file(cache + QStringLiteral("/effect/pack.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1025, 'x'));
    file.close();
    run([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_autoDelDays"))->value(), 30);
        auto* size = dialog->findChild<QLabel*>(QStringLiteral("label_cacheSize"));
        EXPECT_EQ(size->text(), QStringLiteral("1K"));
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("radioBtn_notDel"))->isChecked());
        answerNextModal([](QWidget* confirm) {
            EXPECT_EQ(confirm->size(), QSize(400, 185));
            saveScreenshot(confirm, QStringLiteral("confirm"));
            clickAsUser(confirm->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        });
        clickAsUser(dialog->findChild<QWidget*>(QStringLiteral("btn_delCache")));
        EXPECT_EQ(size->text(), QStringLiteral("0B"));
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("radioBtn_autoDel"))->isChecked());
        auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_templatePath"));
        path->setFocus();
        typeTextAsUser(path, QStringLiteral("/typed"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cancel")));
    });
    EXPECT_TRUE(QDir(cache).exists());
    EXPECT_FALSE(QFile::exists(cache + QStringLiteral("/effect")));
    EXPECT_FALSE(isAutoDelCache());
    EXPECT_EQ(getRetainCacheDays(), 0);
    EXPECT_TRUE(getTemplateExportPath().isEmpty()) << "cancel stored the typed folder";
}

// The template folder is the field's when the dialog is saved, typed or picked (a typed one that
// does not exist yet is made), and cancel keeps the one before; a folder that cannot be one is
// refused with a message, storing nothing, and the dialog stays for the user to mend it.
TEST_F(CTNGlobalSettingDialogTest, SaveKeepsTheTemplateFolderTheFieldSaysAndCancelTheOneBefore)
{
    QTemporaryDir root;
    const QString picked = root.filePath(QStringLiteral("picked"));
    const QString typed = root.filePath(QStringLiteral("typed/new"));
    ASSERT_TRUE(QDir().mkpath(picked));
    const auto field
        = [](QWidget* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_templatePath")); };
    const auto type = [&](QWidget* dialog, const QString& text) {
        clickAsUser(field(dialog));
        typeKeyAsUser(field(dialog), Qt::Key_A, Qt::ControlModifier);
        typeTextAsUser(field(dialog), text);
    };
    {
        const CFolderAnswer chooser(picked);
        run([&](QWidget* dialog) {
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_templateBrowse")));
            EXPECT_EQ(field(dialog)->text(), picked);
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cancel")));
        });
        EXPECT_TRUE(getTemplateExportPath().isEmpty()) << "cancel kept the picked folder";
        run([&](QWidget* dialog) {
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_templateBrowse")));
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_save")));
        });
        EXPECT_EQ(getTemplateExportPath(), picked);
    }
    run([&](QWidget* dialog) {
        EXPECT_EQ(field(dialog)->text(), picked);
        type(dialog, typed);
        saveScreenshot(dialog, QStringLiteral("typed folder"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_save")));
    });
    EXPECT_EQ(getTemplateExportPath(), typed);
    EXPECT_TRUE(QFileInfo(typed).isDir());

    bool refused = false;
    run([&](QWidget* dialog) {
        type(dialog, QStringLiteral("relative/folder"));
        answerNextModal([&](QWidget* message) {
            refused = true;
            saveScreenshot(message, QStringLiteral("refused folder"));
            clickAsUser(message->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        });
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_save")));
        EXPECT_TRUE(refused);
        EXPECT_TRUE(dialog->isVisible()) << "the refused folder closed the dialog";
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cancel")));
    });
    EXPECT_EQ(getTemplateExportPath(), typed);
    EXPECT_FALSE(QDir(QStringLiteral("relative")).exists());
}

// After the automatic clean-up the dialog shows the cache that is left: nothing, sub-folders too.
TEST_F(CTNGlobalSettingDialogTest, TheCacheSizeIsWhatTheAutomaticCleanUpLeft)
{
    const QString cache = CTNSDKCommonInterface::getCacheDir();
    for (const char* name : { "effect/pack.bin", "RecordFile/take.wav", "loose.bin" }) {
        const QString path = cache + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(700, 'x'));
    }
    setAutoDelCache(true);
    setRetainCacheDays(7);
    setDelCacheTime(QDateTime::currentDateTime().addDays(-30));
    EXPECT_EQ(removeOldCacheFiles(cache, QDateTime::currentDateTime()), 3);
    run([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("label_cacheSize"))->text(), QStringLiteral("0B"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cancel")));
    });
}

TEST_F(CTNGlobalSettingDialogTest, AGoneTemplateFolderShowsTheDefaultAndStaysStored)
{
    const QString gone = QDir::tempPath() + QStringLiteral("/gone-templates");
    QDir().mkpath(gone);
    setTemplateExportPath(gone);
    QDir(gone).removeRecursively();
    run([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_templatePath"))->text(),
            CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/templates"));
        saveScreenshot(dialog, QStringLiteral("dialog"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_save")));
    });
    EXPECT_EQ(getTemplateExportPath(), gone);
    EXPECT_EQ(getRetainCacheDays(), 30);
}

} // namespace
