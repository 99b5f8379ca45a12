'use strict';
// The save as the browser keeps it: the game's save folder is mirrored into IndexedDB after each
// change. Only one tab at a time owns it (a Web Lock), so two tabs never write over each other.
// Storage that is missing, blocked or full never stops the game: it plays on with the save in
// memory and the player is told once that progress will not be kept.
window.QmSave = (function () {
  const root = '/persistent';
  const lockName = 'quillmarsh-save';
  const takeOverKey = 'take-over';
  const openMs = 5000;   // IndexedDB answers an open at once, or is stuck
  const writeMs = 10000; // one write-back of the save folder
  let kept = true;       // false once storage failed: the save lives in memory only
  let owned = true;      // false once another tab took the save over
  let told = false;
  let onLost = () => {};
  const counts = { writes: 0 };

  function notKept(why) {
    console.warn(`Progress will not be kept in this browser: ${why}`);
    if (told) return;
    told = true;
    const notice = document.getElementById('notice');
    notice.hidden = false;
    notice.querySelector('button').onclick = () => { notice.hidden = true; };
  }

  function withTimeout(promise, ms, what) {
    let timer = 0;
    const late = new Promise((_, fail) => { timer = setTimeout(() => fail(new Error(`${what} timed out`)), ms); });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  // Whether IndexedDB opens here at all: it is missing in some browsers and throws or hangs when
  // the player blocks site data.
  function probeStorage() {
    if (!window.indexedDB) return Promise.reject(new Error('this browser has no IndexedDB'));
    const opened = new Promise((done, fail) => {
      const request = indexedDB.open('quillmarsh-probe');
      request.onsuccess = () => { request.result.close(); done(); };
      request.onerror = () => fail(request.error || new Error('IndexedDB refused to open'));
    });
    return withTimeout(opened, openMs, 'opening IndexedDB');
  }

  // Resolves true once this tab owns the save, false when another tab has it; `takeOver` takes
  // it from that tab. Without Web Locks (a page not served over https or from localhost) every
  // tab plays as its own.
  function claim(takeOver) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(lockName, takeOver ? { steal: true } : { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;  // held for the life of the page
      }).catch(() => {  // another tab took it over
        owned = false;
        onLost();
      });
    });
  }

  // The player asked to play here: the page starts again as the save's owner. The request rides
  // in the address, which works where site data is blocked, and leaves it once read.
  function takeOver() {
    const url = new URL(location.href);
    url.searchParams.set(takeOverKey, '1');
    location.replace(url);
  }
  function askedToTakeOver() {
    const url = new URL(location.href);
    if (!url.searchParams.has(takeOverKey)) return false;
    url.searchParams.delete(takeOverKey);
    history.replaceState(null, '', url);
    return true;
  }

  // Before the game starts (a run dependency): the save folder, read back from IndexedDB when
  // `storage` (the probe) worked, or empty in memory.
  function mount(storage) {
    const FS = window.FS;
    FS.mkdir(root);
    addRunDependency('save');
    const ready = () => { watch(); removeRunDependency('save'); };
    storage.then(() => {
      FS.mount(IDBFS, {}, root);
      return withTimeout(new Promise((done, fail) => FS.syncfs(true, (err) => (err ? fail(err) : done()))),
        openMs, 'reading the save');
    }).catch((err) => {
      kept = false;
      notKept(err && err.message ? err.message : String(err));
    }).then(ready);
  }

  // Write-backs: one at a time; a change made while one runs gets one of its own straight after.
  let wanted = false, writing = false, generation = 0;
  function write() {
    if (writing || !wanted) return;
    wanted = false;
    if (!kept || !owned) return;
    writing = true;
    const mine = ++generation;
    const finish = (err) => {
      writing = false;
      if (err) notKept(err.message || String(err));
      else counts.writes++;
      write();
    };
    // A full quota can leave the write without an answer: it is given up on.
    const timer = setTimeout(() => { generation++; finish(new Error('writing the save timed out')); }, writeMs);
    window.FS.syncfs(false, (err) => {
      if (mine !== generation) return;
      clearTimeout(timer);
      finish(err);
    });
  }
  function changed(path) {
    // The log grows with every line; it rides along with the next real change.
    if (!path || !path.startsWith(root + '/') || path.endsWith('.log')) return;
    wanted = true;
    if (!writing) setTimeout(write, 0);  // after the frame that made the change
  }
  // Leaving the page or hiding the tab stores whatever is still waiting, the log included.
  function storeNow() { wanted = true; if (window.FS && window.FS.syncfs) write(); }

  // Every change to a file goes through these, whoever makes it (SQLite, the settings file).
  function watch() {
    const FS = window.FS;
    const absolute = (p) => (String(p).startsWith('/') ? String(p) : FS.cwd().replace(/\/$/, '') + '/' + p);
    const after = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(FS, args);
        changed(pathOf(args));
        return result;
      };
    };
    after('write', ([stream]) => stream.path);
    after('ftruncate', ([fd]) => { const stream = FS.getStream(fd); return stream && stream.path; });
    after('truncate', ([p]) => absolute(p));
    after('unlink', ([p]) => absolute(p));
    after('rmdir', ([p]) => absolute(p));
    after('mkdir', ([p]) => absolute(p));
    after('rename', ([, to]) => absolute(to));
  }

  // A file of the save folder by its path inside it; null for anything outside the folder.
  function inside(path) {
    const FS = window.FS;
    try {
      const node = FS.lookupPath(root + '/' + String(path).replace(/^\/+/, ''), { follow: true }).node;
      return FS.getPath(node).startsWith(root + '/') ? FS.getPath(node) : null;
    } catch (e) {
      return null;
    }
  }

  window.addEventListener('pagehide', storeNow);
  document.addEventListener('visibilitychange', () => { if (document.hidden) storeNow(); });

  return {
    probeStorage, claim, takeOver, askedToTakeOver, mount, inside,
    onLost: (fn) => { onLost = fn; },
    writes: () => counts.writes,
    idle: () => !writing && !wanted,
    kept: () => kept,
    owned: () => owned,
  };
})();
