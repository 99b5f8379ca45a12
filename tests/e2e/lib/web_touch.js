// Drives the browser build in headless Chromium with real touch events (the browser's own input
// pipeline, as a phone's screen delivers them), from tools/serve-web. The page's test hook is only
// read: where a control is, where the hero and the camera are, what the save holds.
// Usage: node web_touch.js <repository> <page dir> <scratch dir> <chromium>
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep, startServeWeb, startRelay, launch, driver } = require('./web_page');

const [root, pageDir, work, chromiumPath] = process.argv.slice(2);
const failures = [];
const report = {};
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const db = 'data/StreamingAssets/quillmarsh.db';
const only = process.env.QM_WEB_ONLY;  // a few of the parts by name, while working on them

function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures.push(what);
}

// A fresh browser context (its own empty storage) with one page whose console is kept.
async function open(browser, options, url, name) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...options });
  const page = await context.newPage();
  const log = [];
  listen(page, log);
  const d = driver(page, await context.newCDPSession(page));
  d.context = context;
  d.log = log;
  d.name = name;
  if (url) await page.goto(url);
  return d;
}
const started = (d, seconds = 120) =>
  d.until('the first drawn frame', () => d.hook(() => window.quillmarshTest && quillmarshTest.firstFrameAt()), seconds);
const shot = (d, name) => d.page.screenshot({ path: path.join(work, name), scale: 'css' });
const lives = async (d) => {
  let label = '';
  await d.until('the lives label', async () => { label = await d.text('Canvas/LivesCard/LifeText'); return label; }, 10).catch(() => {});
  return label;
};
// A page's console: each line with where it was printed from.
function listen(page, log) {
  page.on('console', (m) => log.push({ type: m.type(), text: m.text(), from: m.location().url || '' }));
  page.on('pageerror', (e) => log.push({ type: 'pageerror', text: e.message, from: '' }));
}
// Errors of any kind, and every line the game printed (the page's print hooks are in page.js) or the
// page's scripts warned of, but for the advert events and the store page opened, which the steps
// of the test make on purpose. The browser's own notes (a WebGL stall, a deprecated audio node) are
// not the game's.
const expected = /^(\[Vantix Ads\] |Opening https?:|Opening market:|$)/;  // an advert event's error text may be empty
const complaints = (log) => log.filter((l) => l.type === 'error' || l.type === 'pageerror' ||
  (/\/(page|save|loader)\.js$/.test(l.from) && !expected.test(l.text))).map((l) => `${l.type}: ${l.text}`);

async function main() {
  // A copy of the page, which the offline part changes to stand for a new build.
  const served = path.join(work, 'page');
  fs.cpSync(pageDir, served, { recursive: true });
  const server = await startServeWeb(root, served);
  const relay = await startRelay(server.url);
  const base = `${relay.url}/index.html?test`;
  const browser = await launch(chromiumPath);
  const pages = [];
  try {
    for (const [name, run] of [['wide', wideScreen], ['phone', phoneScreen], ['network', network], ['storage', storage],
      ['tabs', twoTabs], ['offline', offline]]) {
      if (only && !only.split(',').includes(name)) continue;
      try {
        await run(browser, base, relay, pages, served);
      } catch (e) {
        check(`${name}: ${e.message}`, false);
        const last = pages[pages.length - 1];
        if (last) await shot(last, `web_failure_${name}.png`).catch(() => {});
      }
    }
  } finally {
    for (const d of pages) fs.writeFileSync(path.join(work, `console_${d.name}.log`), d.log.map((l) => `${l.type}: ${l.text}`).join('\n') + '\n');
    console.log(`measured: ${JSON.stringify(report)}`);
    await browser.close();
    relay.stop();
    server.stop();
  }
  if (failures.length) {
    console.log(`FAILED:\n  ${failures.join('\n  ')}`);
    process.exit(1);
  }
  console.log('web touch end-to-end: ok');
}

// A wide landscape screen at pixel density 2: the page drawn at the full density, the store
// button's new tab, and sound held until the first touch.
async function wideScreen(browser, base, relay, pages) {
  const d = await open(browser, { viewport: { width: 1560, height: 720 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, base, 'wide');
  pages.push(d);
  await started(d);
  report.firstFrameMs = Math.round(await d.hook(() => quillmarshTest.firstFrameAt()));
  await d.scene('StartScreen');
  await sleep(1500);
  await shot(d, 'web_start.png');
  const size = await d.hook(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check('the canvas fills the landscape screen at pixel density 2', size[0] === 3120 && size[1] === 1440, size.join('x'));
  const audioState = () => d.hook(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // Headless Chromium lets any page play sound; a phone's browser holds it until the first touch.
  await d.hook(() => Module.SDL2.audioContext.suspend());
  const before = await audioState();
  await d.context.route('https://play.google.com/**', (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
  const opened = new Promise((resolve) => d.context.once('page', resolve));
  await d.tap('Canvas/BrellButton');
  const tab = await Promise.race([opened, sleep(15000).then(() => null)]);
  check('the store button opened its page in a new tab',
    tab !== null && /^https:\/\/play\.google\.com\/store\/apps\/details\?id=net\.quillmarsh\.brell$/.test(tab.url()), tab ? tab.url() : 'no tab');
  if (tab) await tab.close();
  await d.page.bringToFront();
  const after = await audioState();
  check('the game holds its sound until the first touch, then plays it', before === 'suspended' && after === 'running', `${before} -> ${after}`);
  check('the game printed no errors or warnings on the wide screen', complaints(d.log).length === 0, complaints(d.log).slice(0, 3).join(' | '));
  await d.context.close();
}

// A phone's screen, 844x390 CSS px at density 3: hit areas, a life won from a video and kept over
// a reload, the loading screen, a fight, the controls, a phone turned upright, a notch.
async function phoneScreen(browser, base, relay, pages) {
  const d = await open(browser, phone, base, 'phone');
  pages.push(d);
  await started(d);
  await d.scene('StartScreen');
  const size = await d.hook(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check('on a density 3 phone the canvas is drawn at the capped density 2', size[0] === 1688 && size[1] === 780, size.join('x'));
  // The rest at density 1: SwiftShader draws fewer pixels faster.
  const url = `${base}&density=1`;
  await d.page.goto(url);
  await d.scene('StartScreen');
  await fingerSized(d);
  const full = await d.hook(() => Boolean(document.fullscreenElement));
  check('the first touch on a phone takes the whole screen', full);

  // One more life from a rewarded video on the level selection: the save changes.
  await d.tap('Canvas/PlayButton');
  await d.scene('GameRule1');
  await sleep(500);
  await d.tap('Canvas/PlayButton');
  await d.scene('levelScenes');
  const first = await lives(d);
  await sleep(1500);  // the video is ready a second after the screen opens
  await d.tap('Canvas/LifeVideoButton');
  const won = await d.until('the life from the video', async () => {
    const t = await d.text('Canvas/LivesCard/LifeText');
    return t === 'Lifes :3' && t;
  }, 40).catch(() => lives(d));
  check('a watched video adds a life on the phone', first === 'Lifes :2' && won === 'Lifes :3', `${first} -> ${won}`);
  await d.until('the save written through', () => d.hook(() => quillmarshTest.saveIdle() && quillmarshTest.saveWrites() > 0), 15);
  const saved = await d.hook((p) => quillmarshTest.readSave(p), db);
  await d.until('the congratulations OK', () => d.rect('Canvas/CongratsUI/Card/OkButton'), 5).catch(() => null);
  await d.tap('Canvas/CongratsUI/Card/OkButton').catch(() => {});

  // The loading screen, its bar and then Level1, as a player gets there.
  await sleep(500);
  await d.tap('Canvas/Pages/Object1/Level1');
  await d.scene('LoadScene');
  await d.scene('Level1', 90);
  await d.until('the hero', async () => d.object(await d.state(), 'Player'));
  await sleep(1500);
  await shot(d, 'web_level1.png');
  // The pauses and the notch first, while no zombie is awake; the fight last.
  await notch(d);
  await upright(d);
  await pausedByThePage(d);
  await controls(d);
  await fight(d);
  await shot(d, 'web_level1_after.png');

  // The save as it was left came back from the browser's storage: the life won is still there.
  await d.page.goto(url);
  await d.scene('StartScreen');
  const again = await d.hook((p) => quillmarshTest.readSave(p), db);
  check('the save came back from the browser\'s storage as it was left',
    saved !== null && again !== null && JSON.stringify(again) === JSON.stringify(saved), `${again ? again.length : 0} bytes`);
  await d.tap('Canvas/PlayButton');
  await d.scene('GameRule1');
  await sleep(500);
  await d.tap('Canvas/PlayButton');
  await d.scene('levelScenes');
  const kept = await lives(d);
  check('the level selection reads the won life from the kept save', kept === 'Lifes :3', kept);
  const outside = await d.hook(() => [quillmarshTest.readSave('../assets/scenes/Level1.json'), quillmarshTest.readSave('/../../assets/fonts/DejaVuSans.ttf')]);
  check('the test hook reads only files of the save folder', outside.every((b) => b === null));
  check('the game printed no errors or warnings on the phone', complaints(d.log).length === 0, complaints(d.log).slice(0, 3).join(' | '));

  // A scene asked for in the address opens only for a test, and a wrong one says so.
  await d.page.goto(`${relay.url}/index.html?scene=Level10&density=1`);
  const plain = await d.until('the game without its test hook', () => d.hook(() => {
    try { return JSON.parse(ccall('qm_state_json', 'string', [], [])).scene || null; } catch (e) { return null; }
  }), 60);
  check('?scene= without ?test opens the start screen', plain === 'StartScreen', plain);
  await d.page.goto(`${url}&scene=NoSuchScene`);
  const said = await d.until('the start failure', () => d.hook(() => !document.getElementById('problem').hidden && document.getElementById('problem').textContent), 60).catch(() => '');
  check('a scene that does not exist is reported on the page', /could not start/.test(said) && /NoSuchScene/.test(said), said);
  await d.context.close();
}

// Every control a finger presses takes a press 23 CSS px from its centre each way (a 46 px square
// inside the 48 px one), whatever its drawing, unless a neighbouring control is drawn there or lies
// nearer to that point: there the layout, not the hit area, is the limit, and the test names those.
async function fingerSized(d) {
  const reach = 23;
  const small = [];
  const crowded = new Set();
  const centreOf = (r) => [r[0] + r[2] / 2, r[1] + r[3] / 2];
  async function measure(paths) {
    for (const p of paths) {
      const r = await d.rect(p);
      if (!r) { small.push(`${p} not shown`); continue; }
      const [cx, cy] = centreOf(r);
      for (const [x, y] of [[cx - reach, cy], [cx + reach, cy], [cx, cy - reach], [cx, cy + reach]]) {
        const got = await d.hook(([a, b]) => quillmarshTest.controlAt(a, b), [x, y]);
        if (got === p) continue;
        const other = got && await d.rect(got);
        const onOther = other && x >= other[0] && x < other[0] + other[2] && y >= other[1] && y < other[1] + other[3];
        if (other && (onOther || Math.hypot(...centreOf(other).map((v, i) => v - [x, y][i])) < reach)) {
          crowded.add(`${p} (${r[3].toFixed(0)} px tall) beside ${got}`);
          continue;
        }
        small.push(`${p} ${r[2].toFixed(0)}x${r[3].toFixed(0)} at ${(x - cx).toFixed(0)},${(y - cy).toFixed(0)} -> ${got || 'nothing'}`);
        break;
      }
    }
  }
  await measure(['Canvas/PlayButton', 'Canvas/SettingsButton', 'Canvas/AboutButton', 'Canvas/QuitButton', 'Canvas/ToviButton', 'Canvas/BrellButton']);
  await d.tap('Canvas/SettingsButton');
  await d.until('the settings panel', () => d.rect('Canvas/SettingsPanel/Card/DoneButton'), 10);
  await sleep(300);
  await measure(['MusicRow', 'EffectsRow', 'DeadZoneRow', 'SizeRow', 'OpacityRow'].map((r) => `Canvas/SettingsPanel/Card/${r}/Slider`)
    .concat(['LeftHandedRow/Switch', 'ResetButton', 'MoveControlsSlot/MoveControlsButton', 'DoneButton'].map((c) => `Canvas/SettingsPanel/Card/${c}`)));
  await d.tap('Canvas/SettingsPanel/Card/DoneButton');
  // The page's own buttons, as the browser lays them out.
  const html = await d.hook(() => {
    const shown = ['ended', 'elsewhere'].map((id) => document.getElementById(id));
    for (const e of shown) e.hidden = false;
    const boxes = ['#ended a', '#take-over'].map((q) => { const b = document.querySelector(q).getBoundingClientRect(); return [q, b.width, b.height]; });
    for (const e of shown) e.hidden = true;
    return boxes;
  });
  for (const [q, w, h] of html) if (w < 48 || h < 48) small.push(`${q} ${w.toFixed(0)}x${h.toFixed(0)}`);
  check('every control on the start screen, its settings and the page is at least 48 CSS px to a finger, but where a neighbour is nearer',
    small.length === 0, small.join('; '));
  report.closerThan48 = [...crowded];
}

// The joystick, a swipe and the jump button, each a real touch.
async function controls(d) {
  const before = await d.state();
  const p0 = d.object(before, 'Player').position;
  const yaw0 = d.object(before, 'MainCamera').rotation[1];
  const pad = await d.until('the joystick', () => d.rect('Canvas/JoystickPad'));
  await d.drag(pad[0] + pad[2] / 2, pad[1] + pad[3] / 2, 0, -pad[3] * 0.4, 5, 150, 400, 2);
  await sleep(300);
  const p1 = d.object(await d.state(), 'Player').position;
  const walked = Math.hypot(p1[0] - p0[0], p1[2] - p0[2]);
  check('the joystick moved the hero', walked > 0.5, `${walked.toFixed(2)} m`);
  await d.drag(560, 200, 150, 6, 10, 400, 0, 3);
  await sleep(400);
  const yaw1 = d.object(await d.state(), 'MainCamera').rotation[1];
  const turned = Math.abs(((yaw1 - yaw0 + 540) % 360) - 180);
  check('the swipe turned the camera', turned > 5, `yaw ${yaw0.toFixed(1)} -> ${yaw1.toFixed(1)}`);
  const ground = d.object(await d.state(), 'Player').position[1];
  await d.tap('Canvas/JumpButton');
  let highest = ground;
  for (let i = 0; i < 15; i++) {
    highest = Math.max(highest, d.object(await d.state(), 'Player').position[1]);
    await sleep(50);
  }
  check('the jump button lifted the hero', highest > ground + 0.3, `${ground.toFixed(2)} -> ${highest.toFixed(2)} m`);
}

// The hero walks up to the first zombie with the joystick and cuts at it with the attack buttons
// until it is down.
async function fight(d) {
  const target = 'Enemies/Group1/Male1';
  const pad = await d.rect('Canvas/JoystickPad');
  const [px, py] = [pad[0] + pad[2] / 2, pad[1] + pad[3] / 2];
  const reach = pad[3] * 0.4;
  const hp0 = d.field(await d.state(), target, 'EnemyHealth', 'Hitpoint');
  // Steered each tenth of a second towards the zombie, as seen from the camera.
  const stick = async (s) => {
    const hero = d.object(s, 'Player').position, foe = d.object(s, target).position;
    const yaw = (d.object(s, 'MainCamera').rotation[1] * Math.PI) / 180;
    const [dx, dz] = [foe[0] - hero[0], foe[2] - hero[2]];
    const len = Math.hypot(dx, dz) || 1;
    const forward = (dx * Math.sin(yaw) + dz * Math.cos(yaw)) / len, right = (dx * Math.cos(yaw) - dz * Math.sin(yaw)) / len;
    return [{ x: px + right * reach, y: py - forward * reach, id: 2 }, len];
  };
  await d.touch('touchStart', [{ x: px, y: py, id: 2 }]);
  let s = await d.state(), distance = Infinity;
  for (let i = 0; i < 200 && d.object(s, target); i++) {
    const [point, len] = await stick(s);
    distance = len;
    if (len < 1.5) break;
    await d.touch('touchMove', [point]);
    await sleep(100);
    s = await d.state();
  }
  await d.touch('touchEnd', []);
  // Before each blow the stick turns him to face the zombie and closes in on it, as a player
  // would; then its hit points after the press, the zombie gone counting as 0.
  const hits = [d.field(await d.state(), target, 'EnemyHealth', 'Hitpoint')];
  let unswung = 0;
  for (let presses = 0; presses < 24 && hits[hits.length - 1] > 0; presses++) {
    s = await d.state();
    const hero = d.object(s, 'Player'), foe = d.object(s, target).position;
    // His forward on the ground from the angles the state gives (a yaw may come as a pitch and a
    // roll of 180 degrees).
    const [pitch, yaw] = hero.rotation.map((a) => (a * Math.PI) / 180);
    const [fx, fz] = [Math.sin(yaw) * Math.cos(pitch), Math.cos(yaw) * Math.cos(pitch)];
    const [dx, dz] = [foe[0] - hero.position[0], foe[2] - hero.position[2]];
    const off = Math.abs(Math.atan2(fx * dz - fz * dx, fx * dx + fz * dz));
    if (off > 0.3 || Math.hypot(dx, dz) > 1.8) {
      const [point] = await stick(s);
      await d.touch('touchStart', [{ x: px, y: py, id: 2 }]);
      await d.touch('touchMove', [point]);
      await sleep(80);
      await d.touch('touchEnd', []);
    }
    await d.tap(presses % 4 === 3 ? 'Canvas/Attack2Button' : 'Canvas/Attack1Button');
    // The press swings the sword: the hero's animator goes into an attack.
    const swung = await d.until('the swing', async () => {
      const a = d.object(await d.state(), 'Player').components.find((c) => c.type === 'Animator');
      return /^attack/.test(a.animator.state);
    }, 1).catch(() => false);
    if (!swung) unswung++;
    await sleep(350);
    s = await d.state();
    hits.push(d.object(s, target) ? d.field(s, target, 'EnemyHealth', 'Hitpoint') : 0);
  }
  report.fightPresses = hits.length - 1;
  report.heroHealthAfterFight = d.field(await d.state(), 'Player', 'HealthBar', 'Hitpoint');
  check('the attack buttons cut the first zombie down, each press a swing', hp0 === 60 && hits[0] === 60 && hits[hits.length - 1] <= 0 &&
    hits.length >= 2 && unswung === 0, `hit points ${hits.join(' -> ')}, from ${distance.toFixed(1)} m, ${unswung} presses without a swing`);
}

// Turned upright the page covers the game, which pauses; the countdown and the zombies wait.
async function upright(d) {
  const countdown = async () => d.text('LevelPanels/Countdown/TimeText').catch(() => '');
  await d.page.setViewportSize({ width: 390, height: 844 });
  await sleep(1000);
  const s1 = await d.state();
  const time1 = await countdown();
  const covered = await d.hook(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await sleep(3000);
  const s2 = await d.state();
  const health = (s) => d.field(s, 'Player', 'HealthBar', 'Hitpoint');
  check('turned upright, the page covers the game and the level pauses',
    covered && s1.timeScale === 0 && s2.timeScale === 0 && (await countdown()) === time1 && health(s2) === health(s1),
    `covered ${covered}, time scale ${s1.timeScale}, clock ${time1} -> ${await countdown()}, health ${health(s1)} -> ${health(s2)}`);
  await d.page.setViewportSize(phone.viewport);
  await sleep(800);
  const shown = await d.rect('LevelPanels/PauseMenuUI/ResumeButton');
  check('turned back, the pause panel waits for the player', shown !== null && (await d.state()).timeScale === 0);
  await d.tap('LevelPanels/PauseMenuUI/ResumeButton');
  await sleep(800);
  check('RESUME goes on after the phone was upright', (await d.state()).timeScale > 0);
}

// A hidden tab and a lost focus pause the game, as a phone sending it to the background does.
// Headless Chromium never hides a tab: the page hears it the way a browser tells it.
async function pausedByThePage(d) {
  const timeScale = async () => (await d.state()).timeScale;
  const setHidden = (hidden) => d.hook((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(1500);
  const hidden = await timeScale();
  await setHidden(false);
  await d.until('the pause panel', () => d.rect('LevelPanels/PauseMenuUI/ResumeButton'), 10).catch(() => null);
  check('a hidden tab pauses the game', hidden === 0, `time scale ${hidden}`);
  await d.tap('LevelPanels/PauseMenuUI/ResumeButton');
  await sleep(800);
  await d.hook(() => window.dispatchEvent(new FocusEvent('blur')));
  await sleep(1500);
  const blurred = await timeScale();
  check('losing the focus pauses the game', blurred === 0, `time scale ${blurred}`);
  await d.tap('LevelPanels/PauseMenuUI/ResumeButton');
  await sleep(500);
}

// A notch on the left, as a phone's browser reports it to the page's CSS: the joystick steps
// clear of it, and back when the phone turns it away.
async function notch(d) {
  const padLeft = async () => (await d.rect('Canvas/JoystickPad'))[0];
  const open = await padLeft();
  await d.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 48, top: 0, right: 0, bottom: 0 } });
  const notched = await d.until('the joystick clear of the notch', async () => { const x = await padLeft(); return x >= open + 47 ? x : null; }, 10).catch(() => padLeft());
  await d.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  const back = await d.until('the joystick back', async () => { const x = await padLeft(); return Math.abs(x - open) < 1 ? x : null; }, 10).catch(() => padLeft());
  check('the joystick keeps clear of a notch the page reports, and goes back without it',
    notched >= open + 47 && Math.abs(back - open) < 1, `left edge ${open.toFixed(1)} -> ${notched.toFixed(1)} -> ${back.toFixed(1)} CSS px`);
}

// Downloads cut short, stalled or missing: the page says so with a Retry button, never starts the
// game on what came, and the retry then starts it.
async function network(browser, base, relay, pages) {
  const cases = [
    ['quillmarsh.data', 'cut', 'the data cut short'],
    ['quillmarsh.data', 'cut-unsized', 'the data cut short with no length given'],
    ['quillmarsh.data', 'stall', 'the data stalled with the connection open'],
    ['quillmarsh.js', 'cut', 'the game\'s script cut short'],
    ['quillmarsh.js', 'cut-unsized', 'the game\'s script cut short with no length given'],
    ['quillmarsh.wasm', 'cut-unsized', 'the wasm cut short with no length given'],
    ['quillmarsh-data.js', '404', 'the data index missing'],
  ];
  for (const [file, fault, what] of cases) {
    relay.faults[file] = fault;
    const d = await open(browser, phone, `${base}&density=1&stall=3`, `network_${file}_${fault}`);
    pages.push(d);
    const said = await d.until('the problem', () => d.hook(() => !document.getElementById('retry').hidden && document.getElementById('problem').textContent), 20).catch(() => '');
    const ran = await d.hook(() => typeof Module !== 'undefined' && Boolean(Module.calledRun));
    await d.page.click('#retry', { timeout: 5000 }).catch(() => {});
    const retried = await started(d, 60).then(() => d.scene('StartScreen')).then(() => true).catch(() => false);
    check(`${what}: the page says so, starts nothing, and Retry starts the game`, Boolean(said) && !ran && retried,
      `"${said}"${ran ? ', the game ran' : ''}${retried ? '' : ', no game after Retry'}`);
    delete relay.faults[file];
    await d.context.close();
  }
}

// Storage that is missing, blocked or full: the game starts all the same and tells the player once.
async function storage(browser, base, relay, pages) {
  const refusals = [
    ['missing', 'without IndexedDB', () => { delete window.indexedDB; }],
    ['blocked', 'with site data blocked', () => {
      const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      IDBFactory.prototype.open = refuse;
      for (const name of ['localStorage', 'sessionStorage']) Object.defineProperty(window, name, { get: refuse });
    }],
  ];
  for (const [name, what, refuse] of refusals) {
    const d = await open(browser, phone, null, `storage_${name}`);
    pages.push(d);
    await d.page.addInitScript(refuse);
    await d.page.goto(`${base}&density=1`);
    const ran = await started(d, 60).then(() => d.scene('StartScreen')).then(() => true).catch(() => false);
    const told = await d.hook(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent);
    check(`${what} the game starts and says progress will not be kept`,
      ran && /Progress will not be kept in this browser/.test(told || ''), `started ${ran}, notice "${told}"`);
    await d.context.close();
  }

  const full = await open(browser, phone, null, 'storage_full');
  pages.push(full);
  await full.cdp.send('Storage.overrideQuotaForOrigin', { origin: relay.url, quotaSize: 4096 });
  await full.page.goto(`${base}&density=1`);
  const ranFull = await started(full, 60).then(() => full.scene('StartScreen')).then(() => true).catch(() => false);
  const toldFull = await full.until('the notice', () => full.hook(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent), 20).catch(() => '');
  const idle = await full.until('the save queue idle', () => full.hook(() => quillmarshTest.saveIdle()), 20).catch(() => false);
  const notices = await full.hook(() => document.querySelectorAll('#notice:not([hidden])').length);
  check('with a 4 KB quota the game plays on, says once progress will not be kept, and its save queue comes to rest',
    ranFull && /Progress will not be kept/.test(toldFull) && idle && notices === 1, `started ${ranFull}, notice "${toldFull}", idle ${idle}`);
  await full.context.close();
}

// A second tab finds the game open and can take it over; the first then stops writing the save.
async function twoTabs(browser, base, relay, pages) {
  const first = await open(browser, phone, `${base}&density=1`, 'tab_first');
  pages.push(first);
  await started(first, 60);
  await first.scene('StartScreen');
  await first.until('the first save written', () => first.hook(() => quillmarshTest.saveIdle() && quillmarshTest.saveWrites() > 0), 15);
  const page2 = await first.context.newPage();
  const second = driver(page2, await first.context.newCDPSession(page2));
  second.log = [];
  second.name = 'tab_second';
  listen(page2, second.log);
  pages.push(second);
  await page2.goto(`${base}&density=1`);
  const told = await second.until('the other-tab notice', () => second.hook(() => !document.getElementById('elsewhere').hidden), 10).catch(() => false);
  await sleep(1000);
  const waited = await second.hook(() => typeof Module === 'undefined' || !Module.calledRun);
  check('a second tab says the game is open elsewhere and starts nothing', told && waited);

  const writesBefore = await first.hook(() => quillmarshTest.saveWrites());
  await page2.click('#take-over');
  const took = await started(second, 60).then(() => second.scene('StartScreen')).then(() => true).catch(() => false);
  const gave = await first.until('the first tab covered', () => first.hook(() => !document.getElementById('elsewhere').hidden), 10).catch(() => false);
  // The first tab changes its save folder: nothing of it may reach the browser's storage now.
  await first.hook(() => { FS.writeFile('/persistent/data/stale.txt', 'stale'); window.dispatchEvent(new Event('pagehide')); });
  await sleep(1500);
  const writesAfter = await first.hook(() => quillmarshTest.saveWrites());
  check('"Play here" takes the game over: the second tab plays, the first is covered and writes no more',
    took && gave && writesAfter === writesBefore, `second started ${took}, first covered ${gave}, its writes ${writesBefore} -> ${writesAfter}`);
  await first.context.close();
}

// A first visit leaves an offline copy of the game; a new build served later replaces it; with the
// network gone the game then starts from that copy.
async function offline(browser, base, relay, pages, served) {
  const d = await open(browser, { ...phone, serviceWorkers: 'allow' }, `${base}&density=1`, 'offline');
  pages.push(d);
  await started(d, 60);
  const copies = () => d.hook(() => caches.keys());
  await d.until('the offline copy', async () => (await copies()).length === 1 && d.hook(() => navigator.serviceWorker.ready.then(() => true)), 60);
  const first = await copies();

  // A new build: its worker carries another stamp. The page asks for it at each visit; headless
  // Chromium was not seen to act on that ask made while the page loads, so the test asks again
  // once it has loaded.
  const worker = path.join(served, 'service-worker.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const build = '([0-9a-f]+)'/, "const build = '$1next'"));
  for (const packed of ['.br', '.gz']) fs.rmSync(worker + packed, { force: true });
  await d.page.reload();
  await d.hook(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  const next = await d.until('the new build\'s copy', async () => {
    const names = await copies();
    return names.length === 1 && names[0] !== first[0] && names;
  }, 60).catch(copies);
  check('a new build served replaces the offline copy', next.length === 1 && next[0] === `${first[0]}next`, `${first} -> ${next}`);

  await d.context.setOffline(true);
  await d.page.reload();
  const ran = await started(d, 60).then(() => d.scene('StartScreen')).then(() => true).catch(() => false);
  check('with the network gone a later visit starts the game from the offline copy', ran);
  await d.context.close();
}

main().catch((e) => { console.log(`FAIL: ${e.message}`); process.exit(1); });
