// Runs before the game: the data folder is IndexedDB's copy, read back before main starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('qk-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saved games could not be read: ' + err);
    removeRunDependency('qk-saves');
  });
});
