// The box that names files: a few named whole, a long path shortened in its middle, hundreds told
// by their number, and the box as tall as its lines, on the screen.
#include "TNFileListMessage.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

using TNFileListMessageTest = TNWindowTest;

TEST_F(TNFileListMessageTest, ItNamesTheFirstFilesWholeOrShortenedAndCountsTheRest)
{
    const QString longPath
        = QStringLiteral("/home/user/") + QString(600, QLatin1Char('d')) + QStringLiteral("/end.mp4");
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("/home/user/Videos/clip-%1.mp4").arg(i));
    const struct {
        const char* what;
        QStringList files;
        QStringList named;
        QString counted;
    } cases[] = {
        { "two", { QStringLiteral("/a/one.mp4"), QStringLiteral("/b/two.mov") },
            { QStringLiteral("/a/one.mp4"), QStringLiteral("/b/two.mov") }, QString() },
        { "a long path", { longPath }, { QStringLiteral("/home/user/"), QStringLiteral("/end.mp4") }, QString() },
        { "hundreds", many, many.mid(0, kListedFiles), QStringLiteral("and 292 more") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        QSize size;
        answerNextModal([&](QWidget* box) {
            text = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
            size = box->size();
            saveScreenshot(box, QString::fromLatin1(c.what));
            clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
        });
        EXPECT_FALSE(execFileListMessage(QStringLiteral("Media files are missing"), QStringLiteral("Not found:"),
            c.files, QStringLiteral("Go on?"), &m_window, true));
        for (const QString& named : c.named)
            EXPECT_TRUE(text.contains(named)) << named.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("clip-8.mp4")), false);
        if (!c.counted.isEmpty())
            EXPECT_TRUE(text.contains(c.counted)) << text.toStdString();
        EXPECT_FALSE(text.contains(longPath)) << "a path wider than the box is shortened";
        EXPECT_TRUE(text.startsWith(QStringLiteral("Not found:")) && text.endsWith(QStringLiteral("Go on?")));
        EXPECT_EQ(size.width(), 480);
        EXPECT_LT(size.height(), QGuiApplication::primaryScreen()->availableGeometry().height());
    }
}

} // namespace
