#pragma once

class QObject;
class QString;

// What an upload task tells the export that filled it (the template export dialog, which sits
// above this library). The task calls it on the GUI thread only, and only while listenerObject()
// still exists.
class ITNUploadTaskListener {
public:
    // Guards the listener's lifetime: the task holds it through a QPointer.
    virtual QObject* listenerObject() = 0;
    // An empty error means the whole upload succeeded; isDeleteTask asks the listener to remove
    // the task from the task manager without starting the next one.
    virtual void uploadTaskFinished(const QString& error, bool isDeleteTask) = 0;
    // The uploaded files' addresses are known: the listener builds the project package and hands
    // it back through CTNProjectUploadTask::uploadFile.
    virtual void projectPackageRequested() = 0;

protected:
    ~ITNUploadTaskListener() = default;
};
