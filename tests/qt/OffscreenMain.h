#pragma once

// The Qt tests that need only the application, as the game prepares it, on an offscreen
// screen share one main() (offscreen_main.cpp).

// Whether Qt's German translation was found; without it the game labels the box buttons
// itself.
extern bool qtTranslationLoaded;
