#pragma once

#include <QString>

// Where the bridge takes the footage ids of the placeholder clips it tags for a template export:
// per key (a ratio's name) the lowest "footage" + n not yet handed out for it, empty for an empty
// key. The timeline editor's state implements it and installs itself while it lives.
class ITNFootageIdSource {
public:
    virtual ~ITNFootageIdSource() = default;
    virtual QString newFootageId(const QString& key) = 0;
};

// Null until installed, and once the installed one is taken back (null again).
void installFootageIdSource(ITNFootageIdSource* source);
ITNFootageIdSource* footageIdSource();
