#pragma once

#include <QStringList>

class QWidget;

// The files the media page did not take, each with why in its own words (the probe's refusal), in
// the application's message box: the first kListedFiles of them and how many more, at a width of
// 480 and the height its lines take; modal, returning once the user has closed it. GUI thread.
void showRefusedFiles(const QStringList& refusals, QWidget* parent);
