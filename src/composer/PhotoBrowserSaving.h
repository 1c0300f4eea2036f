#pragma once

class PhotoBrowser;

// The app's own behaviour of every photo browser: the bar of the screen below hidden while it
// shows, page timing in analytics under the browser's class name, and a save button that keeps
// the picture on screen in the photo album, for signed-in users only.
namespace PhotoBrowserSaving {
// Hooks every browser opened from now on; once, at start-up.
void install();
// The save button's handler.
void rightBtnClick(PhotoBrowser *browser);
} // namespace PhotoBrowserSaving
