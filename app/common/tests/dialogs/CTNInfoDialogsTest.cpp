#include "CTNAboutDialog.h"
#include "CTNPolicyDialog.h"
#include "CTNShorCutDialog.h"
#include "CTNUpdateDialog.h"
#include "CTNVersionUpdateDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <functional>

namespace {

using CTNInfoDialogsTest = TNWindowTest;

QString titleOf(const QWidget* dialog)
{
    const QLabel* title = dialog->findChild<QLabel*>(QStringLiteral("label_14px"));
    return title ? title->text() : QString();
}

QLabel* labelWithText(const QWidget* dialog, const QString& text)
{
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Each dialog opens as the callers run it, titled, without the base's button bar, and is closed by
// its title bar's close button or Escape, and deleted.
TEST_F(CTNInfoDialogsTest, EachDialogShowsItsTitleAndClosesByItsCloseButtonOrEscape)
{
    const struct {
        const char* name;
        std::function<CTNBaseDialog*(QWidget*)> make;
        const char* title;
        QSize size;
    } cases[] = {
        { "about", [](QWidget* p) { return new CTNAboutDialog(p); }, "About", QSize(340, 310) },
        { "version", [](QWidget* p) { return new CTNVersionUpdateDialog(p); }, "Version", QSize(360, 240) },
        { "policy",
            [](QWidget* p) {
                return new CTNPolicyDialog(
                    QStringLiteral("Agreement"), QStringLiteral(":/res/policy/ServiceAgreeMent.html"), p);
            },
            "Agreement", QSize(720, 800) },
        { "shortcut", [](QWidget* p) { return new CTNShorCutDialog(nullptr, p); }, "Shortcut", QSize(430, 350) },
    };
    for (const bool byEscape : { false, true }) {
        for (const auto& c : cases) {
            QPointer<CTNBaseDialog> dialog = c.make(&m_window);
            answerNextModal([&](QWidget* modal) {
                EXPECT_EQ(modal, dialog.data()) << c.name;
                EXPECT_EQ(titleOf(modal), QLatin1String(c.title)) << c.name;
                EXPECT_EQ(modal->size(), c.size) << c.name;
                const QWidget* buttonBar = modal->findChild<QPushButton*>(QStringLiteral("btn_ok"))->parentWidget();
                EXPECT_FALSE(buttonBar->isVisible()) << c.name;
                if (byEscape)
                    typeKeyAsUser(modal, Qt::Key_Escape);
                else
                    clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_close")));
            });
            EXPECT_EQ(dialog->exec(), QDialog::Rejected) << c.name;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(dialog) << c.name << ": deleted on close";
        }
    }
}

// The badge follows the product name on its right, 2 pixels below its centre, wherever the dialog
// is and after every repaint.
TEST_F(CTNInfoDialogsTest, TheAboutBadgeSitsRightOfTheProductName)
{
    CTNAboutDialog dialog(&m_window);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QLabel* badge = labelWithText(&dialog, QStringLiteral("V1.4.1"));
    QLabel* name = dialog.findChild<QLabel*>(QStringLiteral("label_16px"));
    ASSERT_TRUE(badge);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Tarnelo-PC"));
    EXPECT_EQ(badge->height(), 20);
    EXPECT_TRUE(badge->styleSheet().contains(QStringLiteral("background: #4848D8")));
    for (const QPoint at : { QPoint(100, 60), QPoint(340, 200) }) {
        dialog.move(at);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.repaint();
        EXPECT_EQ(badge->x(), name->x() + name->width() + 5);
        EXPECT_EQ(badge->y(), name->y() + (name->height() - badge->height()) / 2 + 2);
        EXPECT_EQ(badge->parentWidget(), name->parentWidget());
    }
    EXPECT_TRUE(labelWithText(&dialog, QStringLiteral("make montage easier")));
    saveScreenshot(&dialog, QStringLiteral("about"));
}

TEST_F(CTNInfoDialogsTest, TheVersionDialogShowsTheVersionAndItsCheckButtonChangesNothing)
{
    CTNVersionUpdateDialog dialog(&m_window);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(labelWithText(&dialog, QStringLiteral("Tarnelo Professional")));
    EXPECT_TRUE(labelWithText(&dialog, QStringLiteral("current version:")));
    EXPECT_TRUE(labelWithText(&dialog, QStringLiteral("1.4.1")));
    QSignalSpy finished(&dialog, &QDialog::finished);
    QPushButton* check = dialog.findChild<QPushButton*>(QStringLiteral("btn_check"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->text(), QStringLiteral("Check"));
    EXPECT_EQ(check->height(), 30);
    clickAsUser(check);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    saveScreenshot(&dialog, QStringLiteral("version"));
}

// A document that cannot be read leaves the white view empty under the given title.
TEST_F(CTNInfoDialogsTest, ThePolicyDialogShowsTheDocumentOrNothing)
{
    const struct {
        const char* path;
        bool empty;
    } cases[] = {
        { ":/res/policy/PrivacyPolicy_ch.html", false },
        { ":/res/policy/NoSuchDocument.html", true },
    };
    for (const auto& c : cases) {
        CTNPolicyDialog dialog(QStringLiteral("Policy"), QLatin1String(c.path), &m_window);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        const QTextEdit* view = dialog.findChild<QTextEdit*>(QStringLiteral("textedit_bk_white"));
        ASSERT_TRUE(view) << c.path;
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->toPlainText().trimmed().isEmpty(), c.empty) << c.path;
        EXPECT_EQ(titleOf(&dialog), QStringLiteral("Policy"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        saveScreenshot(&dialog, c.empty ? QStringLiteral("missing") : QStringLiteral("privacy"));
    }
}

TEST(CTNShorCutKeyCapsTest, AShortcutIsSplitIntoItsKeys)
{
    const struct {
        QKeySequence shortcut;
        QStringList caps;
    } cases[] = {
        { QKeySequence(Qt::CTRL + Qt::Key_Z), { "Ctrl", "Z" } },
        { QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_G), { "Ctrl", "Shift", "G" } },
        { QKeySequence(Qt::Key_Plus), { "+" } },
        { QKeySequence(Qt::Key_Minus), { "-" } },
        { QKeySequence(Qt::Key_Space), { "Space" } },
        { QKeySequence(Qt::Key_Delete), { "Del" } },
        { QKeySequence(), { "" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTNShorCutDialog::keyCaps(c.shortcut), c.caps) << c.shortcut.toString().toStdString();
}

QStringList rowTexts(const QWidget* row)
{
    QStringList texts;
    for (const QLabel* label : row->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// One row per action, in the source's order: its text, then a cap per key; no shortcut gives one
// empty cap.
TEST_F(CTNInfoDialogsTest, TheShortcutDialogHasARowPerActionWithItsKeyCaps)
{
    QMenu source;
    const struct {
        const char* text;
        QKeySequence shortcut;
        QStringList row;
    } rows[] = {
        { "Undo", QKeySequence(Qt::CTRL + Qt::Key_Z), { "Undo", "Ctrl", "Z" } },
        { "Enlarge", QKeySequence(Qt::Key_Plus), { "Enlarge", "+" } },
        { "Reduce", QKeySequence(Qt::Key_Minus), { "Reduce", "-" } },
        { "Play/Pause", QKeySequence(Qt::Key_Space), { "Play/Pause", "Space" } },
        { "Forward", QKeySequence(Qt::Key_Right), { "Forward", "Right" } },
        { "NextIn/Out", QKeySequence(Qt::Key_Down), { "NextIn/Out", "Down" } },
        { "Import", QKeySequence(), { "Import", "" } },
    };
    for (const auto& r : rows)
        source.addAction(QLatin1String(r.text))->setShortcut(r.shortcut);
    CTNShorCutDialog dialog(&source, &m_window);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    const QList<QWidget*> shown = dialog.findChildren<QWidget*>(QStringLiteral("action_container"));
    ASSERT_EQ(shown.size(), int(std::size(rows)));
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(rowTexts(shown[i]), rows[i].row) << rows[i].text;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveScreenshot(&dialog, QStringLiteral("rows"));
}

// Stands in for the desktop's URL handler.
class TNUrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void record(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Ok hands a web address to the desktop and nothing else; Cancel only closes.
class CTNUpdateDialogTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        for (const char* scheme : { "https", "http", "file" })
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "record");
    }
    void TearDown() override
    {
        for (const char* scheme : { "https", "http", "file" })
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        TNWindowTest::TearDown();
    }

    TNUrlRecorder m_opened;
};

TEST_F(CTNUpdateDialogTest, OkOpensAWebAddressAndCancelOpensNothing)
{
    const struct {
        const char* address;
        const char* press;
        bool opens;
    } cases[] = {
        { "https://downloads.example.org/tarnelo-1.5.0.deb", "btn_ok", true },
        { "https://downloads.example.org/tarnelo-1.5.0.deb", "btn_cancel", false },
        { "file:///usr/bin/xterm", "btn_ok", false },
        { "", "btn_ok", false },
    };
    for (const auto& c : cases) {
        m_opened.urls.clear();
        QPointer<CTNUpdateDialog> dialog = new CTNUpdateDialog(QLatin1String(c.address), &m_window);
        answerNextModal([&](QWidget* modal) {
            saveScreenshot(modal, QStringLiteral("prompt"));
            clickAsUser(modal->findChild<QPushButton*>(QLatin1String(c.press)));
        });
        dialog->exec();
        EXPECT_EQ(m_opened.urls.size(), c.opens ? 1 : 0) << c.address << " " << c.press;
        if (c.opens && !m_opened.urls.isEmpty())
            EXPECT_EQ(m_opened.urls.first(), QUrl(QLatin1String(c.address)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog) << "deleted on close";
    }
}

} // namespace

#include "CTNInfoDialogsTest.moc"
