#include "TNScreenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

QString saveScreenshot(QWidget* widget, const QString& step)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name())
        + QLatin1Char('-') + step;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!widget->grab().save(path)) {
        ADD_FAILURE() << "screenshot not saved: " << path.toStdString();
        return QString();
    }
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());
    return path;
}
