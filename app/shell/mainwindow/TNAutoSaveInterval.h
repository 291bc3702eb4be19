#pragma once

#include <QByteArray>

// How often the main edit window saves the draft by itself: 15 s, unless the environment variable
// TARNELO_AUTOSAVE_INTERVAL_MS names another whole number of milliseconds (from 100 to 15000), so
// that tests of the save's crash safety need not wait. Anything else keeps 15 s.
constexpr int kAutoSaveIntervalMs = 15000;
int autoSaveIntervalMs();

// The interval that the variable's text names, by the rule above.
int autoSaveIntervalFrom(const QByteArray& text);
