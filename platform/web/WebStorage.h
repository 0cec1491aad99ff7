#pragma once

namespace eng {

// In a browser the data directory lives in memory and is mirrored to the page's IndexedDB
// storage: the page loads the mirror before the game starts (web/pre.js), and Written, the
// durable writes' hook (DurableFile::SetWrittenHook, set by the web app at start), brings it up
// to date after each one.
class WebStorage {
  public:
    // After a file of the data directory has been written: copies the changes to IndexedDB.
    // Writes that come while a copy is under way are carried by one more copy after it. Does
    // nothing where the page mounted no IndexedDB storage (the unit tests under node).
    static void Written();
};

}  // namespace eng
