#pragma once

namespace qtfront {

// Sets what every window of the game shares: the application's name, icon and font,
// and Qt's German translation. Returns whether the translation was found.
bool prepareApplication();

}  // namespace qtfront
