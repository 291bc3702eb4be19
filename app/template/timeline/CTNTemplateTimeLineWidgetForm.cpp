/*
 * Builds the template timeline's widgets and layouts in code and leaves pointers to those its
 * owner needs in the struct. Small helpers create, name and style the parts; setupUi puts them
 * together as a stretching timeline column on the left and a fixed column for volume and captions
 * on the right. The slot row and the caption editors are not made here: the owner adds them to the
 * two layouts kept for that. Parents, layouts and scroll areas own what is created, so the struct
 * deletes nothing.
 */
#include "CTNTemplateTimeLineWidgetForm_p.h"

#include "CTNScrollareHoverScrollbar.h"
#include "CTNSlider.h"
#include "CTNSpinBox.h"
#include "CTNTemplateRuler.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The form is not a QObject and has no tr() of its own. Its texts are looked up under the context
// CTNTemplateTimeLineWidget, so translations must be filed under that name.
QString trForm(const char* text)
{
    return QCoreApplication::translate("CTNTemplateTimeLineWidget", text);
}

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression. Style sheets and findChild select by this name, so renaming a widget can silently
// lose its style.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Spacing and margins are always set, because a layout otherwise takes them from the current
// style; a plain QMargins() means none.
template <typename Layout> Layout* spaced(Layout* layout, const char* name, int spacing, QMargins margins)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QWidget* headerStrip(const char* name, QWidget* parent)
{
    QWidget* strip = named(new QWidget(parent), name);
    strip->setFixedHeight(20);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    strip->setStyleSheet(QStringLiteral("background: #262629;"));
    return strip;
}

// The scroll bars are hidden, but they still work from code, and the owner takes the timeline's
// horizontal one. A resizable content widget fills the view until its own minimum or fixed size is
// larger; that is how a long slot row comes to scroll.
CTNScrollareHoverScrollbar* quietScrollArea(const char* name, QWidget* parent)
{
    auto* area = named(new CTNScrollareHoverScrollbar(parent), name);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

void CTNTemplateTimeLineWidgetForm::setupUi(QFrame* frame)
{
    frame->setObjectName(QStringLiteral("CTNTemplateTimeLineWidget"));
    frame->resize(888, 467);
    frame->setWindowTitle(trForm("Frame"));
    // Installs the frame's layout, so setupUi is to run once, on a frame that has none yet.
    auto* row = spaced(new QHBoxLayout(frame), "horizontalLayout", 2, QMargins());

    scrollArea_timeline = quietScrollArea("scrollArea_timeline", frame);
    // Has no parent until setWidget below gives it to the scroll area.
    widget_timeline = named(new QWidget, "widget_timeline");
    widget_timeline->setGeometry(0, 0, 544, 465);
    auto* timelineColumn = spaced(new QVBoxLayout(widget_timeline), "verticalLayout", 0, QMargins());
    widget_3 = headerStrip("widget_3", widget_timeline);
    ruler = named(new CTNTemplateRuler(widget_timeline), "ruler");
    ruler->setFixedHeight(28);
    ruler->setFrameShape(QFrame::StyledPanel);
    ruler->setFrameShadow(QFrame::Raised);
    widget_container = named(new QWidget(widget_timeline), "widget_container");
    widget_container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timelineColumn->addWidget(widget_3);
    timelineColumn->addWidget(ruler);
    timelineColumn->addWidget(widget_container);
    widget_container_vlayout = spaced(new QVBoxLayout(widget_container), "widget_container_vlayout", 10, QMargins(20, 30, 20, 0));
    label_tipInfo = named(new QLabel(trForm("Better to fill the same asset into the footages marked as the same color"), widget_container), "label_tipInfo");
    label_tipInfo->setStyleSheet(QStringLiteral("color: #E8F3FA; font-size: 10px;"));
    // The row may be narrower than the tip.
    label_tipInfo->setWordWrap(true);
    widget_container_vlayout->addWidget(label_tipInfo);
    // Takes the spare height so that the tip stays at the top. The owner inserts the slot row at
    // index 1, between the tip and this spacer; an item added before it would shift that place.
    widget_container_vlayout->addItem(new QSpacerItem(20, 414, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scrollArea_timeline->setWidget(widget_timeline);
    row->addWidget(scrollArea_timeline);

    widget = named(new QWidget(frame), "widget");
    // With this side fixed, a wider frame gives all its extra width to the timeline.
    widget->setFixedWidth(340);
    auto* side = spaced(new QVBoxLayout(widget), "verticalLayout_2", 0, QMargins());
    side->addWidget(headerStrip("widget_4", widget));
    scrollArea_caption = quietScrollArea("scrollArea_caption", widget);
    QWidget* captions = named(new QWidget, "scrollAreaWidget_caption");
    captions->setGeometry(0, 0, 338, 445);
    auto* column = spaced(new QVBoxLayout(captions), "vlayout", 20, QMargins(10, 20, 10, 0));
    QWidget* volume = named(new QWidget(captions), "widget_2");
    volume->setFixedHeight(22);
    auto* volumeRow = spaced(new QHBoxLayout(volume), "horizontalLayout_2", 8, QMargins());
    label_volume = named(new QLabel(trForm("Volum"), volume), "label");
    slider_volum = named(new CTNSlider(volume, false), "slider_volum");
    slider_volum->setOrientation(Qt::Horizontal);
    spinBox_volum = named(new CTNSpinBox(volume), "spinBox_volum");
    spinBox_volum->setMinimumSize(70, 20);
    volumeRow->addWidget(label_volume);
    volumeRow->addWidget(slider_volum);
    volumeRow->addWidget(spinBox_volum);
    column->addWidget(volume);
    auto* line = named(new QFrame(captions), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #262626;"));
    column->addWidget(line);
    widget_captionContainer = named(new QWidget(captions), "widget_captionContainer");
    // Left empty here; buildCaptionEditors fills it and removeCaptionEditors empties it.
    Caption_VLayout = spaced(new QVBoxLayout(widget_captionContainer), "Caption_VLayout", 20, QMargins());
    column->addWidget(widget_captionContainer);
    // Keeps the volume row and the editors at the top when there are few captions.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scrollArea_caption->setWidget(captions);
    side->addWidget(scrollArea_caption);
    row->addWidget(widget);
}
