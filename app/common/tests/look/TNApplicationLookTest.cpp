#include "TNApplicationLook.h"
#include "TNScreenshots.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class TNApplicationLookTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
    }

    QFont m_font = QApplication::font();
};

// The windows name "Microsoft YaHei"; here it must resolve to a font that draws Latin and CJK.
TEST_F(TNApplicationLookTest, TheApplicationFontDrawsLatinAndChinese)
{
    setApplicationFont();
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), QStringLiteral("Microsoft YaHei"));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"))
        << "fonts-wqy-microhei is missing: scripts/install-deps installs it";
    const QFontMetrics metrics(font);
    for (const char32_t character : { U'A', U'z', U'视', U'频', U'编' })
        EXPECT_TRUE(metrics.inFontUcs4(character)) << unsigned(character);

    QLabel label(QStringLiteral("Tarnelo 视频编辑器 — 导出 Export 12:34"));
    label.setMargin(12);
    label.adjustSize();
    saveScreenshot(&label, QStringLiteral("font"));
}

TEST_F(TNApplicationLookTest, TheStyleSheetIsTheBuiltInOne)
{
    QFile sheet(QStringLiteral(":/res/main.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    loadApplicationStyleSheet();
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(sheet.readAll()));
}

} // namespace
