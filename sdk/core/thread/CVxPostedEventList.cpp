/*
 * Keeps the queue as a vector with a front index, m_first, and turns a removed entry into a hole
 * by nulling its event. append and detach change the event's posted bit and the receiver's count
 * together, while the two moves leave both alone because the event stays queued. The index given
 * to at, take and moveToBack counts from m_first; detach's counts from the start of the vector.
 */
#include "CVxPostedEventList_p.h"

#include "CVxEvent.h"
#include "CVxObject_p.h"

#include <algorithm>
#include <memory>

namespace {

int& postedCountOf(CVxObject* receiver)
{
    return CVxObjectPrivate::get(receiver)->postedEvents;
}

} // namespace

void CVxPostedEventList::append(CVxObject* receiver, CVxEvent* event)
{
    m_entries.push_back({ receiver, event });
    event->setPosted(true);
    ++postedCountOf(receiver);
}

CVxEvent* CVxPostedEventList::detach(std::size_t index)
{
    SVxPostedEvent& entry = m_entries[index];
    CVxEvent* event = entry.event;
    event->setPosted(false);
    --postedCountOf(entry.receiver);
    entry.event = nullptr;
    return event;
}

void CVxPostedEventList::moveToBack(int i)
{
    // Copied by value, since push_back may reallocate and leave a reference dangling.
    const SVxPostedEvent entry = at(i);
    m_entries[m_first + std::size_t(i)].event = nullptr;
    m_entries.push_back(entry);
}

int CVxPostedEventList::moveEntriesOf(CVxObject* receiver, CVxPostedEventList& target)
{
    int moved = 0;
    // target must be another list: appending to this one could invalidate entry and would keep
    // extending the loop.
    for (std::size_t i = m_first; i < m_entries.size(); ++i) {
        SVxPostedEvent& entry = m_entries[i];
        if (entry.receiver != receiver || !entry.event)
            continue;
        // The receiver's count and the posted bit travel with the entry.
        target.m_entries.push_back(entry);
        entry.event = nullptr;
        ++moved;
    }
    return moved;
}

bool CVxPostedEventList::forget(CVxEvent* event)
{
    const auto begin = m_entries.begin() + std::ptrdiff_t(m_first);
    const auto found
        = std::find_if(begin, m_entries.end(), [event](const SVxPostedEvent& entry) { return entry.event == event; });
    if (found == m_entries.end())
        return false;
    detach(std::size_t(found - m_entries.begin())); // the event is being deleted by its owner
    return true;
}

void CVxPostedEventList::dropLeadingHoles()
{
    while (m_first < m_entries.size() && !m_entries[m_first].event)
        ++m_first;
    // The dropped front is given back once it outweighs what is left, so that each entry is moved
    // at most once on average.
    if (m_first == m_entries.size()) {
        m_entries.clear();
        m_first = 0;
    } else if (m_first > m_entries.size() / 2) {
        // With 10 entries, an m_first of 5 leaves them in place; 6 erases six and moves the other
        // four.
        m_entries.erase(m_entries.begin(), m_entries.begin() + std::ptrdiff_t(m_first));
        m_first = 0;
    }
}

void CVxPostedEventList::deleteAll()
{
    // Destroyed on return, after the entries are cleared, so an event's destructor that reaches
    // this queue finds it empty.
    std::vector<std::unique_ptr<CVxEvent>> left;
    for (int i = 0; i < size(); ++i) {
        if (at(i).event)
            left.emplace_back(take(i));
    }
    m_entries.clear();
    m_first = 0;
}
