#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// An animation drawn as one SVG document: each top-level group whose id is "frame-<n>" is one
// frame, and everything outside such groups is drawn in every frame. The frames of a document are
// the document with every other frame group switched off, in the order of their numbers.
struct SSvgFrames {
    QString error;
    QList<QByteArray> documents;
};

SSvgFrames splitSvgFrames(const QByteArray& svg);
