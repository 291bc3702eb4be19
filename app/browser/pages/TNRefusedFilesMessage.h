#pragma once

#include <QStringList>

class QWidget;

// The files the media or the audio page did not take, each with why and what to do in its own
// words, naming it (the probe's refusal, or the reload's), in the application's message box
// (execMessage): the first kListedFiles of them and how many more; modal, returning once the user
// has closed it. GUI thread.
void showRefusedFiles(const QStringList& refusals, QWidget* parent);

// The refusal of a file chosen for a reload that went before it was probed.
QString goneFileRefusal(const QString& fileName);
