// The draft settings dialog: filled from the caller's settings, the two import boxes always
// opposite, and read back without the folder or the import label.
#include "CTNDraftSettingDialog.h"
#include "CTNCheckBox.h"
#include "CTNComboBox.h"
#include "ITNDraftRatioNames.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class CListedRatios : public ITNDraftRatioNames {
public:
    QStringList draftRatioNames() const override { return { QStringLiteral("16v9"), QStringLiteral("9v16") }; }
};

class CTNDraftSettingDialogTest : public TNWindowTest {
protected:
    void TearDown() override
    {
        installDraftRatioNames(nullptr);
        TNWindowTest::TearDown();
    }
    static QJsonObject settings()
    {
        return { { QStringLiteral("ProjectName"), QStringLiteral("Holiday") },
            { QStringLiteral("Path"), QStringLiteral("/home/user/.local/share/Tarnelo/drafts/42") },
            { QStringLiteral("ImportType"), QStringLiteral("Keep original") },
            { QStringLiteral("HDR"), QStringLiteral("HighDynamic HDR-Rec.2020 PQ") },
            { QStringLiteral("Ratio"), QStringLiteral("9v16") } };
    }
    static CTNCheckBox* box(QWidget* dialog, const QString& text)
    {
        for (CTNCheckBox* each : dialog->findChildren<CTNCheckBox*>(QStringLiteral("checkBox_FFFFFF")))
            if (each->text() == text)
                return each;
        return nullptr;
    }
};

TEST_F(CTNDraftSettingDialogTest, TheSavedSettingsAreTheEditedOnesWithoutFolderOrImportLabel)
{
    CListedRatios ratios;
    installDraftRatioNames(&ratios);
    CTNDraftSettingDialog dialog(&m_window);
    dialog.setDraftSettings(settings());
    const QList<CTNComboBox*> boxes = dialog.findChildren<CTNComboBox*>(QStringLiteral("common_comboBox"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_FALSE(boxes[0]->isEnabled());
    EXPECT_TRUE(boxes[1]->isEnabled());
    answerNextModal([&](QWidget* modal) {
        saveScreenshot(modal, QStringLiteral("draft-settings"));
        QLineEdit* name = modal->findChildren<QLineEdit*>().value(0);
        clickAsUser(name);
        typeKeyAsUser(name, Qt::Key_End);
        typeTextAsUser(name, QStringLiteral(" 2"));
        // A click on the checked box turns it off and the other on.
        clickAsUser(box(modal, QStringLiteral("Keep original")));
        EXPECT_TRUE(box(modal, QStringLiteral("Copy to draft"))->isChecked());
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_draft_save")));
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    const QJsonObject saved = dialog.getDraftSettings();
    EXPECT_EQ(saved,
        (QJsonObject { { QStringLiteral("ProjectName"), QStringLiteral("Holiday 2") },
            { QStringLiteral("KeepOriginal"), false },
            { QStringLiteral("HDR"), QStringLiteral("HighDynamic HDR-Rec.2020 PQ") },
            { QStringLiteral("Ratio"), QStringLiteral("9v16") } }));
}

TEST_F(CTNDraftSettingDialogTest, WithoutRatiosThePassedRatioIsTheOnlyOneAndUnknownValuesChangeNothing)
{
    CTNDraftSettingDialog dialog(&m_window);
    QJsonObject given = settings();
    given.insert(QStringLiteral("HDR"), QStringLiteral("Dolby Vision"));
    given.insert(QStringLiteral("ImportType"), QStringLiteral("Originale behalten"));
    dialog.setDraftSettings(given);
    const QList<CTNComboBox*> boxes = dialog.findChildren<CTNComboBox*>(QStringLiteral("common_comboBox"));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_FALSE(boxes[1]->isEnabled());
    const QJsonObject read = dialog.getDraftSettings();
    EXPECT_EQ(read.value(QStringLiteral("Ratio")).toString(), QStringLiteral("9v16"));
    EXPECT_EQ(read.value(QStringLiteral("HDR")).toString(), QStringLiteral("Standard SDR-Rec.709"));
    // Another language's label reads as a copy into the draft.
    EXPECT_FALSE(read.value(QStringLiteral("KeepOriginal")).toBool());
    EXPECT_FALSE(read.contains(QStringLiteral("Path")));
    EXPECT_FALSE(read.contains(QStringLiteral("ImportType")));

    answerNextModal([](QWidget* modal) { typeKeyAsUser(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

} // namespace
