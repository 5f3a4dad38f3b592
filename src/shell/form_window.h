#pragma once

#include "handbook/sections.h"
#include "shell/program.h"

#include <QKeySequence>
#include <QLine>
#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QTextDocument;

namespace kolbix {

class WindowButton;

// A window of the handbook. Program creates it, runs Form_Load, shows it, and on unload runs
// Form_Unload and destroys it. Every handler a Qt event reaches runs through run(), so that a
// run-time error ends in the standard message and never crosses into Qt.
class FormWindow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormWindow)

public:
    explicit FormWindow(Program &program, QWidget *parent = nullptr);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    Program &program() const { return m_program; }

    // Lays the window out at the zoom in force (zoom::factor()), keeping its centre where it
    // is and the whole window on the screen. Program calls it on every zoom change and before
    // a window's Form_Load.
    void applyZoom();

    // Shows the window: the first time, which is when it has just been loaded, with its frame
    // in the centre of the screen's available area; later where it was left, also if the user
    // moved it.
    void showAtCentre();

    // Whether the keyboard focus last came to a control by the keyboard (Tab, Backtab, an
    // accelerator) rather than by a click or by the program, as browsers tell :focus-visible.
    static bool focusFromKeyboard();

signals:
    // The window was closed through the window system (a close box, Alt+F4).
    void closed();

protected:
    template <class F> void run(F &&handler) { m_program.guard(std::forward<F>(handler)); }

    // A key that works wherever the focus is in the window. Keys are accelerators, never tab
    // stops: the tab order and the focus at opening stay as the window sets them.
    void addKey(const QKeySequence &key, std::function<void()> handler);

    // What a system close does; by default the platform closes and unloads the window.
    virtual void systemClose();

    void closeEvent(QCloseEvent *event) override;

    // Sizes the window for the zoom in force, once its controls are laid out.
    virtual void resizeToZoom() {}

private:
    void placeAtCentre();

    Program &m_program;
    bool m_placed = false;
    qreal m_zoom = 1.0;
    // The centre the last zoom change kept, exact, and where that change put the window: zoom
    // steps back and forth keep their centre without rounding creeping in, until the window is
    // moved.
    QPointF m_zoomCentre;
    std::optional<QPoint> m_zoomPlace;
};

// The frame that Form1 ... Form8 share: the open notebook as background, a fixed client area,
// a title bar with the caption alone, the window icon, and the window buttons
// "<" cmd(0), "-" cmd(1), "x" cmd(2).
class NotebookWindow : public FormWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotebookWindow)

public:
    enum class Surface { Arrow, OpenHand };

    struct Frame {
        QString caption;
        QString icon;           // asset name
        bool backButton = true; // cmd(0) "<"; the main window has none
        // Tab indexes of "<", "-", "x"; the button with index 0 has the focus at opening.
        std::array<int, 3> tabIndex{0, 1, 2};
        Surface surface = Surface::Arrow;
    };

    static constexpr QSize ClientSize{627, 433};

    NotebookWindow(Program &program, const Frame &frame, QWidget *parent = nullptr);

    // The window button `Index`; cmd(0) is null on the main window.
    WindowButton *cmd(int Index) const { return m_cmd.value(Index); }

    virtual void cmd_Click(int Index);

    // Ctrl+F: the search window takes this window's place on screen.
    virtual void openSearch();
    // Ctrl+T: the safety test takes this window's place on screen.
    void openTest();
    // Shows `window` in this one's place: a section window is unloaded, as "<" would unload it;
    // the main window is only hidden.
    virtual void openInstead(const QString &window);

    // Goes to `place` in this section, freshly loaded and shown, through the handlers a
    // user's clicks would run to get there.
    virtual void showPlace(const handbook::Place &place);

    // What Ctrl+P prints through the print dialog: what the window shows, made for paper; null
    // where the window has nothing to print.
    virtual std::unique_ptr<QTextDocument> printout() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void systemClose() override;
    void resizeToZoom() override;

    // Adds a window button beyond the three standard ones (the rules book's "Saturs").
    WindowButton *addButton(int index, const QString &caption, qreal pointSize,
                            const QString &toolTip, QRect geometry);

    // A rule drawn on the page, ends in twips and width in pixels. It is paint, not a control:
    // the pointer over it is over the window's surface.
    void addLine(QPoint from, QPoint to, const QColor &colour, int width);
    // Draws a rule given in pixels at 100 %, at the zoom in force.
    static void drawLine(QPainter &painter, QLine pixels, const QColor &colour, int width,
                         Qt::PenCapStyle cap);

private:
    void setupButtons(const Frame &frame);

    struct Line {
        QLine pixels;
        QColor colour;
        int width;
    };
    QList<Line> m_lines;
    QList<WindowButton *> m_cmd;
};

} // namespace kolbix
