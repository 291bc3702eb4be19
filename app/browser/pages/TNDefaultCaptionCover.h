#pragma once

#include <QPixmap>
#include <QString>

// The default caption tile's picture, which no package brings: the default caption itself, with
// the text given, drawn by the engine in its own style on a timeline of the editor's size and cut
// about its text, centred on the tiles' ground. Drawn once a process; null when the engine cannot
// draw it.
//
// Threads: GUI thread, with the engine bridge there.
QPixmap defaultCaptionCover(const QString& text);
