// Runs inside the game's script before main: the player's data folder lives on IndexedDB.
// The mount path names the database, so it is the game's own.
var TELLAR_STORE_DIR = '/tellarion-player-data';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(TELLAR_STORE_DIR);
  FS.mount(IDBFS, {}, TELLAR_STORE_DIR);
  // main waits until what the last visit kept is back in the folder.
  addRunDependency('tellar-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('Tellarion: the saved data could not be read: ' + err);
    removeRunDependency('tellar-store');
  });
});

// Copies the folder to IndexedDB after the running commit has returned; one copy at a
// time, and a request during a copy makes one more copy after it.
(function () {
  var scheduled = false, busy = false, again = false;
  function copy() {
    busy = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('Tellarion: the data could not be saved: ' + err);
      busy = false;
      if (again) copy();
    });
  }
  Module.tellarFlushStore = function () {
    if (busy) { again = true; return; }
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; copy(); }, 0);
  };
  // True once every save so far is in IndexedDB.
  Module.tellarStoreIdle = function () { return !scheduled && !busy; };
})();
