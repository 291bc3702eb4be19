#pragma once

// Test-only: steps of a user's session in the main edit window that more than one test takes, each
// driven as a user drives it (the window system's input), with the screenshots of its dialogs.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class CTNClipEditPanel;
class CTNMainEditWindow;
class QAbstractSpinBox;
class QScrollArea;
class QToolButton;
class QWidget;

// Answers the next file dialog as a user does (chooseFilesAsUser); the dialog's screenshot is
// saved as `step` before the last key.
void answerFileDialogWith(const QString& folder, const QStringList& names, const QString& step);

// The monitor's pixels as the screen shows them, the overlay over the picture included.
QImage monitorPicture(CTNMainEditWindow* editor);
// Whether the monitor shows a picture at its centre rather than black (a draft still opening).
bool monitorShowsAPicture(CTNMainEditWindow* editor);
// The number a generated frame carries (tarnelo_test_media), read from the monitor's picture scaled
// back to the clip's size; -1 when none is readable.
int monitorFrameNumber(CTNMainEditWindow* editor, QSize clipSize);

// Where a picture shows on the monitor: the rows and columns mostly of its grey, neither the bars
// nor the white frame and blue handle drawn over a selected clip.
QRect pictureBox(const QImage& monitor);
// A picture of that shape fitted into the frame of a timeline of the frame's shape, the frame
// fitted into the monitor.
QSize fittedSize(const QImage& monitor, QSize shape, QSize frame);
// Of every second pixel in each direction, those that differ; all of them for pictures of two sizes.
int differingPixels(const QImage& a, const QImage& b);

// The folder in the test user's home where a session makes its clips, there from now on.
QString userClipsFolder();

// The media page's tile of the file dragged just past the main row's last clip (the window
// system's drag); false, after the test's failure, when the row does not take it.
bool dropAtMainRowEnd(CTNMainEditWindow* editor, const QString& path);
// The display's pointer moved onto the player's title, off the timeline: hovering over the timeline
// shows the hovered time on the monitor, and a drop leaves the pointer past the row's last clip,
// where there is nothing to show. False when the pointer did not move.
bool restPointerOnPlayer(CTNMainEditWindow* editor);

// The folder's files imported through the media page's import tile and Qt's file dialog (saved as
// the screenshot `step`); false, after the test's failure, when a file gets no tile.
bool importAsUser(CTNMainEditWindow* editor, const QString& folder, const QStringList& names, const QString& step);

// The clip panel's tab of that text ("Frame", "Speed", ...), or null.
QToolButton* clipPanelTab(CTNClipEditPanel* panel, const char* text);

// The widget scrolled into the area's view by the wheel over the area's left margin, where no
// control takes the wheel itself; whether it shows whole there.
bool wheelIntoView(QWidget* widget, QScrollArea* area);
// The same in the innermost scroll area the widget lies in; true when it lies in none.
bool wheelIntoView(QWidget* widget);

// A click on the number box gives it the keyboard; its text is replaced by the value typed and taken
// on Return.
void typeNumberAsUser(QAbstractSpinBox* box, const QString& value);

// The ffmpeg command run with the arguments after "-v error -y"; false, after the test's failure
// with its messages, when it did not end well within a minute.
bool runFfmpeg(const QStringList& arguments);

// The window's title-bar Export (the main or the template edit window's) clicked and its dialog
// answered: the resolution picked from its list by the item's index, Export clicked, and the
// dialog closed once it says it finished. Screenshots of the settings and of the finished dialog
// are saved as `step` + "-settings" and "-finished". Answers the exported file's path, empty after
// the test's failure.
QString exportThroughDialog(QWidget* window, int resolution, const QString& step);
