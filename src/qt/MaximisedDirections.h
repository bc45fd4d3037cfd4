#pragma once

#include <Qt>

class QWidget;

namespace qtfront {

// The directions in which the window manager holds a window at the screen's size. Qt
// tells only "maximised", and that only for both directions at once; an X11 window
// manager also maximises vertically or horizontally alone (openbox on the middle and the
// right mouse button of its maximise button), and shows the window so.
struct MaximisedDirections {
  bool horizontally = false;
  bool vertically = false;
};

// Read from the window's _NET_WM_STATE on X11; maximised or full-screen in Qt's own state
// counts as both directions everywhere.
MaximisedDirections maximisedDirections(const QWidget& window);

// Asks the X11 window manager for a window's width or height alone, the place and the
// other extent left as it holds them. Qt asks for all four together, and openbox, asked
// for the height of a window it holds maximised vertically, keeps the height but
// restores the window later a title bar's height above the place it came from. Only for
// a window that maximisedDirections found maximised in one direction, so on X11. Qt's
// event loop sends the request on with its own.
void askExtent(const QWidget& window, Qt::Orientation direction, int extent);

}  // namespace qtfront
