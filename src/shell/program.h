#pragma once

#include "content/content_root.h"
#include "content/runtime_error.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>

namespace kolbix {

class FormWindow;

// The program's lifetime: its windows, addressed by name ("Form1" ... "Form10"), each created
// once on first use; the content root; and the two ways the program acts on the outside
// world, ending and reporting a run-time error. Tests replace those two with recorders, so no
// test ever exits or blocks on a message box.
class Program : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Program)

public:
    using Factory = std::function<FormWindow *(Program &)>;
    using Ending = std::function<void(int status)>;
    using ErrorReporter = std::function<void(const RuntimeError &)>;

    explicit Program(ContentRoot content, QObject *parent = nullptr);
    ~Program() override;

    const ContentRoot &content() const { return m_content; }

    void registerWindow(const QString &name, Factory factory);

    // The window if it is loaded, else nullptr.
    FormWindow *find(const QString &name) const;
    template <class W> W *find(const QString &name) const { return qobject_cast<W *>(find(name)); }

    // Creates the window and runs its Form_Load unless it is loaded already. A load that fails
    // leaves the window unloaded and the error on its way to the guard.
    FormWindow &load(const QString &name);
    template <class W> W &load(const QString &name) { return static_cast<W &>(load(name)); }

    // Loads the window if needed and shows it without modality, or modally: then the call
    // returns once the window is closed.
    void show(const QString &name);
    void showModal(const QString &name);

    // Runs the window's Form_Unload and destroys it; the next use creates it anew.
    void unload(const QString &name);

    // The zoom of every window, one of zoom::Steps; a window loaded later takes it too. A zoom
    // at which the windows would not fit the screen's available area gives the largest one
    // at which they do.
    int zoom() const;
    void setZoom(int percent);
    // Starts at `percent`, a zoom for this run alone, or else at the zoom the user keeps; from
    // then on each change (the zoom keys) is kept for the next run. Called once, at start.
    void startZoom(std::optional<int> percent);
    // The next step up or down, or back to 100 %.
    void zoomIn();
    void zoomOut();
    void resetZoom();

    // Ends the program at once: no window is hidden or unloaded first.
    void end(int status);

    // Shows the standard run-time error message for `error` and ends the program with status 1.
    void fail(const RuntimeError &error);

    // Runs a handler from a Qt entry point: a run-time error never crosses into Qt.
    template <class F> void guard(F &&handler) noexcept
    {
        try {
            handler();
        } catch (const RuntimeError &error) {
            fail(error);
        } catch (const std::bad_alloc &) {
            fail(RuntimeError(err::OutOfMemory, QStringLiteral("Out of memory")));
        } catch (const std::exception &error) {
            fail(RuntimeError(
                err::InternalError,
                QStringLiteral("Internal error: %1").arg(QString::fromLocal8Bit(error.what()))));
        }
    }

    void setEnding(Ending ending) { m_ending = std::move(ending); }
    void setErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

    // The text of the standard run-time error message.
    static QString errorText(const RuntimeError &error);

signals:
    void zoomChanged(int percent);

private:
    ContentRoot m_content;
    std::map<QString, Factory> m_factories;
    std::map<QString, FormWindow *> m_windows;
    Ending m_ending;
    ErrorReporter m_reporter;
};

} // namespace kolbix
