'use strict';
// The page around the game: the loading bar, the save kept in the browser's storage, sound that
// starts with the first touch, and the end screen. quillmarsh-data.js and quillmarsh.js read Module.
(function () {
  const params = new URLSearchParams(location.search);
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const saveRoot = '/persistent';
  const downloads = { wasm: { got: 0, total: 0 }, data: { got: 0, total: 0 } };
  const frameMs = [];  // the game's own time per frame, the last few hundred frames
  let firstFrameAt = 0;

  function showProgress(text) {
    const got = downloads.wasm.got + downloads.data.got;
    // A server that compresses on the fly sends no length: the bar then follows what came.
    const total = Math.max(downloads.wasm.total, downloads.wasm.got) + Math.max(downloads.data.total, downloads.data.got);
    if (total > 0) fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
    status.textContent = text || (total > 0 ? `Loading… ${(got / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB` : 'Loading…');
  }

  // The wasm is fetched by hand so the bar can follow it.
  async function fetchCounted(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    downloads[part].total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      downloads[part].got += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(downloads[part].got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // Writes the save folder back to IndexedDB: one write at a time, and a change made while one
  // is under way gets a write of its own straight after.
  let syncWanted = false, syncing = false;
  function runSync() {
    if (syncing || !syncWanted) return;
    syncWanted = false;
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('The save could not be stored:', err);
      else Module.saveWrites++;
      runSync();
    });
  }
  function saveChanged(path) {
    // The log grows with every line; it rides along with the next real change.
    if (!path || !path.startsWith(saveRoot + '/') || path.endsWith('.log')) return;
    syncWanted = true;
    if (!syncing) setTimeout(runSync, 0);  // after the frame that made the change
  }

  // Every change to a file goes through these, whoever makes it (SQLite, the settings file).
  function watchSave() {
    const absolute = (p) => (String(p).startsWith('/') ? String(p) : FS.cwd().replace(/\/$/, '') + '/' + p);
    const after = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(FS, args);
        saveChanged(pathOf(args));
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

  function mountSave() {
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('save');
    FS.syncfs(true, (err) => {
      if (err) console.error('The stored save could not be read:', err);
      watchSave();
      removeRunDependency('save');
    });
  }

  // Browsers start sound muted until the player touches the page. Only the end of a touch counts
  // as the player's: a resume asked for at its start is refused, so this waits for it to work.
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (!context || context.state !== 'running') return;
    for (const type of ['touchend', 'pointerup', 'keydown']) window.removeEventListener(type, resumeAudio, true);
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, resumeAudio, true);

  // Leaving the page or hiding the tab stores whatever is still waiting, the log included.
  function storeNow() { syncWanted = true; if (typeof FS !== 'undefined' && FS.syncfs) runSync(); }
  window.addEventListener('pagehide', storeNow);
  document.addEventListener('visibilitychange', () => { if (document.hidden) storeNow(); });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); showProgress('The graphics were lost: reload the page'); });

  // A phone's notch and rounded corners, as the page's CSS reports them (viewport-fit=cover lets
  // the canvas run under them), go to the game in canvas pixels whenever they change, so its
  // controls and labels keep clear of them; turning the phone moves the notch to the other side.
  const safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;padding:' +
    'env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  document.body.appendChild(safeProbe);
  let safeSent = '0,0,0,0';
  function sendSafeArea() {
    const style = getComputedStyle(safeProbe);
    const box = canvas.getBoundingClientRect();
    const scale = box.width > 0 ? canvas.width / box.width : 1;
    const insets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
      .map((v) => Math.round((parseFloat(v) || 0) * scale));
    if (insets.join() === safeSent) return;
    safeSent = insets.join();
    ccall('qm_set_safe_insets', null, ['number', 'number', 'number', 'number'], insets);
  }

  // ?density=N draws at most N pixels per CSS pixel (2 unless told, between 0.5 and 4).
  function densityCap(asked) { return asked >= 0.5 && asked <= 4 ? asked : 2; }

  window.Module = {
    canvas,
    arguments: params.get('scene') ? ['--scene', params.get('scene')] : [],
    pixelDensityCap: densityCap(Number(params.get('density'))),
    saveWrites: 0,
    preRun: [mountSave],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || '');
      if (m) { downloads.data.got = Number(m[1]); downloads.data.total = Number(m[2]); }
      showProgress();
    },
    instantiateWasm(imports, receive) {
      fetchCounted('quillmarsh.wasm', 'wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((err) => showProgress(`The game could not be loaded: ${err.message}`));
      return {};
    },
    onGameFrame(ms) {
      if (!firstFrameAt) {
        firstFrameAt = performance.now();
        document.getElementById('loading').hidden = true;
      }
      sendSafeArea();
      frameMs.push(ms);
      if (frameMs.length > 600) frameMs.shift();
    },
    onGameQuit() { document.getElementById('ended').hidden = false; },
  };

  // Only a test run (?test) can read the game's state from the page.
  if (params.has('test')) {
    window.quillmarshTest = {
      // Both read nothing (null) until the game has drawn its first frame.
      state: () => (firstFrameAt ? JSON.parse(ccall('qm_state_json', 'string', [], [])) : null),
      // [left, top, width, height] of a shown UI element in CSS pixels, or null.
      rect: (path) => {
        const text = firstFrameAt ? ccall('qm_screen_rect', 'string', ['string'], [path]) : '';
        if (!text) return null;
        const [x, y, w, h] = JSON.parse(text);
        const box = canvas.getBoundingClientRect();
        return [box.left + x * box.width, box.top + y * box.height, w * box.width, h * box.height];
      },
      firstFrameAt: () => firstFrameAt,
      frameMs: () => frameMs.slice(),
      saveWrites: () => Module.saveWrites,
      saveIdle: () => !syncing && !syncWanted,
      readSave: (path) => { try { return Array.from(FS.readFile(saveRoot + path)); } catch (e) { return null; } },
      saveTime: (path) => { try { return FS.stat(saveRoot + path).mtime.getTime(); } catch (e) { return 0; } },
    };
  }
})();
