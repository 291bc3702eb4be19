#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the clip's pages do while the needle stands off the clip. A plain value applies to the
// clip wherever the needle is; a keyframed value, a keyframe and the mask the monitor draws belong
// to the time under the needle, which then lies outside the clip: their controls wait, and say
// why, in their tip and in their page's note.
namespace TNNeedleBoundControls {

enum class EReason { KeyframedValue, Keyframe, Mask };

QString reasonText(EReason reason);
// Enabled unless waiting; a waiting control's tip is the reason, and its own tip comes back once
// it no longer waits.
void setWaiting(QWidget* control, bool waiting, EReason reason);
// A page's note of the reason, hidden until showNote.
QLabel* createNote(const char* objectName, QWidget* parent);
// The page's note: the reason, shown while something of the page waits.
void showNote(QLabel* note, bool waiting, EReason reason);

} // namespace TNNeedleBoundControls
