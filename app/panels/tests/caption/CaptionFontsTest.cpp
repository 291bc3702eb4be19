// The application's caption fonts: the list file read into the font map, and the caption panel's
// font box over an application folder of the test's own that ships DejaVu Sans.
#include "CTNCaptionEditPanel.h"
#include "CTNClipData.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "PanelTesting.h"
#include "TNAppRegistries.h"
#include "TNCaptionFonts.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An absolute path on the machine that runs the tests. The font box fixture asserts that the file
// exists before it copies it.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Writes the list where loadFontMap is expected to find it below folder. The folder must be made
// before the file can be opened, which the order of the && keeps. Opening for writing truncates,
// so a second call replaces the former list. A folder, open or write that fails gives false, as
// does a partial write.
bool writeList(const QString& folder, const QByteArray& json)
{
    QFile file(folder + QStringLiteral("/Font/Fontinfo.json"));
    return QDir().mkpath(folder + QStringLiteral("/Font")) && file.open(QIODevice::WriteOnly)
        && file.write(json) == json.size();
}

TEST(CaptionFontListTest, OnlyObjectsWithTwoStringsNameAFont)
{
    // Each row pairs a list with the map it must give for the folder "/app". Entries that are not
    // objects, such as the 3 and "d", are passed over without losing their neighbours. Backslashes
    // become slashes, so "\Font\w.ttf" ends as "/app/Font/w.ttf". Of two entries with one name the
    // later wins. An object at the top, broken JSON and empty text give an empty map.
    const struct {
        const char* json;
        QMap<QString, QString> fonts;
    } cases[] = {
        { R"([{"packageName":"A","packagePath":"/Font/a.ttf"},{"packageName":"System","packagePath":"/Font/s.ttf"},3])",
            { { "A", "/app/Font/a.ttf" }, { "System", "/app/Font/s.ttf" } } },
        { R"([{"packageName":"W","packagePath":"\\Font\\w.ttf"}])", { { "W", "/app/Font/w.ttf" } } },
        { R"([{"packageName":"A","packagePath":"/1.ttf"},{"packageName":"A","packagePath":"/2.ttf"}])",
            { { "A", "/app/2.ttf" } } },
        // A repeated key: the last is kept, and nothing of the first leaks.
        { R"([{"packageName":"A","packagePath":"/1.ttf","packagePath":"/2.ttf"}])", { { "A", "/app/2.ttf" } } },
        { R"([{"packageName":"A"},{"packagePath":"/b.ttf"},{"packageName":1,"packagePath":"/c.ttf"},"d"])", {} },
        { R"({"packageName":"A","packagePath":"/a.ttf"})", {} },
        { R"([{"packageName":"A","packagePath":"/a.ttf"})", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readFontList(c.json, QStringLiteral("/app")), c.fonts) << c.json;
}

// Both font maps belong to the whole process, so they are emptied after each test to keep one
// test's fonts out of the next.
class CaptionFontMapTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        captionFontMap().clear();
        captionFontFamilyMap().clear();
    }
    QTemporaryDir folder;
};

TEST_F(CaptionFontMapTest, ReadingAgainReplacesPathsAndAMissingListLeavesTheMap)
{
    ASSERT_TRUE(writeList(folder.path(), R"([{"packageName":"A","packagePath":"/a.ttf"}])"));
    loadFontMap(folder.path());
    ASSERT_TRUE(writeList(folder.path(),
        R"([{"packageName":"A","packagePath":"/b.ttf"},)"
        R"({"packageName":"B","packagePath":"/c.ttf"}])"));
    loadFontMap(folder.path());
    const QMap<QString, QString> expected { { "A", folder.path() + "/b.ttf" }, { "B", folder.path() + "/c.ttf" } };
    EXPECT_EQ(captionFontMap(), expected);
    // This folder holds no Font/Fontinfo.json. Loading from it must keep the two entries read
    // before instead of emptying the map.
    QTemporaryDir empty;
    loadFontMap(empty.path());
    EXPECT_EQ(captionFontMap(), expected);
}

// The panel is a member and is therefore built before SetUp loads the font map, so the listed
// fonts reach its box after construction. The application folder is temporary and has to outlive
// the panel's use of its font file; being declared first, it is destroyed last.
class CaptionFontBoxTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kDejaVu)) << "fonts-dejavu-core";
        ASSERT_TRUE(QDir().mkpath(application.path() + "/Font"));
        ASSERT_TRUE(QFile::copy(kDejaVu, application.path() + "/Font/dejavu.ttf"));
        // The "System" entry names a file that is not there. The box must still offer it, and
        // without a file.
        ASSERT_TRUE(writeList(application.path(),
            R"([{"packageName":"Deja","packagePath":"/Font/dejavu.ttf"},)"
            R"({"packageName":"System","packagePath":"/Font/none.ttf"}])"));
        loadFontMap(application.path());
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        caption = timeline->addModularCaption(QStringLiteral("Hello"), 0, 2000000);
        ASSERT_NE(caption, nullptr);
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
        ASSERT_NO_FATAL_FAILURE(selectAndShow(*list, caption, panel, 420, 760));
        panel.setCaption(caption);
        box = panel.findChild<CTNComboBox*>(QStringLiteral("comBox_Font"));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        // The selection refers to the caption, so it is cleared before the base class takes the
        // timeline down.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        TimelineEditorTest::TearDown();
        captionFontMap().clear();
        captionFontFamilyMap().clear();
    }
    CTNClipData* view() const { return shownItemOf(*list, caption); }
    // Chosen with the keyboard, as a user steps through the box.
    void choose(const QString& text)
    {
        // Home goes to row 0 and each Down goes one row further, so the row index is the number of
        // Down presses; for row 0 there are none. The rows passed on the way are chosen too, and
        // each records an undo step.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentText(), text);
    }

    QTemporaryDir application;
    CTNTimelineCaption* caption = nullptr;
    CTNCaptionEditPanel panel;
    CTNComboBox* box = nullptr;
};

TEST_F(CaptionFontBoxTest, TheApplicationsFontsComeFirstAndAreChosenByTheirFiles)
{
    ASSERT_GE(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Deja");
    EXPECT_EQ(box->itemData(0).toString(), application.path() + "/Font/dejavu.ttf");
    EXPECT_EQ(box->itemText(1), "System");
    EXPECT_TRUE(box->itemData(1).toString().isEmpty()) << "the default font names no file";
    EXPECT_TRUE(box->itemData(2).toString().isEmpty()) << "a system family names no file";

    choose("DejaVu Serif");
    EXPECT_EQ(caption->getFontFamily(), "DejaVu Serif");
    choose("Deja");
    EXPECT_EQ(caption->getFontFilePath(), application.path() + "/Font/dejavu.ttf");
    EXPECT_EQ(caption->getFontFamily(), "DejaVu Sans");
    // "System" empties the family but not the file path, so the path of the font chosen before is
    // still expected.
    choose("System");
    EXPECT_TRUE(caption->getFontFamily().isEmpty());
    EXPECT_EQ(caption->getFontFilePath(), application.path() + "/Font/dejavu.ttf") << "the file stays";
    // Every item the keys passed over was a step of its own.
    while (CTNCommandManager::instance()->canUndo())
        CTNCommandManager::instance()->undo();
    EXPECT_TRUE(caption->getFontFamily().isEmpty());
    EXPECT_TRUE(caption->getFontFilePath().isEmpty());
}

TEST_F(CaptionFontBoxTest, ACaptionsFamilyShowsTheListedFontOfThatFamilyFirst)
{
    // A style in brackets after the family is ignored in the match. The unknown family comes after
    // the row that shows "DejaVu Serif", so its "Deja" cannot be left over from the row before.
    const struct {
        const char* family;
        const char* shown;
    } cases[] = {
        { "DejaVu Sans", "Deja" },
        { "DejaVu Sans [Book]", "Deja" },
        { "DejaVu Serif", "DejaVu Serif" },
        { "No Such Family", "Deja" },
        { "", "Deja" },
    };
    for (const auto& c : cases) {
        caption->setFontFamily(QString::fromLatin1(c.family));
        panel.setCaption(caption);
        EXPECT_EQ(box->currentText(), c.shown) << c.family;
    }
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "showing a font records nothing";
}

} // namespace
