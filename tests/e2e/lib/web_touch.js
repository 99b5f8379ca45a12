// Drives the browser build in headless Chromium with real touch events (the browser's own input
// pipeline, as a phone's screen delivers them). The page's test hook is only read: where a button
// is, where the hero and the camera are. Usage: node web_touch.js <page dir> <scratch dir> <chromium>
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');
const http = require('http');
const path = require('path');

const [pageDir, work, chromiumPath] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const failures = [];
const report = {};

function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures.push(what);
}

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(pageDir, name);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size, 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html?test`;
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  // A fresh profile each run: the save starts empty, and only IndexedDB carries it over a reload.
  const context = await browser.newContext({ viewport: { width: 1560, height: 720 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.qmUrl = url;
  const logLines = [];
  page.on('console', (m) => logLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logLines.push(`pageerror: ${e.message}`));
  const cdp = await context.newCDPSession(page);

  const hook = (fn, arg) => page.evaluate(fn, arg);
  const state = () => hook(() => quillmarshTest.state());
  const object = (s, p) => s && s.objects.find((o) => o.path === p);
  async function until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }
  const scene = (name) => until(`scene ${name}`, async () => { const s = await state(); return s && s.scene === name; });
  const centre = async (p) => {
    const r = await until(`${p} on the screen`, () => hook((q) => quillmarshTest.rect(q), p));
    return [r[0] + r[2] / 2, r[1] + r[3] / 2];
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function tap(p) {
    const [x, y] = await centre(p);
    await touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(60);
    await touch('touchEnd', []);
  }
  // One finger from (x, y) by (dx, dy) in `steps` moves over `ms`, held there for `holdMs`.
  async function drag(x, y, dx, dy, steps, ms, holdMs, id) {
    await touch('touchStart', [{ x, y, id }]);
    for (let i = 1; i <= steps; i++) {
      await sleep(ms / steps);
      await touch('touchMove', [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps, id }]);
    }
    if (holdMs) await sleep(holdMs);
    await touch('touchEnd', []);
  }
  const shot = (name) => page.screenshot({ path: path.join(work, name), scale: 'css' });

  try {
    await play(page, context, cdp, hook, state, object, until, scene, centre, tap, drag, shot);
  } catch (e) {
    failures.push(e.message);
    console.log(`FAIL: ${e.message}`);
    await shot('web_failure.png').catch(() => {});
  }
  fs.writeFileSync(path.join(work, 'console.log'), logLines.join('\n') + '\n');
  const errors = logLines.filter((l) => /^(error|pageerror)/.test(l));
  check('the page logged no errors', errors.length === 0, errors.slice(0, 3).join(' | '));
  console.log(`measured: ${JSON.stringify(report)}`);
  await browser.close();
  server.close();
  if (failures.length) {
    console.log(`FAILED:\n  ${failures.join('\n  ')}`);
    process.exit(1);
  }
  console.log('web touch end-to-end: ok');
}

async function play(page, context, cdp, hook, state, object, until, scene, centre, tap, drag, shot) {
  // The page as a phone gets it: drawn at the full pixel density 2.
  await page.goto(page.qmUrl);
  await until('the first drawn frame', () => hook(() => window.quillmarshTest && quillmarshTest.firstFrameAt()), 120);
  report.firstFrameMs = Math.round(await hook(() => quillmarshTest.firstFrameAt()));
  await scene('StartScreen');
  await sleep(1500);
  await shot('web_start.png');
  const canvasSize = () => hook(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const full = await canvasSize();
  check('the canvas fills the landscape screen at pixel density 2', full[0] === 3120 && full[1] === 1440, full.join('x'));
  // The first start makes the save and writes it through to IndexedDB at once.
  const db = '/data/StreamingAssets/quillmarsh.db';
  await until('the save written through', () => hook(() => quillmarshTest.saveIdle() && quillmarshTest.saveWrites() > 0), 10);
  const kept = (p) => hook((q) => ({ bytes: quillmarshTest.readSave(q), time: quillmarshTest.saveTime(q) }), p);
  const saved = await kept(db);
  check('the first start made the save', saved.bytes !== null && saved.bytes.length > 0, `${saved.bytes ? saved.bytes.length : 0} bytes`);
  const audioState = () => hook(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // Headless Chromium lets any page play sound; a phone's browser holds it until the first touch.
  // The test holds it the same way, and the page must let it go with that touch.
  await hook(() => Module.SDL2.audioContext.suspend());
  const audioBefore = await audioState();

  // A store button opens the store's page in a new tab; the game's page stays where it was.
  await context.route('https://play.google.com/**', (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
  const opened = new Promise((resolve) => context.once('page', resolve));
  await tap('Canvas/BrellButton');
  const tab = await Promise.race([opened, sleep(15000).then(() => null)]);
  check('the store button opened its page in a new tab',
    tab !== null && /^https:\/\/play\.google\.com\/store\/apps\/details\?id=net\.quillmarsh\.brell$/.test(tab.url()),
    tab ? tab.url() : 'no tab');
  if (tab) await tab.close();
  await page.bringToFront();
  check('the game pauses its sound until the first touch, then plays it', audioBefore === 'suspended' && (await audioState()) === 'running',
    `${audioBefore} before the touch, ${await audioState()} after`);

  // The rest at the density capped to 1: SwiftShader draws 3120x1440 at a frame or two a second.
  const capped = page.qmUrl + '&density=1';
  await page.goto(capped);
  await scene('StartScreen');
  const small = await canvasSize();
  check('the page caps the pixel density', small[0] === 1560 && small[1] === 720, small.join('x'));
  await tap('Canvas/PlayButton');
  await scene('GameRule1');
  await sleep(500);
  await tap('Canvas/PlayButton');
  await scene('levelScenes');
  await sleep(500);
  await tap('Canvas/Pages/Object1/Level1');
  await scene('LoadScene');
  // The loading screen counts 700 frames: the page opens Level1 itself rather than wait for them.
  await page.goto(capped + '&scene=Level1');
  await scene('Level1');
  await until('the hero', async () => object(await state(), 'Player'));
  await sleep(2000);
  await shot('web_level1.png');

  const before = await state();
  const p0 = object(before, 'Player').position;
  const yaw0 = object(before, 'MainCamera').rotation[1];
  // The joystick pushed forward and held for a second.
  const pad = await until('the joystick', () => hook(() => quillmarshTest.rect('Canvas/JoystickPad')));
  await drag(pad[0] + pad[2] / 2, pad[1] + pad[3] / 2, 0, -pad[3] * 0.4, 5, 150, 1000, 2);
  await sleep(300);
  const p1 = object(await state(), 'Player').position;
  const walked = Math.hypot(p1[0] - p0[0], p1[2] - p0[2]);
  check('the joystick moved the hero', walked > 0.5, `${walked.toFixed(2)} m from ${p0.map((v) => v.toFixed(2))}`);

  // A swipe over the right half turns the camera.
  await drag(1000, 400, 250, 10, 10, 400, 0, 3);
  await sleep(400);
  const yaw1 = object(await state(), 'MainCamera').rotation[1];
  const turned = Math.abs(((yaw1 - yaw0 + 540) % 360) - 180);
  check('the swipe turned the camera', turned > 5, `yaw ${yaw0.toFixed(1)} -> ${yaw1.toFixed(1)}`);

  // The jump button lifts him off the ground.
  const ground = object(await state(), 'Player').position[1];
  await tap('Canvas/JumpButton');
  let highest = ground;
  for (let i = 0; i < 15; i++) {
    highest = Math.max(highest, object(await state(), 'Player').position[1]);
    await sleep(50);
  }
  check('the jump button lifted the hero', highest > ground + 0.3, `${ground.toFixed(2)} -> ${highest.toFixed(2)} m`);
  await shot('web_level1_after.png');

  // A notch on the left, as a phone's browser reports it to the page's CSS: the joystick steps
  // clear of it, and back when the phone turns it away.
  const padLeft = async () => (await hook(() => quillmarshTest.rect('Canvas/JoystickPad')))[0];
  const openLeft = await padLeft();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 48, top: 0, right: 0, bottom: 0 } });
  const notched = await until('the joystick clear of the notch', async () => {
    const x = await padLeft();
    return x >= openLeft + 47 ? x : null;
  }, 10).catch(() => padLeft());
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  const back = await until('the joystick back', async () => {
    const x = await padLeft();
    return Math.abs(x - openLeft) < 1 ? x : null;
  }, 10).catch(() => padLeft());
  check('the joystick keeps clear of a notch the page reports, and goes back without it',
    notched >= openLeft + 47 && Math.abs(back - openLeft) < 1,
    `left edge ${openLeft.toFixed(1)} -> ${notched.toFixed(1)} -> ${back.toFixed(1)} CSS px`);

  // Level1's frame times: the game's own work per frame, and the time from frame to frame.
  await sleep(2000);
  const frames = await hook(() => new Promise((done) => {
    const stamps = [];
    const step = (now) => { stamps.push(now); if (stamps.length < 40) requestAnimationFrame(step); else done({ stamps, work: quillmarshTest.frameMs().slice(-39) }); };
    requestAnimationFrame(step);
  }));
  const median = (a) => { const v = a.slice().sort((x, y) => x - y); return v.length ? v[v.length >> 1] : 0; };
  report.level1WorkMs = +median(frames.work).toFixed(2);
  report.level1FrameMs = +median(frames.stamps.slice(1).map((t, i) => t - frames.stamps[i])).toFixed(1);

  // A hidden tab pauses the game, as a phone sending it to the background does. Headless Chromium
  // never hides a tab, so the page hears it the way a browser tells it: document.hidden and the
  // visibilitychange event.
  const timeScale = async () => (await state()).timeScale;
  const setHidden = (hidden) => hook((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(1500);
  const hiddenScale = await timeScale();
  await setHidden(false);
  await until('the pause panel', () => hook(() => quillmarshTest.rect('LevelPanels/PauseMenuUI/ResumeButton')), 10).catch(() => null);
  check('a hidden tab pauses the game', hiddenScale === 0, `time scale ${hiddenScale}`);
  await tap('LevelPanels/PauseMenuUI/ResumeButton');
  await sleep(800);
  const resumed = await timeScale();
  check('RESUME on the pause panel goes on', resumed > 0, `time scale ${resumed}`);
  // The window losing the focus pauses it too.
  await hook(() => window.dispatchEvent(new FocusEvent('blur')));
  await sleep(1500);
  const blurred = await timeScale();
  check('losing the focus pauses the game', blurred === 0, `time scale ${blurred}`);

  // The save made on the first start came back from the browser's storage on every load since.
  await page.goto(capped);
  await scene('StartScreen');
  const again = await kept(db);
  check('the save came back from the browser\'s storage as it was, not made anew',
    again.bytes !== null && JSON.stringify(again.bytes) === JSON.stringify(saved.bytes) && again.time === saved.time,
    `${again.bytes ? again.bytes.length : 0} bytes, stored at ${saved.time}, read back ${again.time}`);
  await tap('Canvas/PlayButton');
  await scene('GameRule1');
  await sleep(500);
  await tap('Canvas/PlayButton');
  await scene('levelScenes');
  let lives = '';
  await until('the lives label', async () => {
    const o = object(await state(), 'Canvas/LivesCard/LifeText');
    const t = o && o.components.find((c) => c.type === 'Text');
    lives = t ? t.fields.text : lives;
    return lives === 'Lifes :2';
  }, 10).catch(() => {});
  check('the level selection reads the lives from the kept save', lives === 'Lifes :2', lives);
}

main().catch((e) => { console.log(`FAIL: ${e.message}`); process.exit(1); });
