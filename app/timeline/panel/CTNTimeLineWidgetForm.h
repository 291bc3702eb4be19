#pragma once

class CTNCursorComboBox;
class CTNIconPushBtn;
class CTNRulerSlider;
class CTNTimeLineRuler;
class CTNTrackListWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QScrollBar;
class QWidget;

// The widget tree of the timeline panel, made in the order the toolbar shows it; the widgets are
// the panel's Qt children, the form only points at them.
struct CTNTimeLineWidgetForm {
    void setupUi(QFrame* panel);

    QGridLayout* gridLayout = nullptr;
    CTNTimeLineRuler* ruler = nullptr;
    QWidget* timeline_toolBar = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CTNCursorComboBox* cursorComboBox = nullptr;
    QFrame* line = nullptr;
    CTNIconPushBtn* btn_undo = nullptr;
    CTNIconPushBtn* btn_redo = nullptr;
    QFrame* line_2 = nullptr;
    CTNIconPushBtn* btn_splite = nullptr;
    CTNIconPushBtn* btn_copy = nullptr;
    CTNIconPushBtn* btn_del = nullptr;
    QFrame* line_3 = nullptr;
    CTNIconPushBtn* btn_mirror = nullptr;
    CTNIconPushBtn* btn_rotate = nullptr;
    CTNIconPushBtn* btn_trim = nullptr;
    CTNIconPushBtn* btn_freeze = nullptr;
    CTNIconPushBtn* btn_upend = nullptr;
    CTNIconPushBtn* btn_binding = nullptr;
    CTNIconPushBtn* btn_magnetSwitch = nullptr;
    CTNIconPushBtn* btn_hoverLineSwitch = nullptr;
    CTNIconPushBtn* bigSlider = nullptr;
    CTNRulerSlider* rulerSlider = nullptr;
    CTNIconPushBtn* smallSlider = nullptr;
    CTNTrackListWidget* listWidget = nullptr;
    QScrollBar* scrollBar = nullptr;
};
