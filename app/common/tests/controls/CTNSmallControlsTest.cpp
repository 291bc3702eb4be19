#include "CTNComboBox.h"
#include "CTNElidedLabel.h"
#include "CTNIconPushBtn.h"
#include "CTNLabelCover.h"
#include "CTNLabelIcon.h"
#include "CTNLabelTag.h"
#include "CTNPolicyDialog.h"
#include "CTNProgressWidget.h"
#include "CTNSpinBox.h"
#include "CTNTitlePushBtn.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

using CTNSmallControlsTest = TNWindowTest;

QPixmap filled(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

QColor iconColour(const QWidget* button)
{
    const QLabel* icon = button->findChild<QLabel*>();
    const QPixmap shown = icon->pixmap(Qt::ReturnByValue);
    return shown.isNull() ? QColor() : shown.toImage().pixelColor(4, 4);
}

// Toggling changes the picture only with a picture for each of three states; disabling without a
// disabled picture leaves the button as it was.
TEST_F(CTNSmallControlsTest, IconPushButtonPicturesFollowItsState)
{
    CTNIconPushBtn two(&m_window);
    two.setCheckable(true);
    two.setIconSize(QSize(16, 16));
    two.setStateIcon(0, filled(Qt::gray));
    two.setStateIcon(1, filled(Qt::white));
    two.show();
    two.setChecked(true);
    EXPECT_EQ(iconColour(&two), QColor(Qt::gray)) << "two pictures: toggling keeps the picture";

    CTNIconPushBtn three(&m_window);
    three.setCheckable(true);
    three.setIconSize(QSize(16, 16));
    three.setStateIcon(0, filled(Qt::gray));
    three.setStateIcon(1, filled(Qt::white));
    three.setStateIcon(2, filled(Qt::blue));
    three.setChecked(true);
    EXPECT_EQ(iconColour(&three), QColor(Qt::white));
    three.setChecked(false);
    EXPECT_EQ(iconColour(&three), QColor(Qt::blue));
    three.setEnabled(false);
    EXPECT_EQ(iconColour(&three), QColor(Qt::gray));
    EXPECT_EQ(three.styleSheet(), QStringLiteral("background: transparent;"));

    CTNIconPushBtn none(&m_window);
    none.setStyleSheet(QStringLiteral("color: red;"));
    none.setEnabled(false);
    EXPECT_EQ(none.styleSheet(), QStringLiteral("color: red;"));
}

// Labels of one size showing one picture share its scaled copy; a new size or a repainted picture
// is scaled afresh rather than taken from the shared copy.
TEST_F(CTNSmallControlsTest, IconLabelsShareAScaledPictureButNeverAStaleOne)
{
    QPixmap large(1280, 720);
    large.fill(Qt::red);
    CTNLabelIcon first(&m_window);
    CTNLabelIcon second(&m_window);
    for (CTNLabelIcon* label : { &first, &second }) {
        label->setFixedSize(32, 32);
        label->setIconPixmap(large);
        label->show();
    }
    const QPixmap shared = first.pixmap(Qt::ReturnByValue);
    EXPECT_EQ(shared.size(), QSize(32, 18));
    EXPECT_EQ(second.pixmap(Qt::ReturnByValue).cacheKey(), shared.cacheKey());

    second.setFixedSize(64, 64);
    EXPECT_EQ(second.pixmap(Qt::ReturnByValue).size(), QSize(64, 36));
    large.fill(Qt::blue);
    first.setIconPixmap(large);
    EXPECT_EQ(first.pixmap(Qt::ReturnByValue).toImage().pixelColor(16, 9), QColor(Qt::blue));
}

TEST_F(CTNSmallControlsTest, TitleButtonColoursItsTitleByState)
{
    CTNTitlePushBtn button(&m_window, QStringLiteral("#D4D4D4"), QStringLiteral("12px"));
    button.setCheckable(true);
    button.setEnabled(false);
    EXPECT_TRUE(button.titleLabel()->styleSheet().contains(QStringLiteral("#414141")));
    button.setEnabled(true);
    EXPECT_TRUE(button.titleLabel()->styleSheet().contains(QStringLiteral("#FF0000")));
    button.setMyChecked(false);
    EXPECT_TRUE(button.titleLabel()->styleSheet().contains(QStringLiteral("#A0A0A0")));
    button.setMyChecked(true);
    EXPECT_TRUE(button.titleLabel()->styleSheet().contains(QStringLiteral("#FFFFFF")));
    EXPECT_TRUE(button.isChecked());
}

// A 200 by 112 picture in a 100 by 100 label: scaled to 100 by 56, the radius takes 4 off the
// side that fills the label, and it is painted centred, at (2, 22).
TEST_F(CTNSmallControlsTest, CoverIsTrimmedByItsRadiusAndCentred)
{
    CTNLabelCover cover(&m_window);
    cover.setFixedSize(100, 100);
    QPixmap picture(200, 112);
    picture.fill(Qt::red);
    cover.setCover(picture, 4, true, false);
    EXPECT_EQ(cover.coverSize(), QSize(96, 56));
    cover.show();
    const QImage shown = cover.grab().toImage();
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, 30), QColor(Qt::red)) << "from x 2, y 22";

    CTNLabelCover thumbnail(&m_window);
    thumbnail.setCover(picture, 4, false, false);
    EXPECT_EQ(thumbnail.pixmap(Qt::ReturnByValue).size(), QSize(28, 28));
}

TEST_F(CTNSmallControlsTest, TagReportsItsTextWhenItsCrossIsClicked)
{
    auto* tag = new CTNLabelTag(QStringLiteral("travel"), true, &m_window);
    tag->move(20, 20);
    tag->show();
    QSignalSpy deleted(tag, &CTNLabelTag::deleteClicked);
    clickAsUser(tag->findChild<CTNIconPushBtn*>());
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.first().first().toString(), QStringLiteral("travel"));
    saveScreenshot(&m_window, QStringLiteral("tag"));
}

TEST_F(CTNSmallControlsTest, AnEmptyComboBoxOpensNothing)
{
    auto* box = new CTNComboBox(&m_window);
    box->setGeometry(20, 20, 160, 24);
    box->show();
    clickAsUser(box);
    EXPECT_FALSE(box->view()->isVisible());
    box->addItems({ QStringLiteral("1080p"), QStringLiteral("720p") });
    box->showPopup();
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->view()->window()->width(), box->width());
    EXPECT_EQ(box->view()->window()->pos(), box->mapToGlobal(QPoint(0, box->height())));
    box->hidePopup();
}

// Dragging across the number changes it by a step a pixel, up to the range's end and back at
// once; a click without a drag gives it the keyboard; Up and Down and the wheel change nothing.
TEST_F(CTNSmallControlsTest, SpinBoxIsDraggedAcrossItsNumber)
{
    auto* box = new CTNSpinBox(&m_window);
    box->setGeometry(40, 40, 80, 20);
    box->setRange(0, 20);
    box->setValue(5);
    box->show();
    // Dragging is for a box without the keyboard; the window gives it the focus as it shows.
    QCoreApplication::processEvents();
    box->clearFocus();
    QSignalSpy started(box, &CTNSpinBox::startTracking);
    QSignalSpy ended(box, &CTNSpinBox::endTracking);
    QLineEdit* number = box->findChild<QLineEdit*>();
    const QPoint middle = number->rect().center();
    QTest::mousePress(
        number->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, number->mapTo(number->window(), middle));
    for (int dx : { 4, 14, 18 })
        QTest::mouseMove(number->window()->windowHandle(), number->mapTo(number->window(), middle + QPoint(dx, 0)));
    QTest::mouseRelease(number->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        number->mapTo(number->window(), middle + QPoint(18, 0)));
    EXPECT_GT(box->value(), 5);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(ended.size(), 1);

    box->setValue(20);
    box->clearFocus();
    dragAsUser(number, middle, QPoint(-30, 0));
    EXPECT_LT(box->value(), 20) << "dragging back from the end acts at once";

    box->clearFocus();
    clickAsUser(number);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(ended.size(), 2) << "a click without a drag ends nothing";
    EXPECT_TRUE(number->hasSelectedText());
    const int value = box->value();
    typeKeyAsUser(number, Qt::Key_Up);
    typeKeyAsUser(number, Qt::Key_Down);
    EXPECT_EQ(box->value(), value);
    saveScreenshot(&m_window, QStringLiteral("spin-box"));
}

TEST_F(CTNSmallControlsTest, ProgressRowShowsItsPercentageAndState)
{
    CTNProgressWidget row(&m_window);
    row.resize(350, 30);
    row.setFileName(QStringLiteral("/home/user/Videos/holiday.mp4"));
    row.setProgress(0.0625f);
    const QList<QLabel*> labels = row.findChildren<QLabel*>(QStringLiteral("uploadprogresslabel"));
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->toolTip(), QStringLiteral("holiday.mp4"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("6.25%"));
    EXPECT_EQ(labels[2]->text(), QStringLiteral("Uploading"));
    row.show();
    row.setFinished(true);
    EXPECT_EQ(labels[2]->text(), QStringLiteral("Uploaded"));
    EXPECT_FALSE(labels[1]->isVisible());
}

TEST_F(CTNSmallControlsTest, PolicyDialogShowsItsDocumentOrNothing)
{
    for (const char* path : { ":/res/policy/ServiceAgreeMent.html", ":/res/policy/missing.html" }) {
        auto* dialog = new CTNPolicyDialog(QStringLiteral("Agreement"), QLatin1String(path), &m_window);
        answerNextModal([&](QWidget* modal) {
            auto* view = modal->findChild<QTextEdit*>(QStringLiteral("textedit_bk_white"));
            ASSERT_TRUE(view);
            EXPECT_EQ(view->toPlainText().isEmpty(), QByteArray(path).contains("missing")) << path;
            EXPECT_EQ(modal->size(), QSize(720, 800));
            saveScreenshot(modal, QString::fromLatin1(path).section(QLatin1Char('/'), -1));
            typeKeyAsUser(modal, Qt::Key_Escape);
        });
        dialog->exec();
    }
}

// A label too narrow for its text shows what an elided plain label shows, cut where its mode
// says, and still answers its whole text to whoever reads it.
TEST_F(CTNSmallControlsTest, ElidedLabelShowsAnEllipsisButKeepsItsText)
{
    const struct {
        const char* text;
        Qt::TextElideMode mode;
        const char* shot;
    } cases[] = {
        { "A very long project name that no title bar can hold", Qt::ElideRight, "elided" },
        { "/home/someone/Documents/TarneloProjects", Qt::ElideMiddle, "elided-middle" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString name = QString::fromLatin1(c.text);
        CTNElidedLabel elided(name, &m_window, c.mode);
        elided.setStyleSheet(QStringLiteral("color: #D4D4D4; background: #202020;"));
        elided.setGeometry(0, 0, 120, 26);
        elided.show();
        QLabel plain(elided.fontMetrics().elidedText(name, c.mode, 120), &m_window);
        plain.setStyleSheet(elided.styleSheet());
        plain.setGeometry(0, 30, 120, 26);
        plain.show();
        ASSERT_TRUE(plain.text().contains(QChar(0x2026)));
        EXPECT_EQ(elided.text(), name);
        EXPECT_GT(elided.sizeHint().width(), 120);
        EXPECT_EQ(elided.grab().toImage(), plain.grab().toImage());
        saveScreenshot(&elided, QLatin1String(c.shot));

        elided.resize(elided.sizeHint());
        plain.setText(name);
        plain.resize(elided.size());
        EXPECT_EQ(elided.grab().toImage(), plain.grab().toImage()) << "a label wide enough shows all of it";
    }
}

} // namespace
