// The caption editors as the template's user types into them: each keystroke reaches the caption
// and asks for the frame again; a click into an editor is reported once per focus.
#include "CTNTemplateCaption.h"
#include "CTNTemplateCaptionEdit.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateWidgetManager.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// The position in captionItems is the index by which the editors and getTextByIndex address a
// text: 0 is "One", 2 is "Three".
SVxTemplateCompoundCaptionDesc threeTexts()
{
    SVxTemplateCompoundCaptionDesc desc;
    for (const char* text : { "One", "Two", "Three" }) {
        SVxTemplateCaptionItemDesc item;
        item.text = CVxString::fromQString(QLatin1String(text));
        desc.captionItems.push_back(item);
    }
    return desc;
}

// One window with four editors: one on a plain caption and three on the items of a compound
// caption. The tests send user input to the inner text fields, then read the caption objects and
// the manager's seek signal to see what arrived.
class TemplateCaptionEditTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        SVxTemplateCaptionDesc desc;
        desc.text = CVxString::fromQString(QStringLiteral("Title"));
        caption = std::make_unique<CTNTemplateCaption>(desc);
        // A bare QObject stands in for the track's caption, and the same one serves both template
        // captions.
        caption->setTrackCaption(&shownCaption);
        compound = std::make_unique<CTNTemplateCompoundCaption>(threeTexts());
        compound->setTrackCompoundCaption(&shownCaption);

        // The caption column's backdrop.
        window.setObjectName(QStringLiteral("captionColumn"));
        window.setStyleSheet(QStringLiteral("QWidget#captionColumn { background: #1B1B1C; }"));
        auto* column = new QVBoxLayout(&window);
        column->setSpacing(20);
        // Index -1 goes with the plain caption, which has a single text; 0 to 2 pick an item of
        // the compound caption.
        plainEdit = addEditor(column, caption.get(), -1);
        for (int i = 0; i < 3; ++i)
            compoundEdits[i] = addEditor(column, compound.get(), i);
        window.resize(340, 400);
    }

    void TearDown() override
    {
        // The manager is one instance shared by the whole process, so it is destroyed here to give
        // the next test a fresh one.
        CTNTemplateWidgetManager::destroyInstance();
        TNProgramLookTest::TearDown();
    }

    CTNTemplateCaptionEdit* addEditor(QVBoxLayout* column, QObject* of, int index)
    {
        auto* editor = new CTNTemplateCaptionEdit(&window);
        editor->setFixedHeight(70);
        editor->setCaption(of, index);
        column->addWidget(editor);
        return editor;
    }

    // Key input needs the focus, which a window gets once it is active. The wait gives up after a
    // time and returns false, so the tests assert the result before they type.
    bool showWindow()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // User input has to go to the QTextEdit inside the editor, which is found by its object name.
    static QTextEdit* field(CTNTemplateCaptionEdit* editor) { return editor->findChild<QTextEdit*>(QStringLiteral("textEdit_template")); }

    QObject shownCaption;
    std::unique_ptr<CTNTemplateCaption> caption;
    std::unique_ptr<CTNTemplateCompoundCaption> compound;
    // Members are destroyed in reverse order, so the window and the editors it owns go before the
    // captions those editors were given.
    QWidget window;
    CTNTemplateCaptionEdit* plainEdit = nullptr;
    CTNTemplateCaptionEdit* compoundEdits[3] = {};
};

TEST_F(TemplateCaptionEditTest, EditorsShowTheirTextsAndEachKeystrokeReachesTheCaption)
{
    QSignalSpy seeks(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_seekTimeAfterEditCaption);
    EXPECT_EQ(field(plainEdit)->toPlainText(), QStringLiteral("Title"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(field(compoundEdits[i])->toPlainText(), compound->getTextByIndex(std::size_t(i)));
    // Showing the texts asked for no frame.
    EXPECT_EQ(seeks.count(), 0);

    ASSERT_TRUE(showWindow());
    clickAsUser(field(plainEdit));
    // The click puts the cursor wherever it landed in the text. End moves it behind the last
    // letter, so that "ab" makes "Titleab" and does not split the word.
    typeKeyAsUser(field(plainEdit), Qt::Key_End);
    typeTextAsUser(field(plainEdit), QStringLiteral("ab"));
    EXPECT_EQ(caption->captionDesc().text.toQString(), QStringLiteral("Titleab"));
    // Two letters make two requests; the click and the End key change no text and add none.
    EXPECT_EQ(seeks.count(), 2);

    clickAsUser(field(compoundEdits[1]));
    typeKeyAsUser(field(compoundEdits[1]), Qt::Key_End);
    typeTextAsUser(field(compoundEdits[1]), QStringLiteral("!"));
    EXPECT_EQ(compound->getTextByIndex(1), QStringLiteral("Two!"));
    // The neighbouring item is read too, to show that an editor writes to its own index alone.
    EXPECT_EQ(compound->getTextByIndex(0), QStringLiteral("One"));
    // The spy counts for all editors together: two from the plain one and one from this one.
    EXPECT_EQ(seeks.count(), 3);
    saveScreenshot(&window, "typed");
}

TEST_F(TemplateCaptionEditTest, AnEmptiedEditorLeavesTheCaptionItsLastText)
{
    ASSERT_TRUE(showWindow());
    QSignalSpy seeks(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_seekTimeAfterEditCaption);
    clickAsUser(field(compoundEdits[2]));
    typeKeyAsUser(field(compoundEdits[2]), Qt::Key_End);
    // "Three" has five letters. The first four presses shorten the caption down to "T"; the fifth
    // empties the field but is not passed on, so the caption keeps "T". The frame is still asked
    // for on each press, which makes five.
    for (int i = 0; i < 5; ++i)
        typeKeyAsUser(field(compoundEdits[2]), Qt::Key_Backspace);
    EXPECT_TRUE(field(compoundEdits[2])->toPlainText().isEmpty());
    EXPECT_EQ(compound->getTextByIndex(2), QStringLiteral("T"));
    EXPECT_EQ(seeks.count(), 5);

    // A caption gone: the keystroke only asks for the frame.
    caption.reset();
    clickAsUser(field(plainEdit));
    typeTextAsUser(field(plainEdit), QStringLiteral("x"));
    // The editor outlives its caption here: the sixth request follows the five above though there
    // is no caption left to write to.
    EXPECT_EQ(seeks.count(), 6);
}

TEST_F(TemplateCaptionEditTest, AClickIntoAnEditorIsReportedOncePerFocus)
{
    // The spies are attached before the window is shown, so that the focus given on opening is
    // counted as well.
    QSignalSpy plainClicks(plainEdit, &CTNTemplateCaptionEdit::captionEditClicked);
    QSignalSpy compoundClicks(compoundEdits[0], &CTNTemplateCaptionEdit::captionEditClicked);
    // The window gives its first editor the focus when it opens.
    ASSERT_TRUE(showWindow());
    EXPECT_EQ(plainClicks.count(), 1);
    clickAsUser(field(compoundEdits[0]));
    // The second click finds the editor already focused and adds no report.
    clickAsUser(field(compoundEdits[0]));
    EXPECT_EQ(compoundClicks.count(), 1);
    clickAsUser(field(plainEdit));
    clickAsUser(field(plainEdit));
    // One report came from the opening and one from this return of the focus; the repeated click
    // adds none.
    EXPECT_EQ(plainClicks.count(), 2);
    clickAsUser(field(compoundEdits[0]));
    EXPECT_EQ(compoundClicks.count(), 2);
}

} // namespace
