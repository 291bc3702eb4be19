#pragma once

// The document text of a draft, as the draft benchmarks measure it: the saved document's elements
// and texts handed to CVxXmlStreamWriter as the save hands them (ASCII names, Qt texts as values)
// beside libxml2's xmlTextWriter, both giving the saved bytes, and walked with every attribute by
// CVxXmlStreamReader over the bytes in place, as the open reads them, beside xmlTextReader without
// entity substitution.

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

class CTNEngineManager;
class CTNTimeline;

// One token of the document as each writer takes it: ASCII names with Qt texts as values, as the
// save hands them to CVxXmlStreamWriter, and UTF-8 strings for libxml2.
struct SDraftToken {
    bool start = false;
    std::string name;
    std::vector<std::pair<std::string, QString>> attributes;
    std::vector<std::pair<std::string, std::string>> utf8Attributes;
};

// The start and end elements of the document, with their attributes.
std::vector<SDraftToken> draftTokens(const QByteArray& document);
// The document the tokens make, auto-formatted with its declaration.
QByteArray draftTextByTarnelo(const std::vector<SDraftToken>& tokens);
std::string draftTextByLibxml2(const std::vector<SDraftToken>& tokens);

struct SDraftText {
    QByteArray document;
    std::vector<SDraftToken> tokens;
};

// The saved document with its tokens; the process ends unless both writers give it byte for byte,
// so that they do the same work.
SDraftText draftTextOf(const QByteArray& document);
// The rows <prefix>Text_Write_Tarnelo, <prefix>Text_Write_Libxml2, <prefix>Text_Read_Tarnelo and
// <prefix>Text_Read_Libxml2 over the draft the function gives, made when a row first runs. Returns
// true, for a registration at static initialisation.
bool registerDraftTextRows(const std::string& prefix, const SDraftText& (*draft)());
// The row's loop of the whole save: the bridge writes the timeline's document, which must stay
// as long as the one saved first.
void benchDraftSave(benchmark::State& state, CTNEngineManager& bridge, CTNTimeline& timeline, const QByteArray& saved);
