// The window manager's maximised directions, read from X11 where Qt does not tell them.
#include "qt/MaximisedDirections.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qtfront {

namespace {

xcb_connection_t* x11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Created if no client has named it yet, so that a window manager started later still
// finds the same atom.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                             &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

MaximisedDirections maximisedDirections(const QWidget& window) {
  MaximisedDirections held;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    held.horizontally = held.vertically = true;
  }
  xcb_connection_t* connection = x11Connection();
  if (connection == nullptr) return held;
  static const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
  static const xcb_atom_t vertical = atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
  static const xcb_atom_t horizontal = atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
  // The window manager keeps a few atoms there; 32 is room for every state it defines.
  const auto cookie =
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.internalWinId()), state,
                       XCB_ATOM_ATOM, 0, 32);
  const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                              &std::free);
  // None when the window is gone, or not yet made.
  if (!reply) return held;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) {
    held.vertically |= atoms[i] == vertical;
    held.horizontally |= atoms[i] == horizontal;
  }
  return held;
}

void askExtent(const QWidget& window, Qt::Orientation direction, int extent) {
  xcb_connection_t* connection = x11Connection();
  const std::uint32_t value = static_cast<std::uint32_t>(extent);
  xcb_configure_window(
      connection, static_cast<xcb_window_t>(window.internalWinId()),
      direction == Qt::Horizontal ? XCB_CONFIG_WINDOW_WIDTH : XCB_CONFIG_WINDOW_HEIGHT, &value);
}

}  // namespace qtfront
