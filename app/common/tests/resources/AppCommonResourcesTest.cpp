#include <QFile>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList& warnings()
{
    static QStringList records;
    return records;
}

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings().append(text);
}

// The resource tree is linked like every program links it, without naming it anywhere: its
// registration must have run before main.
TEST(AppCommonResourcesTest, StyleSheetIsBuiltInAndParses)
{
    QFile sheet(QStringLiteral(":/res/main.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    EXPECT_FALSE(text.trimmed().isEmpty());

    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    QLabel label(QStringLiteral("styled"));
    label.setStyleSheet(text);
    label.ensurePolished();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(QLatin1Char('\n')).toStdString();
}

} // namespace
