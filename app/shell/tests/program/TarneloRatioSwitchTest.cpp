// A draft switched through its aspect ratios one after another, through the program's entry
// function: 16:9, 9:16, 4:3, 1:1 and back to 16:9. Whatever came before, each ratio gives its own
// shape (the size a fresh draft gets for it) in the monitor, in the document the draft saves for
// it and in the export; the reopened draft keeps every one of them.
#include "CTNEngineManager.h"
#include "CTNGraphicsItem.h"
#include "CTNItemAction.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNRaioComboBox.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTrackListWidget.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The imported clip's own shape, which every ratio's frame fits; a fresh draft of it is 1280x720.
const QSize kClipShape(1280, 720);

struct SRatioStep {
    const char* text;
    int row;
    const char* name;
    QSize size;
};

QSize mainTimelineSize()
{
    QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
    return main ? QSize(int(main->getVideoResolution().width), int(main->getVideoResolution().height)) : QSize();
}

// The size a project document gives its timeline; invalid without one.
QSize documentSize(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QStringLiteral("resWidth")))
            return QSize(attributes.value(QStringLiteral("resWidth")).toInt(),
                attributes.value(QStringLiteral("resHeight")).toInt());
    }
    return QSize();
}

// The document the draft has saved for the ratio.
QSize savedSize(const char* ratio)
{
    const QString name = QString::fromLatin1(ratio) == QStringLiteral("16v9")
        ? QStringLiteral("project.xml")
        : QStringLiteral("project_%1.xml").arg(QLatin1String(ratio));
    const QString draft
        = QDir(CTNSDKCommonInterface::getProjectsDir()).filePath(CTNEngineManager::instance()->getDraftId());
    QFile file(QDir(draft).filePath(name));
    return file.open(QIODevice::ReadOnly) ? documentSize(file.readAll()) : QSize();
}

QSize exportedSize(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height", "-of", "csv=p=0", path });
    if (!probe.waitForFinished(30000))
        return QSize();
    const QStringList sides = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().split(QLatin1Char(','));
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// A row of the open list as the screen shows it, once drawn: light text on the panels' dark ground.
void expectReadableRow(CTNItemAction* row)
{
    int ground = 0;
    int lightest = 0;
    const auto readable = [&] {
        const QPoint at = row->mapToGlobal(QPoint(0, 0));
        const QImage shown = row->screen()->grabWindow(0, at.x(), at.y(), row->width(), row->height()).toImage();
        ground = qGray(shown.pixel(2, 2));
        lightest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lightest = std::max(lightest, qGray(shown.pixel(x, y)));
        return ground < 96 && lightest - ground > 100;
    };
    EXPECT_TRUE(QTest::qWaitFor(readable, 5000))
        << "the row's text (grey " << lightest << ") on the list's dark ground (grey " << ground << ")";
}

void chooseRatio(CTNMainEditWindow* editor, const SRatioStep& step, const QString& shot)
{
    CTNRaioComboBox* box = editor->playerPanel()->ratioBox();
    ASSERT_TRUE(focusWindowAsWindowManager(box));
    // The press opens the list and waits in it until a row is clicked.
    bool listShown = false;
    QTimer::singleShot(0, box, [&] {
        listShown = QTest::qWaitFor([&] { return box->menu()->isVisible(); }, 5000);
        if (!listShown)
            return;
        saveScreenshot(screenWith({ editor, box->menu() }), shot + QStringLiteral("-list"));
        expectReadableRow(box->row(step.row));
        clickAsUser(box->row(step.row));
    });
    clickAsUser(box);
    ASSERT_TRUE(listShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->menu()->isVisible(); }, 5000));
}

// The monitor shows the clip fitted into a frame of the ratio's shape.
bool monitorShowsFrame(CTNMainEditWindow* editor, QSize frame)
{
    QImage shown;
    const bool fitted = QTest::qWaitFor(
        [&] {
            shown = monitorPicture(editor);
            const QSize difference = fittedSize(shown, kClipShape, frame) - pictureBox(shown).size();
            return std::abs(difference.width()) <= 3 && std::abs(difference.height()) <= 3;
        },
        10000);
    if (!fitted)
        ADD_FAILURE() << "the monitor shows a picture of " << pictureBox(shown).width() << "x"
                      << pictureBox(shown).height() << ", not the clip fitted into " << frame.width() << "x"
                      << frame.height() << ": " << saveScreenshot(shown, QStringLiteral("monitor-unfitted")).toStdString();
    return fitted;
}

void switchRatiosInOneDraft()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    STestVideoSpec media;
    media.width = kClipShape.width();
    media.height = kClipShape.height();
    media.frameCount = 25;
    const QString clip = QDir(folder).filePath(QStringLiteral("wide.mp4"));
    ASSERT_TRUE(VxWriteTestVideo(clip.toStdString(), media));
    ASSERT_TRUE(importAsUser(editor, folder, { "wide.mp4" }, QStringLiteral("01-import-dialog")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    // Nothing picked (a click above the rows): the monitor shows the picture alone, without a
    // picked clip's frame over it.
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    clickAsUser(list->viewport(), QPoint(list->viewport()->width() / 2, 10));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            CTNGraphicsItem* frame = editor->playerPanel()->graphicsItem();
            return !frame || !frame->isVisible();
        },
        5000));

    const SRatioStep wide { "16:9", 1, "16v9", QSize(1280, 720) };
    const SRatioStep steps[] = {
        { "9:16", 5, "9v16", QSize(720, 1280) },
        { "4:3", 2, "4v3", QSize(960, 720) },
        { "1:1", 3, "1v1", QSize(720, 720) },
        wide,
    };
    ASSERT_TRUE(restPointerOnPlayer(editor));
    CTNRaioComboBox* box = editor->playerPanel()->ratioBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == QLatin1String(wide.text); }, 5000));
    ASSERT_TRUE(monitorShowsFrame(editor, wide.size));
    int shot = 2;
    const auto numbered = [&](const char* what) {
        return QStringLiteral("%1-%2").arg(shot++, 2, 10, QLatin1Char('0')).arg(QLatin1String(what));
    };
    for (const SRatioStep& step : steps) {
        SCOPED_TRACE(step.text);
        const QString name = numbered(step.name);
        chooseRatio(editor, step, name);
        EXPECT_EQ(box->text(), QLatin1String(step.text));
        EXPECT_EQ(mainTimelineSize(), step.size);
        EXPECT_TRUE(monitorShowsFrame(editor, step.size));
        saveScreenshot(editor, name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return savedSize(step.name) == step.size; }, 10000))
            << "the draft saves the ratio at its size, not " << savedSize(step.name).width() << "x"
            << savedSize(step.name).height();
        const QString exported = exportThroughDialog(editor, 1, name + QStringLiteral("-export"));
        EXPECT_EQ(exportedSize(exported), step.size) << exported.toStdString();
        // The next export takes the draft's name again, which would ask to overwrite this one.
        QFile::remove(exported);
    }

    editor = reopenTheDraftFromHome(editor, numbered("home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(restPointerOnPlayer(editor));
    box = editor->playerPanel()->ratioBox();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == QLatin1String(wide.text); }, 20000));
    EXPECT_TRUE(monitorShowsFrame(editor, wide.size));
    const auto& saved = CTNEngineManager::instance()->getRatioTimelineData();
    for (const SRatioStep& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_TRUE(saved.contains(QLatin1String(step.name)));
        EXPECT_EQ(documentSize(saved.value(QLatin1String(step.name)).projectXml), step.size);
        EXPECT_TRUE(box->row(step.row)->exists()) << "the list marks the ratio saved";
    }
    saveScreenshot(editor, numbered("reopened"));
}

TEST(TarneloRatioSwitchTest, EveryRatioOfOneDraftHasItsOwnShape)
{
    EXPECT_EQ(runProgramSession(switchRatiosInOneDraft), 0);
}

} // namespace
