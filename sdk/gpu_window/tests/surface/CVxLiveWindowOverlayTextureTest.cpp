// The picture a native surface draws over the frame for the widgets Qt can no longer compose over
// it: each as Qt would compose it, its background only where it fills one.
#include "CVxLiveWindowOverlayTexture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace {

TEST(CVxLiveWindowOverlayTextureTest, AWidgetOverThePictureFillsOnlyTheBackgroundItPaints)
{
    QWidget window;
    window.resize(400, 300);
    auto* live = new QWidget(&window);
    live->setGeometry(0, 0, 400, 300);
    // A bar as the full-screen controls are: no background of its own, white text on it.
    auto* bar = new QWidget(&window);
    bar->setGeometry(100, 220, 200, 40);
    auto* text = new QLabel(QStringLiteral("00:00:01"), bar);
    text->setGeometry(50, 10, 100, 20);
    text->setAutoFillBackground(true);
    QPalette white = text->palette();
    white.setColor(QPalette::Window, Qt::white);
    text->setPalette(white);
    auto* filled = new QWidget(&window);
    filled->setGeometry(10, 10, 40, 40);
    filled->setAutoFillBackground(true);
    QPalette red = filled->palette();
    red.setColor(QPalette::Window, Qt::red);
    filled->setPalette(red);
    window.show();

    CVxLiveWindowOverlayTexture texture;
    texture.render(live, nullptr, { bar, filled }, QSize(400, 300), 1.0);
    const QImage& picture = texture.picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qAlpha(picture.pixel(110, 225)), 0) << "the bar hides the picture behind its margin";
    EXPECT_EQ(QColor(picture.pixel(245, 232)), QColor(Qt::white)) << "the bar's text field is not drawn";
    EXPECT_EQ(QColor(picture.pixel(30, 30)), QColor(Qt::red)) << "a widget that fills its background lost it";
    EXPECT_EQ(qAlpha(picture.pixel(200, 100)), 0) << "the picture is covered where no widget lies";
}

} // namespace
