// Runs before the game's main(): the data folder on IndexedDB, and page settings for the game.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  // SDL keeps each application's data folder under /libsdl; mount the mirror there and load it
  // before main() runs, so that the first read of a save already sees it.
  const root = "/libsdl";
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency("containment-saves");
  FS.syncfs(true, function(error) {
    if (error) err("[error] saves: cannot read the data folder from IndexedDB (" + error + ")");
    Module["containmentStorage"] = {busy: false, again: false, synced: 0};
    removeRunDependency("containment-saves");
  });
  // The page asks for the hub trace (one JSON line per event) with ?trace in its address.
  if (typeof location !== "undefined" && /[?&]trace\b/.test(location.search)) ENV["CONTAINMENT_TRACE"] = "1";
});
