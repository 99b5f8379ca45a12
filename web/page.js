'use strict';
// The page around the game: the loading bar and its downloads, the save (save.js), a phone held
// upright, sound that starts with the first touch, fullscreen, and the end screen.
(function () {
  clearTimeout(window.qmScriptsDue);
  const params = new URLSearchParams(location.search);
  const testing = params.has('test');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const { download, script, DownloadProblem } = window.QmLoader;
  const Save = window.QmSave;
  const downloads = { index: { got: 0, total: 0 }, wasm: { got: 0, total: 0 }, data: { got: 0, total: 0 }, game: { got: 0, total: 0 } };
  const parts = {};  // what came whole: the data index, the data, the compiled wasm, the game's script
  const frameMs = [];  // the game's own time per frame, the last few hundred frames
  let firstFrameAt = 0;
  let running = false;

  function showProgress(text) {
    const all = Object.values(downloads);
    const got = all.reduce((n, d) => n + d.got, 0);
    // A compressed answer gives no length: the bar then follows what came.
    const total = all.reduce((n, d) => n + Math.max(d.total, d.got), 0);
    if (total > 0) fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
    status.textContent = text || (total > 0 ? `Loading… ${(got / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB` : 'Loading…');
  }
  const counter = (part) => (got, total) => {
    downloads[part].got = got;
    if (total) downloads[part].total = total;
    showProgress();
  };
  function showProblem(text) {
    showProgress(' ');
    window.qmProblem(text);
  }

  // Everything the game needs, each file whole; on a failure the player can retry, and only
  // what did not come is fetched again.
  let loading = false, launched = false;
  async function load() {
    if (loading || launched) return;  // a second press of Retry, or one after the start
    loading = true;
    await fetchAll().finally(() => { loading = false; });
  }
  async function fetchAll() {
    document.getElementById('problem').hidden = true;
    document.getElementById('retry').hidden = true;
    try {
      parts.index = parts.index || await script('quillmarsh-data.js', counter('index'));
      const size = Number((/"remote_package_size":\s*(\d+)/.exec(parts.index) || [])[1]);
      if (!size) throw new DownloadProblem('quillmarsh-data.js is not the index of the game\'s data');
      downloads.data.total = size;
      // Every download runs to its end or its failure, so a retry never fetches a file twice.
      const ends = await Promise.allSettled([
        parts.data || download('quillmarsh.data', counter('data')).then((bytes) => {
          if (bytes.length !== size) throw new DownloadProblem('quillmarsh.data arrived cut short');
          parts.data = bytes;
        }),
        parts.wasm || download('quillmarsh.wasm', counter('wasm'))
          .then((bytes) => WebAssembly.compile(bytes).catch(() => { throw new DownloadProblem('quillmarsh.wasm arrived damaged'); }))
          .then((module) => { parts.wasm = module; }),
        parts.game || script('quillmarsh.js', counter('game')).then((text) => { parts.game = text; }),
      ]);
      const failed = ends.find((end) => end.status === 'rejected');
      if (failed) throw failed.reason;
    } catch (e) {
      for (const part of ['wasm', 'data', 'game']) if (!parts[part]) downloads[part].got = 0;
      const why = e instanceof DownloadProblem ? e.message : String(e);
      showProblem(`The game could not be downloaded: ${why}. Check the connection and try again.`);
      return;
    }
    showProgress('Starting…');
    launched = true;
    for (const text of [parts.index, parts.game]) {
      const element = document.createElement('script');
      element.textContent = text;
      document.body.appendChild(element);
    }
  }
  window.qmRetry = load;

  // Upright, or with the save taken over by another tab, the game is covered and loses the focus,
  // so a level pauses as it does when the player switches away.
  const uprightQuery = matchMedia('(orientation: portrait) and (pointer: coarse)');
  let elsewhere = false;
  function sendCovered() {
    if (running) ccall('qm_set_covered', null, ['number'], [uprightQuery.matches || elsewhere ? 1 : 0]);
  }
  uprightQuery.addEventListener('change', sendCovered);
  Save.onLost(() => {
    elsewhere = true;
    document.getElementById('elsewhere').hidden = false;
    sendCovered();
  });
  document.getElementById('take-over').onclick = Save.takeOver;

  // Browsers start sound muted until the player touches the page. Only the end of a touch counts
  // as the player's: a resume asked for at its start is refused, so this waits for it to work.
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (!context || context.state !== 'running') return;
    for (const type of ['touchend', 'pointerup', 'keydown']) window.removeEventListener(type, resumeAudio, true);
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, resumeAudio, true);
  // A phone's first touch also takes the whole screen, where the browser allows it.
  window.addEventListener('touchend', function fullscreen() {
    window.removeEventListener('touchend', fullscreen, true);
    if (!document.fullscreenEnabled || document.fullscreenElement || !matchMedia('(pointer: coarse)').matches) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }, true);

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); showProblem('The graphics were lost: reload the page.'); });

  // A phone's notch and rounded corners, as the page's CSS reports them (viewport-fit=cover lets
  // the canvas run under them), go to the game in canvas pixels whenever they change, so its
  // controls and labels keep clear of them; turning the phone moves the notch to the other side.
  // So does the smallest hit area for a finger, 48 CSS px.
  const safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;padding:' +
    'env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  document.body.appendChild(safeProbe);
  let safeSent = '0,0,0,0', hitSent = 0;
  function sendScreenShape() {
    const style = getComputedStyle(safeProbe);
    const box = canvas.getBoundingClientRect();
    const scale = box.width > 0 ? canvas.width / box.width : 1;
    const insets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
      .map((v) => Math.round((parseFloat(v) || 0) * scale));
    if (insets.join() !== safeSent) {
      safeSent = insets.join();
      ccall('qm_set_safe_insets', null, ['number', 'number', 'number', 'number'], insets);
    }
    const hit = Math.round(48 * scale);
    if (hit !== hitSent) {
      hitSent = hit;
      ccall('qm_set_min_hit_size', null, ['number'], [hit]);
    }
  }

  // ?density=N draws at most N pixels per CSS pixel (2 unless told, between 0.5 and 4).
  function densityCap(asked) { return asked >= 0.5 && asked <= 4 ? asked : 2; }

  let storage = null;  // whether IndexedDB opens, asked as the downloads start
  window.Module = {
    canvas,
    // A test run may open any scene straight away; players always start on the start screen.
    arguments: testing && params.get('scene') ? ['--scene', params.get('scene')] : [],
    pixelDensityCap: densityCap(Number(params.get('density'))),
    preRun: [() => Save.mount(storage)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: () => {},
    getPreloadedPackage: () => parts.data.buffer,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(parts.wasm, imports)
        .then((instance) => receive(instance, parts.wasm))
        .catch((err) => showProblem(`The game could not start: ${err.message}`));
      return {};
    },
    onAbort: (what) => showProblem(`The game stopped: ${what}`),
    onStartFailed: (why) => showProblem(`The game could not start: ${why}`),
    onGameFrame(ms) {
      if (!firstFrameAt) {
        firstFrameAt = performance.now();
        running = true;
        document.getElementById('loading').hidden = true;
        sendCovered();
      }
      sendScreenShape();
      frameMs.push(ms);
      if (frameMs.length > 600) frameMs.shift();
    },
    onGameQuit() { document.getElementById('ended').hidden = false; },
  };

  // One tab at a time plays: another one says so and offers to take the game over.
  Save.claim(Save.askedToTakeOver()).then((owner) => {
    if (!owner) {
      document.getElementById('loading').hidden = true;
      document.getElementById('elsewhere').hidden = false;
      return;
    }
    storage = Save.probeStorage();
    storage.catch(() => {});  // the save's mount hears it
    load();
  });

  // A second visit plays from the browser's copy, offline too; each visit asks the server whether
  // a new build is there to replace it (a browser that blocks workers gives no registration).
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('service-worker.js').then((r) => r && r.update())
      .catch((e) => console.warn('No offline copy:', e.message));

  // Only a test run (?test) can read the game's state from the page.
  if (testing) {
    const toCanvas = (x, y) => {
      const box = canvas.getBoundingClientRect();
      return [(x - box.left) / box.width, (y - box.top) / box.height];
    };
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
      // The path of the control a press at this CSS pixel goes to, or '' for none.
      controlAt: (x, y) => (firstFrameAt ? ccall('qm_control_at', 'string', ['number', 'number'], toCanvas(x, y)) : ''),
      firstFrameAt: () => firstFrameAt,
      frameMs: () => frameMs.slice(),
      saveWrites: () => Save.writes(),
      saveIdle: () => Save.idle(),
      saveKept: () => Save.kept(),
      // Files of the save folder only, by their path inside it.
      readSave: (path) => { const p = Save.inside(path); return p ? Array.from(FS.readFile(p)) : null; },
      saveTime: (path) => { const p = Save.inside(path); return p ? FS.stat(p).mtime.getTime() : 0; },
    };
  }
})();
