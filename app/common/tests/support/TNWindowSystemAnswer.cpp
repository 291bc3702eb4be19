#include "TNWindowSystemAnswer.h"

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// How long a loaded machine's window system may take to answer.
constexpr int kAnswerMs = 10000;

// Sees a geometry report reach a native window from the window system.
class CGeometryReports : public QObject {
public:
    explicit CGeometryReports(QWindow* window) { window->installEventFilter(this); }
    bool any() const { return m_any; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->spontaneous() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            m_any = true;
        return false;
    }

private:
    bool m_any = false;
};

} // namespace

bool answeredWithGeometry(QWidget* window, const std::function<void()>& request, QRect geometry)
{
    QWindow* native = window->window()->windowHandle();
    if (!native)
        return false;
    const CGeometryReports reports(native);
    request();
    return QTest::qWaitFor([&] { return reports.any() && window->window()->geometry() == geometry; }, kAnswerMs);
}
