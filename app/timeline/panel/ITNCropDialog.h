#pragma once

#include <functional>
#include <memory>

class CTNVideoClip;
class QWidget;

// The crop dialog as the timeline panel runs it: bound to the clip, run modally (1 after ok, when
// the dialog has written the crop into the clip), then its crop timeline let go. The dialog lives
// in the preview, above this library; the program installs its factory on the panel.
class ITNCropDialog {
public:
    virtual ~ITNCropDialog() = default;
    virtual void setClip(CTNVideoClip* clip) = 0;
    virtual int exec() = 0;
    virtual void releaseCropTimeline() = 0;
};

// A new dialog, a child of the parent.
using TNCropDialogFactory = std::function<std::unique_ptr<ITNCropDialog>(QWidget* parent)>;
