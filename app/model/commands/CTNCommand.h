#pragma once

#include <QObject>

// One edit of the timeline that the user can take back: it holds what it needs to make the change
// again and to take it back, and makes it through the application's timeline objects. Made with
// new, without a parent, and put at once into a QSharedPointer, which owns it from then on (the
// creator's copy and, once recorded, the command manager's). Each kind has its own meta-object,
// so that qobject_cast tells the kind of a command.
//
// Threads: GUI thread only.
class CTNCommand : public QObject {
    Q_OBJECT

public:
    ~CTNCommand() override;

    // Makes the change (again); true when it is in effect and the command is to be recorded,
    // false only when nothing was changed.
    virtual bool redo() = 0;
    // Takes the change back; it runs only after a redo that recorded the command.
    virtual void undo() = 0;

protected:
    CTNCommand() = default;
};
