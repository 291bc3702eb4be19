// The colour button: its palette is built on the first press and marks the current colour; a
// palette colour is chosen opaque and announced, any other only painted; "More..." applies every
// colour the dialog announces.
#include "CTNColorToolButton.h"
#include "CTNColorDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class CTNColorToolButtonTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        m_button = new CTNColorToolButton(&m_window);
        m_button->setGeometry(30, 30, 46, 24);
        QObject::connect(m_button, &QToolButton::pressed, m_button, &CTNColorToolButton::initColorMenu);
        m_button->show();
    }
    // The entries marked with the blue border.
    QStringList markedEntries() const
    {
        QStringList marked;
        for (QToolButton* entry : m_button->findChildren<QToolButton*>(QStringLiteral("btn_color")))
            if (entry->styleSheet().contains(QLatin1String("#4848D8")))
                marked << entry->styleSheet().section(QLatin1Char(';'), 0, 0).mid(12);
        return marked;
    }
    QString swatchStyle() const
    {
        for (QLabel* label : m_button->findChildren<QLabel*>())
            if (label->styleSheet().contains(QLatin1String("background")))
                return label->styleSheet();
        return QString();
    }
    // Presses the button as a user does, which opens the pop-up; answers it with the step.
    void pressButton(std::function<void(QWidget* popup)> inPopup)
    {
        answerNextPopup([inPopup](QWidget* popup) {
            inPopup(popup);
            popup->close();
        });
        clickAsUser(m_button);
    }

    CTNColorToolButton* m_button = nullptr;
};

TEST_F(CTNColorToolButtonTest, ThePaletteIsBuiltOnTheFirstPressAndMarksTheColourSetBefore)
{
    QSignalSpy changed(m_button, &CTNColorToolButton::signalColorChange);
    m_button->setColor(QColor(0xE4, 0x64, 0x59, 128));
    EXPECT_EQ(changed.size(), 0) << "no palette yet";
    EXPECT_EQ(swatchStyle(), QStringLiteral("background-color:rgba(228,100,89,128);border-radius: 2px;"));

    pressButton([&](QWidget* popup) {
        EXPECT_EQ(popup->objectName(), QStringLiteral("color_menu"));
        saveScreenshot(screenWith({ &m_window, popup }), QStringLiteral("palette"));
    });
    EXPECT_EQ(m_button->findChildren<QToolButton*>(QStringLiteral("btn_color")).size(), 65);
    EXPECT_EQ(markedEntries(), QStringList { QStringLiteral("#E46459") });
    ASSERT_EQ(changed.size(), 1);
    // The palette's colour, opaque.
    EXPECT_EQ(changed.at(0).at(0).value<QColor>(), QColor(0xE4, 0x64, 0x59));

    // A second press opens the same pop-up; a click on an entry chooses it.
    QMenu* menu = m_button->menu();
    pressButton([&](QWidget* popup) {
        EXPECT_EQ(popup, static_cast<QWidget*>(menu));
        QToolButton* blue = nullptr;
        for (QToolButton* entry : popup->findChildren<QToolButton*>(QStringLiteral("btn_color")))
            if (entry->styleSheet().startsWith(QLatin1String("background: #649DEE")))
                blue = entry;
        ASSERT_NE(blue, nullptr);
        clickAsUser(blue);
    });
    EXPECT_EQ(m_button->menu(), menu);
    EXPECT_EQ(markedEntries(), QStringList { QStringLiteral("#649DEE") });
    EXPECT_EQ(changed.last().at(0).value<QColor>(), QColor(QStringLiteral("#649DEE")));

    // A colour outside the palette is only painted.
    const int before = changed.size();
    m_button->setColor(QColor(1, 2, 3, 40));
    EXPECT_EQ(changed.size(), before);
    EXPECT_TRUE(markedEntries().isEmpty());
    EXPECT_EQ(swatchStyle(), QStringLiteral("background-color:rgba(1,2,3,40);border-radius: 2px;"));
}

TEST_F(CTNColorToolButtonTest, EveryColourTheFullDialogAnnouncesIsAppliedAtOnce)
{
    pressButton([](QWidget*) {});
    QSignalSpy changed(m_button, &CTNColorToolButton::signalColorChange);
    answerNextModal([&](QWidget* modal) {
        auto* chooser = modal->findChild<QColorDialog*>();
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(QColor(QStringLiteral("#6052c5")));
        EXPECT_EQ(markedEntries(), QStringList { QStringLiteral("#6052C5") });
        chooser->setCurrentColor(QColor(10, 20, 30));
        EXPECT_TRUE(markedEntries().isEmpty());
        modal->close();
    });
    m_button->on_clicked();
    ASSERT_GE(changed.size(), 2);
    EXPECT_EQ(changed.last().at(0).value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(m_button->color(), QColor(10, 20, 30));
}

} // namespace
