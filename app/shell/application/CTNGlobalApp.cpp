#include "CTNGlobalApp.h"

namespace {

bool isAnnouncedInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

bool isEditWindow(const QObject* receiver)
{
    const QString name = receiver->objectName();
    return name == QLatin1String("CTNMainEditWindowWindow") || name == QLatin1String("CTNTemplateEditWindowWindow");
}

} // namespace

CTNGlobalApp::CTNGlobalApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool CTNGlobalApp::notify(QObject* receiver, QEvent* event)
{
    if (!receiver || !isAnnouncedInput(event->type()) || !isEditWindow(receiver))
        return QApplication::notify(receiver, event);
    // A listener accepts the key press it acted on; any other input keeps the state it came with.
    const bool accepted = event->isAccepted();
    event->ignore();
    emit globalMousePressed(event);
    if (event->type() == QEvent::KeyPress && event->isAccepted())
        return true;
    event->setAccepted(accepted);
    return QApplication::notify(receiver, event);
}
