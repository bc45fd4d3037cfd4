#pragma once

// What the parts of the window surface (WindowSurface*.cpp) share: conversions between
// the form's types and Qt's, the words their failure messages are made of, and the keys
// a scenario file may name.

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

#include "controls/Control.h"
#include "scenario/Harness.h"

namespace scenario::windowed {

using controls::Control;
using controls::Kind;

inline QString q(const std::string& s) {
  return QString::fromStdString(s);
}

inline std::string quoted(const QString& s) {
  return "\"" + s.toStdString() + "\"";
}

inline std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

inline QRect toQRect(const controls::Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}

inline std::string describe(QPoint p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

inline std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

inline QPoint centreOf(const Control& c) {
  const controls::Rect box = c.boundsInForm();
  return QPoint(box.left + box.width / 2, box.top + box.height / 2);
}

inline std::string nameOf(const Control* c) {
  return c == nullptr ? "nothing" : c->name();
}

// A caption as shown: an ampersand marks the underlined letter and is not drawn.
inline QString shownText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

struct NamedKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
inline constexpr NamedKey namedKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier},         {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"space", Qt::Key_Space, Qt::NoModifier},     {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier}, {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},       {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},     {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"F10", Qt::Key_F10, Qt::NoModifier},         {"Alt", Qt::Key_Alt, Qt::NoModifier},
};

inline const NamedKey& namedKey(const std::string& name) {
  for (const NamedKey& k : namedKeys) {
    if (name == k.name) return k;
  }
  throw Abort{"unknown key " + quoted(name)};
}

}  // namespace scenario::windowed
