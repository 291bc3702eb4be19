#pragma once

class CTNScrollareHoverScrollbar;
class CTNSlider;
class CTNSpinBox;
class CTNTemplateRuler;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The template timeline's widgets, named as the style sheet knows them: the slot row under the
// ruler on the left, the volume and the caption editors in a column on the right.
struct CTNTemplateTimeLineWidgetForm {
    void setupUi(QFrame* widget);

    CTNScrollareHoverScrollbar* scrollArea_timeline = nullptr;
    QWidget* widget_timeline = nullptr;
    QWidget* widget_3 = nullptr;
    CTNTemplateRuler* ruler = nullptr;
    QWidget* widget_container = nullptr;
    QVBoxLayout* widget_container_vlayout = nullptr;
    QLabel* label_tipInfo = nullptr;
    QWidget* widget = nullptr;
    CTNScrollareHoverScrollbar* scrollArea_caption = nullptr;
    QLabel* label_volume = nullptr;
    CTNSlider* slider_volum = nullptr;
    CTNSpinBox* spinBox_volum = nullptr;
    QWidget* widget_captionContainer = nullptr;
    QVBoxLayout* Caption_VLayout = nullptr;
};
