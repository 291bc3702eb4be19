#pragma once

#include "CBenchFolder.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

// A program probe of the benchmarks (a process that runs the program through its entry function) in
// a home of its own: HOME, the XDG folders and the temporary folder (where the single-instance lock
// goes) point into a fresh folder, kept while the object lives, so that runs in one home share what
// the probe wrote there, and beside a program the user runs; no sound card is needed.
class CBenchProgramProbe {
public:
    CBenchProgramProbe(const char* program, const char* homePrefix);

    // The probe run with the arguments to its end: what it printed; false when it did not end with
    // 0 within the deadline.
    bool run(const QStringList& arguments, int deadlineMs, QByteArray* output) const;

private:
    const char* m_program;
    CBenchFolder m_home;
    QProcessEnvironment m_environment;
};
