#pragma once

#include "CVxTakenEvents_p.h"

#include <memory>
#include <mutex>
#include <vector>

class CVxObject;

// One queued event and its receiver. An entry whose event is null is a hole: its event was
// delivered, moved or removed.
struct SVxPostedEvent {
    CVxObject* receiver;
    CVxEvent* event;
};

// The posted-event queue of one thread, first in first out. Any thread may use it with `mutex` held,
// which guards the entries, the pass count, the events' posted bits and the posted-event counts of
// the receivers. The queue owns the events it holds.
//
// Entries keep their indexes while a delivery pass runs: holes are dropped from the front only when
// no pass is running, so that nested passes never shift the entries of the passes around them.
class CVxPostedEventList {
public:
    CVxPostedEventList() = default;
    ~CVxPostedEventList() { deleteAll(); }

    CVxPostedEventList(const CVxPostedEventList&) = delete;
    CVxPostedEventList& operator=(const CVxPostedEventList&) = delete;

    std::mutex mutex;
    // How many delivery passes are running on this queue.
    int passCount = 0;

    int size() const { return int(m_entries.size() - m_first); }
    const SVxPostedEvent& at(int i) const { return m_entries[m_first + std::size_t(i)]; }

    // Appends at the back, marks the event posted and counts it for its receiver.
    void append(CVxObject* receiver, CVxEvent* event);
    // Leaves a hole at i and hands the event to the caller, no longer posted nor counted.
    std::unique_ptr<CVxEvent> take(int i) { return std::unique_ptr<CVxEvent>(detach(m_first + std::size_t(i))); }
    // Moves the entry at i to the back, leaving a hole.
    void moveToBack(int i);
    // Moves every entry of receiver to the back of target in order, leaving holes; answers how many.
    int moveEntriesOf(CVxObject* receiver, CVxPostedEventList& target);
    // A queued event that is being deleted: its entry becomes a hole. False when it is not here.
    bool forget(CVxEvent* event);
    // Takes out every event that matches (each counts as taken), in order, into taken. With closeUp
    // the remaining entries, holes included, move forward over the taken places; otherwise the taken
    // places stay as holes and the queue keeps its length.
    template <typename Match> void takeMatching(Match matches, bool closeUp, CVxTakenEvents& taken);
    // Drops the holes at the front; only while no pass runs.
    void dropLeadingHoles();
    // Deletes every queued event without delivering it, uncounting it for its receiver; for a queue
    // that nobody else uses any more.
    void deleteAll();

private:
    // Leaves a hole at m_entries[index] and answers its event, no longer posted nor counted.
    CVxEvent* detach(std::size_t index);

    std::vector<SVxPostedEvent> m_entries;
    std::size_t m_first = 0; // entries before it were dropped from the front
};

template <typename Match> void CVxPostedEventList::takeMatching(Match matches, bool closeUp, CVxTakenEvents& taken)
{
    std::size_t kept = m_first;
    for (std::size_t i = m_first; i < m_entries.size(); ++i) {
        if (m_entries[i].event && matches(m_entries[i])) {
            taken.append(std::unique_ptr<CVxEvent>(detach(i)));
            continue;
        }
        if (closeUp)
            m_entries[kept] = m_entries[i];
        ++kept;
    }
    if (closeUp)
        m_entries.resize(kept);
}
