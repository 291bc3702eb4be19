#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <string>

// How the peer rows read XML with Qt: to the end of the document, every element name and every
// attribute's name and value copied into copies; numbers, when given, adds up the values that read
// as numbers. False when the document did not parse.
bool benchCopyXmlElements(QXmlStreamReader& reader, QVector<QString>& copies, double* numbers = nullptr);
// The peer row of a description benchmark: the document read by benchCopyXmlElements with numbers
// converted, at every iteration, its processor seconds per iteration recorded as figure.
void benchRunQtXmlCopyRow(benchmark::State& state, const std::string& document, const std::string& figure);
// The bare peer row: Qt's reader walking the document's tokens, counting its start tags.
void benchRunQtXmlTokensRow(benchmark::State& state, const std::string& document, const std::string& figure);
