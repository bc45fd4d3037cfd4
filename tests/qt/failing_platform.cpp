// A platform plugin that Qt finds by its keys and that gives no platform, as a plugin Qt
// knows gives none when it cannot open its screen (eglfs without a graphics card, say).
// The start-up test needs such a start on any machine. Its keys are "Gelassenix-Versagt",
// which Qt matches whatever the case, and "xcb": from a folder on QT_PLUGIN_PATH Qt takes
// it before its own xcb plugin, so X answers and yet the start fails.

#include <QObject>

class FailingPlatform : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                        "failing_platform.json")
};

#include "failing_platform.moc"
