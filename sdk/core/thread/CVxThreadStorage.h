#pragma once

#include <deque>

// One thread's values of the storage slots, indexed by slot id; the thread runtime keeps one with
// each thread's data. A deque, so that the cell of a slot stays where it is when higher slots are
// added: callers keep the cells that get and set answer.
using VxThreadStorageValues = std::deque<void*>;

// Gives each thread its own value for one slot, with a destructor that runs for a thread's value when
// the thread replaces it or finishes; usually a function-local static. get and set may be called from
// any thread and act on the calling thread's value. Slots are taken and freed under one process-wide
// registry lock, which is never held while a destructor runs. A slot freed by one storage is handed to
// the next, together with the values that threads still hold in it.
class CVxThreadStorage {
public:
    using Destructor = void (*)(void* value);
    // Answers the calling thread's values, adopting the thread when needed; null when it has none.
    using ValuesLookup = VxThreadStorageValues* (*)();

    // A null destructor leaves values alone when they are replaced or their thread finishes.
    explicit CVxThreadStorage(Destructor destructor);
    ~CVxThreadStorage();

    CVxThreadStorage(const CVxThreadStorage&) = delete;
    CVxThreadStorage& operator=(const CVxThreadStorage&) = delete;

    // The calling thread's cell for this slot, or null while its value is null.
    void** get() const;
    // Destroys the calling thread's old value, stores the new one (null included) and answers its cell.
    void** set(void* value);

    // Destroys the values of a finishing thread, last slot first, and leaves them empty.
    static void finish(VxThreadStorageValues& values);

    // Installed by the thread runtime at start-up, which keeps the values with each thread's data;
    // until then get and set find none. Answers the lookup it replaces, so tests can put it back.
    static ValuesLookup setValuesLookup(ValuesLookup lookup);

private:
    int m_id;
};
