#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace eng {
namespace {

// Module.containmentStorage is set by web/pre.js once the mirror is mounted and loaded.
// A script, which the formatter would break.
// clang-format off
EM_JS(void, SyncSavedFiles, (), {
    const storage = Module["containmentStorage"];
    if (!storage) return;
    if (storage.busy) {
        storage.again = true;
        return;
    }
    storage.busy = true;
    const copy = function() {
        storage.again = false;
        FS.syncfs(false, function(error) {
            if (error) err("[error] saves: cannot copy the data folder to IndexedDB (" + error + ")");
            if (storage.again) {
                copy();
                return;
            }
            storage.busy = false;
            storage.synced += 1;
        });
    };
    copy();
});
// clang-format on

}  // namespace

void WebStorage::Written() {
    SyncSavedFiles();
}

}  // namespace eng
