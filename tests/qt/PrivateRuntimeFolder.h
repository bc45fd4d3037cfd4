#pragma once

// Qt keeps per-user sockets and locks in XDG_RUNTIME_DIR. A test run outside a desktop
// session has none, and Qt would then make runtime-<user> in the temporary folder and
// leave it behind; so a test gets its own for as long as it runs. Create it before the
// application object, so that it outlives it.

#include <QTemporaryDir>
#include <QtGlobal>

class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder() {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && folder_.isValid()) {
      qputenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
    }
  }

 private:
  QTemporaryDir folder_;
};
