// The clip panel in a narrow property area: at the width the main window gives it at 1280 pixels and
// at its own least width every page fits, with no sideways scrolling and no control or text cut at
// the right.
#include "ClipEditPanelTesting.h"

#include "CTNElidedLabel.h"

#include <QAbstractSpinBox>
#include <QLabel>

namespace {

// The property area's width in a main window 1280 pixels wide.
constexpr int kWidthAt1280 = 296;

class ClipPanelFitTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        CTNClipEditPanelTest::SetUp();
        // The Base page at its fullest: with a tagged filter and effect, named as long as a
        // material's name gets.
        clip()->appendRawBuiltinFx("Sharpen")->setAttachment("TagFilter", "Crisp morning light over the harbour");
        clip()->appendRawBuiltinFx("Tint")->setAttachment("TagEffect", "Glow");
        view()->hasTaggedFilter = true;
        view()->hasTaggedEffect = true;
        select();
    }
    // As a user scrolls the strip of tabs to the one wanted and clicks it.
    static void clickInStrip(QWidget* tab)
    {
        for (QWidget* above = tab->parentWidget(); above; above = above->parentWidget())
            if (auto* strip = qobject_cast<QScrollArea*>(above)) {
                strip->ensureWidgetVisible(tab);
                break;
            }
        clickAsUser(tab);
    }
    QScrollArea* pageArea() const { return panel()->findChild<QScrollArea*>(QStringLiteral("editScrollArea")); }

    // The controls of the shown page that stick out of the area's visible part or show their text
    // cut, by name.
    QStringList cutControls() const
    {
        QStringList cut;
        QWidget* viewport = pageArea()->viewport();
        for (QWidget* widget : pageArea()->widget()->findChildren<QWidget*>()) {
            // A row of sub-tabs scrolls in its own strip, which must fit.
            bool inStrip = false;
            for (QWidget* above = widget->parentWidget(); above && above != viewport; above = above->parentWidget())
                inStrip = inStrip || above->objectName() == QLatin1String("subTabScrollArea");
            // A toast over the page (an offline material list's) is a window of its own.
            if (!widget->isVisibleTo(viewport) || inStrip || widget->window() != viewport->window())
                continue;
            const bool control = qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget)
                || qobject_cast<QSlider*>(widget) || widget->objectName() == QLatin1String("subTabScrollArea");
            if (!control)
                continue;
            const QRect shown(widget->mapTo(viewport, QPoint()), widget->size());
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                : widget->objectName();
            if (shown.left() < 0 || shown.right() >= viewport->width())
                cut << QStringLiteral("%1 at %2..%3 of %4").arg(name).arg(shown.left()).arg(shown.right()).arg(viewport->width());
            // An elided name is cut on purpose.
            auto* label = qobject_cast<QLabel*>(widget);
            if (label && !dynamic_cast<CTNElidedLabel*>(label) && !label->text().isEmpty() && !label->wordWrap()
                && label->width() < label->fontMetrics().horizontalAdvance(label->text()))
                cut << QStringLiteral("%1's text \"%2\" in %3 px").arg(name, label->text()).arg(label->width());
        }
        return cut;
    }
};

TEST_F(ClipPanelFitTest, EveryPageFitsANarrowPropertyArea)
{
    struct SPage {
        const char* what;
        const char* tab;
        const char* subTab;
    };
    const SPage pages[] = {
        { "base", "Frame", "btn_FrameBase" },
        { "matting", "Frame", "btn_FrameMatting" },
        { "mask", "Frame", "btn_FrameMask" },
        { "background", "Frame", "btn_FrameBackgound" },
        { "audio", "Audio", nullptr },
        { "speed", "Speed", nullptr },
        { "animation", "Animation", nullptr },
        { "adjust", "Adjust", nullptr },
        { "face", "Face", nullptr },
    };
    const auto tabOf = [this](const char* text) -> QToolButton* {
        for (QToolButton* tab : panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")))
            if (tab->text() == QLatin1String(text))
                return tab;
        return nullptr;
    };
    for (const int width : { kWidthAt1280, qMax(host->minimumWidth(), host->minimumSizeHint().width()) }) {
        host->resize(width, 640);
        for (const SPage& page : pages) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(page.what).arg(width).toStdString());
            QToolButton* tab = tabOf(page.tab);
            ASSERT_NE(tab, nullptr);
            clickInStrip(tab);
            if (page.subTab)
                clickInStrip(control<QPushButton>(page.subTab));
            // The page lays itself out again after the resize in several rounds of posted events,
            // which a loaded machine spreads over more time.
            (void)QTest::qWaitFor(
                [&] { return pageArea()->horizontalScrollBar()->maximum() == 0 && cutControls().isEmpty(); }, 2000);
            EXPECT_EQ(pageArea()->horizontalScrollBar()->maximum(), 0)
                << "sideways scrolling, the page at least " << pageArea()->widget()->minimumSizeHint().width();
            const QStringList cut = cutControls();
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("%1-%2px").arg(page.what).arg(width)).isEmpty());
        }
    }
}

} // namespace
