#pragma once

#include <QStringList>

class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The footages of a project's media and audio lists in the document: one "footage" per footage of
// a list entry, a cloud resource with its id, thumbnails and waveforms from the network services'
// resource cache, which reading fills again.

// One list entry's footages (the caller writes "footages" or "audioFootages" around them); nothing
// for an empty entry, or, after the error record, one that is no JSON.
void writeFootageInfo(CVxXmlStreamWriter& writer, const QString& entry, bool mediaList);
// The reader stands on "footages" or "audioFootages": the cloud footages go to the resource cache,
// and the local ones, when there are any, replace the list by one entry of them.
void readFootages(CVxXmlStreamReader& reader, QStringList& list, bool audio);
