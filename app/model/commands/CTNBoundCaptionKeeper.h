#pragma once

#include "TNClipTag.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <cstdint>

class CTNClip;
class CTNTimeline;
class CTNTimelineCaption;
class ITNTimelineEditor;

// What a clip command does for the captions bound to the clips it edits: before the edit it notes
// every binding and where in its clip's media each bound caption lies; after the edit each bound
// caption goes to that media time on the clip that now lists it (a clip cut in two gives the
// second piece the captions behind the cut), leaves with its clip when the clip is gone or no
// longer shows the media it lay over, and every tag names its clip's new place. A clip's captions
// are held together at the timeline's start: when one would go before it, they land with the
// first at 0 if the clip starts there, and otherwise stay where they were. A clip's captions of
// one layer that would meet another caption at its layer and in point, the pair by which lists
// name captions, go to a layer of their own. Undo, after the command's own, makes the captions
// that left again and puts every caption, layer, tag and list back as noted.
//
// Owned by the clip command and run only inside its redo() and undo(); records afresh on every
// redo. Threads: GUI thread only.
class CTNBoundCaptionKeeper {
public:
    // The command's redo: around the edit of the model.
    void beforeEdit(CTNTimeline* timeline);
    void afterEdit(ITNTimelineEditor& editor);
    // The command's undo, before anything else: the captions given a layer of their own go back
    // to their places, and the editor's rows with them, so that the rows made for them are gone
    // before the undo finds rows by their places in the list.
    void undoLayers(ITNTimelineEditor& editor);
    // The command's undo, at its end.
    void undo();

private:
    struct Caption {
        QPointer<CTNTimelineCaption> caption;
        int zValue = 0;
        std::int64_t inPoint = 0;
        QString tag;
        bool bound = false;
        // Its place in its clip's media, and whether the clip shows that media: a caption bound
        // beside its clip keeps its distance and never leaves with the media.
        std::int64_t mediaTime = 0;
        bool shown = false;
        // Where the edit put it, to find it again when its wrapper was made anew meanwhile.
        std::int64_t inPointAfter = 0;
        int zValueAfter = 0;
        // Given a layer of its own, which undo takes back.
        bool relayered = false;
    };
    // A bound caption that stays, with the clip that lists it and where it goes.
    struct Placement {
        Caption* noted = nullptr;
        CTNClip* owner = nullptr;
        int listedZ = 0;
        int zValue = 0;
        std::int64_t inPoint = 0;
    };
    // A caption that left with its clip: its element in the project document's form, which
    // makes it again whole.
    struct Copy {
        std::int64_t inPoint = 0;
        int zValue = 0;
        QByteArray element;
    };

    static void holdAtTimelineStart(QList<Placement>& placements);
    void keepPairsApart(QList<Placement>& placements) const;
    // The captions given a layer of their own.
    static QList<CTNTimelineCaption*> place(const QList<Placement>& placements);
    CTNTimelineCaption* captionOf(Caption& noted) const;
    void removeCaption(CTNTimelineCaption& caption);
    void makeAgain(const Copy& copy);

    CTNTimeline* m_timeline = nullptr;
    QList<Caption> m_captions;
    QMap<TNClipLocation, QString> m_lists;
    QList<Copy> m_removed;
};
