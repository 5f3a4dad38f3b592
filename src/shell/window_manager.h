#pragma once

#include <QMargins>

class QWidget;

// What the program asks of the window manager beyond Qt's window flags. Under X11 it talks to
// the window manager directly; elsewhere (Wayland, the offscreen platform of the tests) each
// request does nothing.
namespace kolbix::windowManager {

// Asks for a title bar with the caption alone and a border: no window menu, icon, or minimize,
// maximize and close boxes (Qt's flags cannot ask for this; they ask for functions only). The
// window can still be moved and minimized. Call it before the window is first shown.
void askForCaptionOnly(QWidget *window);

// The frame the window manager puts around `window`: asked for before the window is first
// mapped, so that it can be placed frame and all, and read from the window once it is framed.
// Zero where no window manager answers.
QMargins expectedFrame(QWidget *window);

// Lets the window's next show map it on screen. Qt marks a window it minimizes to start minimized
// (the initial state in its WM_HINTS) and keeps that mark after the window manager has restored
// it, so that after "-", a restore from the taskbar and a hide, the next show would map the
// window minimized.
void forgetMinimized(QWidget *window);

} // namespace kolbix::windowManager
