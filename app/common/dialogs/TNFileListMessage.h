#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The message box that names files: a title, a text, the files one a line (each shortened in its
// middle to the box's width; past the first kListedFiles, how many more) and a closing text, run
// modally on the stack at a width of 480 and the height its lines take. True when the user
// confirmed. GUI thread.
constexpr int kListedFiles = 8;
bool execFileListMessage(const QString& title, const QString& text, const QStringList& files,
    const QString& closingText, QWidget* parent, bool showCancel);
