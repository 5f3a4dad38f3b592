#include "shell/program.h"

#include "shell/form_window.h"
#include "shell/window_manager.h"
#include "shell/zoom.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kolbix {

Program::Program(ContentRoot content, QObject *parent)
    : QObject(parent)
    , m_content(std::move(content))
{
}

Program::~Program()
{
    for (auto &[name, window] : m_windows)
        delete window;
}

void Program::registerWindow(const QString &name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

FormWindow *Program::find(const QString &name) const
{
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second;
}

FormWindow &Program::load(const QString &name)
{
    if (FormWindow *window = find(name))
        return *window;
    const auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        throw RuntimeError(err::SubscriptOutOfRange,
                           QStringLiteral("No window named %1").arg(name));

    std::unique_ptr<FormWindow> window(factory->second(*this));
    window->setObjectName(name);
    window->applyZoom();
    m_windows[name] = window.get();
    try {
        window->Form_Load();
    } catch (...) {
        m_windows.erase(name);
        throw;
    }
    return *window.release();
}

void Program::show(const QString &name)
{
    FormWindow &window = load(name);
    window.showAtCentre();
}

void Program::showModal(const QString &name)
{
    FormWindow &window = load(name);
    QPointer<FormWindow> guarded(&window);
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(&window, &FormWindow::closed, &loop, &QEventLoop::quit);
    window.showAtCentre();
    loop.exec();
    if (guarded && find(name) == guarded)
        unload(name);
}

void Program::unload(const QString &name)
{
    const auto it = m_windows.find(name);
    if (it == m_windows.end())
        return;
    FormWindow *window = it->second;
    m_windows.erase(it);
    window->hide();
    try {
        window->Form_Unload();
    } catch (...) {
        window->deleteLater();
        throw;
    }
    // The window may be unloading itself from inside one of its own handlers.
    window->deleteLater();
}

int Program::zoom() const
{
    return zoom::percent();
}

void Program::setZoom(int percent)
{
    // The notebook's client area with the frame the window manager puts round it must fit
    // the screen's available area.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QSize room = screen ? screen->availableGeometry().size() : QSize();
    if (FormWindow *main = find(QStringLiteral("Form1")))
        room = room.shrunkBy(windowManager::expectedFrame(main));
    int chosen = zoom::Steps.front();
    for (const int step : zoom::Steps) {
        const QSize needed = zoom::scaled(NotebookWindow::ClientSize, step / 100.0);
        if (step <= percent && (room.isEmpty() || (needed.width() <= room.width() &&
                                                   needed.height() <= room.height())))
            chosen = step;
    }
    if (chosen == zoom::percent())
        return;
    zoom::setPercent(chosen);
    for (const auto &[name, window] : m_windows)
        window->applyZoom();
    emit zoomChanged(chosen);
}

void Program::startZoom(std::optional<int> percent)
{
    // A projector run given --zoom must not change the next pupil's program.
    setZoom(percent.value_or(zoom::remembered()));
    connect(this, &Program::zoomChanged, this, &zoom::remember);
}

void Program::zoomIn()
{
    const auto next = std::ranges::upper_bound(zoom::Steps, zoom::percent());
    if (next != zoom::Steps.end())
        setZoom(*next);
}

void Program::zoomOut()
{
    const auto here = std::ranges::lower_bound(zoom::Steps, zoom::percent());
    if (here != zoom::Steps.begin())
        setZoom(*std::prev(here));
}

void Program::resetZoom()
{
    setZoom(zoom::Steps.front());
}

void Program::end(int status)
{
    if (m_ending) {
        m_ending(status);
        return;
    }
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check the sanitizer makes at a normal exit; the windows and all
    // they hold are still reachable from here, so what it finds is lost memory.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

QString Program::errorText(const RuntimeError &error)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number).arg(error.description);
}

void Program::fail(const RuntimeError &error)
{
    if (m_reporter) {
        m_reporter(error);
    } else {
        std::fprintf(stderr, "kolbix: %s\n", qUtf8Printable(errorText(error).simplified()));
        QMessageBox::critical(nullptr, QStringLiteral("Kolbix"), errorText(error));
    }
    end(1);
}

} // namespace kolbix
