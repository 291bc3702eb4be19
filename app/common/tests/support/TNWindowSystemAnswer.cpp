#include "TNWindowSystemAnswer.h"

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// How long a loaded machine's window system may take to answer.
constexpr int kAnswerMs = 10000;

// Counts the geometry reports that reach a native window from the window system.
class CGeometryReports : public QObject {
public:
    explicit CGeometryReports(QWindow* window) { window->installEventFilter(this); }
    bool any() const { return m_count > 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->spontaneous() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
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
