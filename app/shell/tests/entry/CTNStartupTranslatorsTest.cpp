#include "CTNStartupTranslators.h"

#include "CTNAudioEditPanel.h"
#include "CTNBaseSpeedPanel.h"
#include "CTNClipPagePanel.h"
#include "CTNCurveSpeedWidget.h"
#include "CTNDraftSettingDialog.h"
#include "CTNSpeedEditPanel.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

quint32 elfHash(const QByteArray& text)
{
    quint32 hash = 0;
    for (const char c : text) {
        hash = (hash << 4) + quint8(c);
        const quint32 high = hash & 0xf0000000;
        if (high)
            hash ^= high >> 24;
        hash &= ~high;
    }
    return hash ? hash : 1;
}

// A compiled translation file of Qt's format with one message.
void writeTranslationFile(const QString& path, const char* context, const char* source, const QString& translation)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    const QByteArray translated(reinterpret_cast<const char*>(translation.utf16()), translation.size() * 2);
    out << quint8(3) << quint32(translated.size());
    for (int i = 0; i < translated.size(); i += 2)
        out << quint8(translated[i + 1]) << quint8(translated[i]);
    out << quint8(6) << quint32(qstrlen(source));
    out.writeRawData(source, int(qstrlen(source)));
    out << quint8(7) << quint32(qstrlen(context));
    out.writeRawData(context, int(qstrlen(context)));
    out << quint8(1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    static const quint8 magic[]
        = { 0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd };
    stream.writeRawData(reinterpret_cast<const char*>(magic), sizeof magic);
    stream << quint8(0x42) << quint32(8) << elfHash(source) << quint32(0);
    stream << quint8(0x69) << quint32(message.size());
    stream.writeRawData(message.constData(), message.size());
}

// A translation folder as the program finds it beside itself: the application's Chinese
// translation under the language's short name, and Qt's and the widgets' Chinese translations.
class CTNStartupTranslatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTranslationFile(
            m_folder.filePath(QStringLiteral("Tarnelo_zh.qm")), "Test", "Export", QStringLiteral("导出"));
        writeTranslationFile(
            m_folder.filePath(QStringLiteral("qt_zh_CN.qm")), "QtTest", "Cancel", QStringLiteral("取消"));
        writeTranslationFile(
            m_folder.filePath(QStringLiteral("widgets.qm")), "WidgetTest", "Open", QStringLiteral("打开"));
    }
    void TearDown() override { QLocale::setDefault(m_locale); }

    struct STexts {
        QString application, qt, widgets;
        bool operator==(const STexts& other) const
        {
            return application == other.application && qt == other.qt && widgets == other.widgets;
        }
    };
    static STexts texts()
    {
        return { QCoreApplication::translate("Test", "Export"), QCoreApplication::translate("QtTest", "Cancel"),
            QCoreApplication::translate("WidgetTest", "Open") };
    }

    QTemporaryDir m_folder;
    QLocale m_locale;
};

TEST_F(CTNStartupTranslatorsTest, ChineseOfChinaLoadsAllThree)
{
    QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
    {
        const CTNStartupTranslators translators(m_folder.path());
        EXPECT_TRUE(texts() == STexts({ "导出", "取消", "打开" }));
    }
    EXPECT_TRUE(texts() == STexts({ "Export", "Cancel", "Open" })) << "uninstalled with their owner";
}

// Qt's search falls back from Tarnelo_zh_TW to Tarnelo_zh; the other two are for zh_CN alone.
TEST_F(CTNStartupTranslatorsTest, OtherChineseLoadsOnlyTheApplicationsOwn)
{
    QLocale::setDefault(QLocale(QStringLiteral("zh_TW")));
    const CTNStartupTranslators translators(m_folder.path());
    EXPECT_TRUE(texts() == STexts({ "导出", "Cancel", "Open" }));
}

TEST_F(CTNStartupTranslatorsTest, NoTranslationLeavesTheSourceTexts)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const CTNStartupTranslators translators(m_folder.path());
    EXPECT_TRUE(texts() == STexts({ "Export", "Cancel", "Open" }));
    const CTNStartupTranslators missing(m_folder.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(texts() == STexts({ "Export", "Cancel", "Open" }));
}

// The windows pass translation keys such as "btn_save" to tr(); the program's own English texts
// stand under them whatever the locale, and a translation of the folder still wins.
class CTNBuiltInTextsTest : public TNWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        TNWindowTest::TearDown();
    }
    static QStringList buttonTexts(const QWidget& dialog)
    {
        return { dialog.findChild<QPushButton*>(QStringLiteral("btn_draft_cancel"))->text(),
            dialog.findChild<QPushButton*>(QStringLiteral("btn_draft_save"))->text() };
    }

    QTemporaryDir m_folder;
    QLocale m_locale;
};

TEST_F(CTNBuiltInTextsTest, KeysShowTheirEnglishTextsUnderTheFoldersTranslation)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    {
        const CTNStartupTranslators translators(m_folder.path());
        CTNDraftSettingDialog dialog(&m_window);
        EXPECT_EQ(buttonTexts(dialog), QStringList({ "Cancel", "Save" }));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("label_12px_FFFFFF")))
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Import type"))) << labels.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("Default ratio"))) << labels.join(QLatin1Char(',')).toStdString();
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("draft-settings")).isEmpty());
    }

    writeTranslationFile(m_folder.filePath(QStringLiteral("Tarnelo_zh.qm")), "CTNDraftSettingDialog", "btn_save",
        QStringLiteral("保存"));
    QLocale::setDefault(QLocale(QStringLiteral("zh_TW")));
    {
        const CTNStartupTranslators translators(m_folder.path());
        EXPECT_EQ(buttonTexts(CTNDraftSettingDialog(&m_window)), QStringList({ "Cancel", "保存" }));
    }
    // The English texts the test run installed stay beneath.
    EXPECT_EQ(buttonTexts(CTNDraftSettingDialog(&m_window)), QStringList({ "Cancel", "Save" }))
        << "uninstalled with their owner";
}

// The speed and audio pages pass keys such as "afterTimeText:" to tr() and add a colon of their
// own to some; in the program each shown text is English and whole at the panel's width.
TEST_F(CTNBuiltInTextsTest, TheSpeedAndAudioPagesShowTheirEnglishTextsWhole)
{
    const CTNStartupTranslators translators(m_folder.path());
    const auto shownTexts = [](QWidget& page, int width) {
        page.setGeometry(0, 0, width, page.sizeHint().height());
        page.show();
        QStringList texts;
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            texts << label->text();
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
        for (const QPushButton* button : page.findChildren<QPushButton*>())
            texts << button->text();
        page.hide();
        texts.sort();
        return texts.join(QLatin1Char(',')).toStdString();
    };
    CTNBaseSpeedPanel constant(&m_window);
    constant.setSpeedInfo(10000000, 2, true);
    EXPECT_EQ(shownTexts(constant, 386), ",10.0s,Change pitch,Duration,Speed");
    CTNCurveSpeedWidget curve(&m_window);
    curve.setClipDuration(10000000);
    curve.setClipSpeed(2);
    EXPECT_EQ(shownTexts(curve, 386), ",10.00s,5.00s,After:,Reset,Time:");
    // The tiles' names, whole rather than cut short in their 64-pixel tiles.
    const auto tileNames = [](CTNClipPagePanel& page, const char* list) {
        page.setGeometry(0, 0, 400, 640);
        page.initPanel();
        page.show();
        QStringList names;
        for (const QLabel* name : page.findChild<QWidget*>(QLatin1String(list))->findChildren<QLabel*>()) {
            if (name->toolTip().isEmpty())
                continue;
            names << name->text();
            EXPECT_EQ(name->text(), name->toolTip());
        }
        page.hide();
        return names.join(QLatin1Char(',')).toStdString();
    };
    CTNAudioEditPanel audio(&m_window);
    EXPECT_EQ(shownTexts(audio, 400), ",,Base,Fade in,Fade out,Speed,Voice,Volume");
    EXPECT_EQ(
        tileNames(audio, "listWidget_Voice"), "None,Male,Female,Cartoon,Monster,Fast cartoon,Wah-wah,Reverb,Echo");
    CTNSpeedEditPanel speed(&m_window);
    EXPECT_EQ(
        tileNames(speed, "listWidget_Speed"), "None,Custom,Montage,Hero time,Bullet time,Jump cut,Flash in,Flash out");
    EXPECT_EQ(speed.findChild<QPushButton*>(QStringLiteral("btn_BaseSpeed"))->text(), QStringLiteral("Constant"));
    EXPECT_EQ(speed.findChild<QPushButton*>(QStringLiteral("btn_CurveSpeed"))->text(), QStringLiteral("Curve"));
}

} // namespace
