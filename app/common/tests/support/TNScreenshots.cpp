#include "TNScreenshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// A native child window (the live window's OpenGL window) draws itself, outside what QWidget::grab
// renders: a shown widget that holds one is taken from the window system, as the user sees it.
bool drawsThroughANativeChild(const QWidget* widget)
{
    if (!widget->isVisible() || !widget->window()->windowHandle())
        return false;
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    return std::any_of(
        children.begin(), children.end(), [](const QWidget* child) { return child->inherits("QWindowContainer"); });
}

} // namespace

QImage shownPicture(QWidget* widget)
{
    if (!drawsThroughANativeChild(widget))
        return widget->grab().toImage();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

QString saveScreenshot(QWidget* widget, const QString& step)
{
    return saveScreenshot(shownPicture(widget), step);
}

QString screenshotPath(const QString& step)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name())
        + QLatin1Char('-') + step;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

QString saveScreenshot(const QImage& picture, const QString& step)
{
    const QString path = screenshotPath(step);
    if (!picture.save(path)) {
        ADD_FAILURE() << "screenshot not saved: " << path.toStdString();
        return QString();
    }
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());
    return path;
}

QImage screenWith(const QList<QWidget*>& windows)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage picture(screen.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x3a, 0x4a, 0x5c));
    QPainter painter(&picture);
    for (QWidget* window : windows)
        painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
    return picture;
}
