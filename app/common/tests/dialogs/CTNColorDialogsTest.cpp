// The colour dialog announces every colour the user points at while it is open; the
// template-ratio dialog offers the template's ratios with the default marked and chosen.
#include "CTNColorDialog.h"
#include "CTNComboBox.h"
#include "CTNTemplateRatioDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class CTNColorDialogsTest : public TNWindowTest { };

TEST_F(CTNColorDialogsTest, EveryColourTypedIsAnnouncedBeforeTheDialogCloses)
{
    CTNColorDialog dialog(&m_window);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy announced(&dialog, &CTNColorDialog::currentColorChanged);
    answerNextModal([&](QWidget* modal) {
        // The chooser's HTML field, where a user types a colour.
        QLineEdit* html = nullptr;
        for (QLineEdit* field : modal->findChildren<QLineEdit*>())
            if (field->text().startsWith(QLatin1Char('#')))
                html = field;
        ASSERT_NE(html, nullptr);
        saveScreenshot(modal, QStringLiteral("colour-dialog"));
        for (const char* typed : { "#4848d8", "#ff0000" }) {
            html->setFocus();
            html->selectAll();
            typeTextAsUser(html, QLatin1String(typed));
        }
        EXPECT_FALSE(announced.isEmpty()) << "announced while open";
        typeKeyAsUser(modal, Qt::Key_Escape);
    });
    dialog.exec();
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last().at(0).value<QColor>(), QColor(QStringLiteral("#ff0000")));
    bool sawBlue = false;
    for (const QList<QVariant>& each : announced)
        sawBlue = sawBlue || each.at(0).value<QColor>() == QColor(QStringLiteral("#4848d8"));
    EXPECT_TRUE(sawBlue) << "the colour on the way was announced too";
}

TEST_F(CTNColorDialogsTest, TheRatioDialogMarksAndChoosesTheFirstDefault)
{
    struct SCase {
        const char* what;
        QString defaultRatio;
        QStringList ratios;
        QStringList items;
        int current;
    };
    const QString mark = QStringLiteral("(default)");
    const SCase cases[] = {
        { "default second", QStringLiteral("9v16"),
            { QStringLiteral("16v9"), QStringLiteral("9v16"), QStringLiteral("1v1") },
            { QStringLiteral("16v9"), QStringLiteral("9v16") + mark, QStringLiteral("1v1") }, 1 },
        { "default missing", QStringLiteral("4v3"), { QStringLiteral("16v9"), QStringLiteral("1v1") },
            { QStringLiteral("16v9"), QStringLiteral("1v1") }, 0 },
        { "default twice", QStringLiteral("1v1"), { QStringLiteral("1v1"), QStringLiteral("1v1") },
            { QStringLiteral("1v1") + mark, QStringLiteral("1v1") }, 0 },
        { "one ratio", QStringLiteral("1v1"), { QStringLiteral("1v1") }, {}, -1 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTNTemplateRatioDialog dialog(&m_window);
        dialog.setRatios(c.defaultRatio, c.ratios);
        auto* box = dialog.findChild<CTNComboBox*>(QStringLiteral("common_comboBox"));
        ASSERT_NE(box, nullptr);
        QStringList items;
        for (int index = 0; index < box->count(); ++index)
            items << box->itemText(index);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(dialog.currentRatioIndex(), c.current);
    }

    CTNTemplateRatioDialog dialog(&m_window);
    dialog.setRatios(QStringLiteral("9v16"), { QStringLiteral("16v9"), QStringLiteral("9v16") });
    dialog.setFixedSize(390, 200);
    answerNextModal([&](QWidget* modal) {
        saveScreenshot(modal, QStringLiteral("ratio-dialog"));
        auto* box = modal->findChild<CTNComboBox*>(QStringLiteral("common_comboBox"));
        box->setFocus();
        box->setCurrentIndex(0);
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_ratio_ok")));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.currentRatioIndex(), 0);
}

} // namespace
