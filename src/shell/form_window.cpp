#include "shell/form_window.h"

#include "shell/assets.h"
#include "shell/colours.h"
#include "shell/panel.h"
#include "shell/printing.h"
#include "shell/search_window.h"
#include "shell/twips.h"
#include "shell/window_button.h"
#include "shell/window_manager.h"
#include "shell/zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace kolbix {

namespace {

// Remembers how the keyboard focus last moved, from the reason of each focus-in event.
class FocusReasons final : public QObject {
public:
    using QObject::QObject;
    bool fromKeyboard = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            fromKeyboard = true;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            // The focus comes back to where it was, by whatever means it got there.
            break;
        default:
            fromKeyboard = false;
            break;
        }
        return false;
    }
};

FocusReasons *focusReasons()
{
    static QPointer<FocusReasons> reasons;
    if (!reasons) {
        reasons = new FocusReasons(qApp);
        qApp->installEventFilter(reasons);
    }
    return reasons;
}

} // namespace

FormWindow::FormWindow(Program &program, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_program(program)
{
    // The zoom keys work in every window and change every window at once. Ctrl+= is where the
    // plus is on keyboards that need Shift for it.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal,
                                      Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus})
        addKey(QKeySequence(key), [this] { m_program.zoomIn(); });
    for (const QKeyCombination key :
         {Qt::CTRL | Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus})
        addKey(QKeySequence(key), [this] { m_program.zoomOut(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { m_program.resetZoom(); });
    focusReasons();
}

bool FormWindow::focusFromKeyboard()
{
    return focusReasons()->fromKeyboard;
}

void FormWindow::showAtCentre()
{
    if (!m_placed) {
        placeAtCentre();
        m_placed = true;
    } else if (!isVisible()) {
        windowManager::forgetMinimized(this);
    }
    show();
    activateWindow();
}

void FormWindow::applyZoom()
{
    if (m_zoom == zoom::factor())
        return;
    // The client area's centre is kept: with the frame the same size all round it, the frame's
    // centre stays too. It is taken exact, and from the last change while the window has not
    // moved since, so that any number of steps in and out lands where it began.
    const QRect before = geometry();
    if (before.topLeft() != m_zoomPlace)
        m_zoomCentre = QRectF(before).center();
    m_zoom = zoom::factor();
    zoom::relayout(this);
    resizeToZoom();
    if (!m_placed)
        return;
    const QScreen *screen = this->screen();
    const QMargins frame = windowManager::expectedFrame(this);
    const QPointF corner = m_zoomCentre - QPointF(size().width(), size().height()) / 2;
    QRect outer(QPoint(qRound(corner.x()), qRound(corner.y())), size());
    outer = outer.marginsAdded(frame);
    if (screen) {
        const QRect available = screen->availableGeometry();
        outer.moveRight(std::min(outer.right(), available.right()));
        outer.moveBottom(std::min(outer.bottom(), available.bottom()));
        outer.moveLeft(std::max(outer.left(), available.left()));
        outer.moveTop(std::max(outer.top(), available.top()));
    }
    m_zoomPlace = outer.topLeft() + QPoint(frame.left(), frame.top());
    setGeometry(QRect(*m_zoomPlace, size()));
}

void FormWindow::placeAtCentre()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The client area is placed, and the window manager puts the frame around it where it is;
    // Qt alone would take the position for the frame's corner without knowing the frame's size.
    const QMargins frame = windowManager::expectedFrame(this);
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void FormWindow::addKey(const QKeySequence &key, std::function<void()> handler)
{
    auto *shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, handler = std::move(handler)] { run(handler); });
}

void FormWindow::systemClose()
{
    program().unload(objectName());
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // The window's lifetime is the program's business: Qt must not close or delete it.
    event->ignore();
    run([this] { systemClose(); });
    emit closed();
}

NotebookWindow::NotebookWindow(Program &program, const Frame &frame, QWidget *parent)
    : FormWindow(program, parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(frame.caption);
    setWindowIcon(assets::icon(frame.icon));
    setFixedSize(ClientSize);
    windowManager::askForCaptionOnly(this);
    if (frame.surface == Surface::OpenHand)
        setCursor(assets::openHand());
    setupButtons(frame);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (const std::unique_ptr<QTextDocument> document = printout())
            printWithDialog(this, *document);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (isAncestorOf(old) || isAncestorOf(now))
            update();
    });
    auto *search = new QShortcut(QKeySequence::Find, this);
    connect(search, &QShortcut::activated, this, [this] { run([this] { openSearch(); }); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { openTest(); });
}

void NotebookWindow::setupButtons(const Frame &frame)
{
    struct ButtonLook {
        QString caption;
        qreal pointSize;
        QString toolTip;
        QString name; // what a screen reader says for the one-character caption
        int left;
    };
    const std::array<ButtonLook, 3> looks{{
        {QStringLiteral("<"), 9.75, QStringLiteral("Atpakaļ!"), QStringLiteral("Atpakaļ"), 8520},
        {QStringLiteral("-"), 15.75, QStringLiteral("Minimizēt!"), QStringLiteral("Minimizēt"),
         8760},
        {QStringLiteral("x"), 9.75, QStringLiteral("Iziet!"), QStringLiteral("Aizvērt programmu"),
         9000},
    }};
    m_cmd.resize(3);
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && !frame.backButton)
            continue;
        addButton(i, looks[i].caption, looks[i].pointSize, looks[i].toolTip,
                  twRect(looks[i].left, 120, 255, 375))
            ->setAccessibleName(looks[i].name);
    }

    // Tab order by tab index; the button with tab index 0 holds the focus at opening.
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return frame.tabIndex[a] < frame.tabIndex[b]; });
    WindowButton *previous = nullptr;
    for (int index : order) {
        if (!m_cmd[index])
            continue;
        if (previous)
            setTabOrder(previous, m_cmd[index]);
        else
            m_cmd[index]->setFocus();
        previous = m_cmd[index];
    }
}

WindowButton *NotebookWindow::addButton(int index, const QString &caption, qreal pointSize,
                                        const QString &toolTip, QRect geometry)
{
    auto *button = new WindowButton(caption, pointSize, toolTip, this);
    button->setGeometry(geometry);
    if (m_cmd.size() <= index)
        m_cmd.resize(index + 1);
    m_cmd[index] = button;
    connect(button, &QPushButton::clicked, this, [this, index] { run([&] { cmd_Click(index); }); });
    return button;
}

void NotebookWindow::cmd_Click(int Index)
{
    switch (Index) {
    case 0:
        if (!cmd(0))
            return;
        program().show(QStringLiteral("Form1"));
        hide();
        program().unload(objectName());
        break;
    case 1:
        showMinimized();
        break;
    case 2:
        program().end(0);
        break;
    default:
        break;
    }
}

void NotebookWindow::openSearch()
{
    openInstead(SearchWindow::name());
}

void NotebookWindow::openTest()
{
    const QString test = QString::fromUtf16(handbook::SafetyTestWindow.window);
    if (objectName() != test)
        openInstead(test);
}

void NotebookWindow::openInstead(const QString &window)
{
    program().show(window);
    hide();
    program().unload(objectName());
}

void NotebookWindow::showPlace(const handbook::Place &) {}

void NotebookWindow::systemClose()
{
    // Alt+F4 on a section window goes back to the main window, as "<" does: the program must
    // never run on with no window on screen.
    cmd_Click(0);
}

std::unique_ptr<QTextDocument> NotebookWindow::printout() const
{
    return nullptr;
}

void NotebookWindow::resizeToZoom()
{
    setFixedSize(zoom::scaled(ClientSize));
}

void NotebookWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The notebook is one pixel wider and six taller than the client area: its right and
    // bottom edges are cut off.
    painter.drawPixmap(0, 0,
                       assets::pixmap(QStringLiteral("notebook"), zoom::scaled(QSize(628, 439))));
    for (const Line &line : m_lines)
        drawLine(painter, line.pixels, line.colour, line.width, Qt::RoundCap);

    // A list or a text box shows no focus of its own that a pupil at the back of the room
    // would see: the page is marked round it, where the keyboard took the focus (as a browser
    // marks :focus-visible), not after a click. The window buttons mark their own.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this || qobject_cast<WindowButton *>(focus) ||
        !focusFromKeyboard())
        return;
    while (focus->parentWidget() != this && focus->parentWidget() &&
           !qobject_cast<Panel *>(focus->parentWidget()))
        focus = focus->parentWidget();
    if (focus->parentWidget() != this)
        return;
    painter.setPen(QPen(colours::Focus, 2, Qt::DashLine));
    painter.drawRect(focus->geometry().adjusted(-2, -2, 1, 1));
}

void NotebookWindow::drawLine(QPainter &painter, QLine pixels, const QColor &colour, int width,
                              Qt::PenCapStyle cap)
{
    painter.setPen(QPen(colour, zoom::scaled(width), Qt::SolidLine, cap));
    painter.drawLine(zoom::scaled(pixels.p1()), zoom::scaled(pixels.p2()));
}

void NotebookWindow::addLine(QPoint from, QPoint to, const QColor &colour, int width)
{
    m_lines.append({QLine(tw(from.x()), tw(from.y()), tw(to.x()), tw(to.y())), colour, width});
}

} // namespace kolbix
