// What the browser test drives the page with: tools/serve-web behind a small relay that can break a
// download on purpose (cut it short, stall it, answer 404), headless Chromium, and a page's touch
// and test-hook helpers.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const http = require('http');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// tools/serve-web on a free port of this machine.
function startServeWeb(root, pageDir) {
  const child = spawn(path.join(root, 'tools', 'serve-web'), ['--port', '0', '--dir', pageDir], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.stdout.on('data', (text) => {
      const m = /at (http:\/\/[\d.]+:\d+)\//.exec(String(text));
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`serve-web ended (${code})`)));
  });
}

// A relay in front of serve-web. faults[name] breaks that file: 'cut' sends part of it under the
// whole length and drops the connection, 'cut-unsized' ends it cleanly after a part with no length
// given, 'stall' sends part of it and then nothing, '404' no file. Every fault is one-shot: a
// retry gets the file.
async function startRelay(upstream) {
  const faults = {};
  const held = [];
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '');
    const fault = faults[name];
    delete faults[name];
    if (fault === '404') { res.writeHead(404).end(); return; }
    // Unsized, the file comes uncompressed: only its own size shows it is short.
    const encodings = fault === 'cut-unsized' ? 'identity' : req.headers['accept-encoding'] || '';
    const ask = http.request(upstream + req.url, { headers: { 'accept-encoding': encodings } }, (up) => {
      const headers = { ...up.headers };
      if (fault === 'cut-unsized') { delete headers['content-length']; headers.connection = 'close'; }
      res.writeHead(up.statusCode, headers);
      if (!fault) { up.pipe(res); return; }
      // Six tenths of the file, sent out before the fault: a connection closed with nothing on it
      // would be tried again by the browser on its own.
      const part = Math.floor(Number(up.headers['content-length']) * 0.6);
      let sent = 0;
      up.on('data', (chunk) => {
        if (sent >= part) return;
        const piece = chunk.subarray(0, part - sent);
        sent += piece.length;
        const done = sent >= part;
        if (done) up.destroy();
        res.write(piece, () => {
          if (!done) return;
          if (fault === 'stall') held.push(res);
          else if (fault === 'cut-unsized') res.end();
          else res.socket.destroy();
        });
      });
    });
    ask.end();
  });
  server.keepAliveTimeout = 1;
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}`, faults,
    stop: () => { for (const r of held) r.socket.destroy(); server.close(); },
  };
}

// Headless Chromium as the brief for the test asks; the sandbox is left out only for root.
function launch(executablePath) {
  return chromium.launch({
    executablePath, headless: true, chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// The helpers of one page: the test hook, waits, touches.
function driver(page, cdp) {
  const hook = (fn, arg) => page.evaluate(fn, arg);
  const state = () => hook(() => window.quillmarshTest && quillmarshTest.state());
  const object = (s, p) => s && s.objects.find((o) => o.path === p);
  const field = (s, p, type, name) => {
    const o = object(s, p);
    const c = o && o.components.find((k) => k.type === type);
    return c ? c.fields[name] : undefined;
  };
  async function until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }
  const scene = (name, seconds) => until(`scene ${name}`, async () => { const s = await state(); return s && s.scene === name; }, seconds);
  const rect = (p) => hook((q) => quillmarshTest.rect(q), p);
  const centre = async (p) => {
    const r = await until(`${p} on the screen`, () => rect(p));
    return [r[0] + r[2] / 2, r[1] + r[3] / 2];
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function tapAt(x, y, id = 1) {
    await touch('touchStart', [{ x, y, id }]);
    await sleep(60);
    await touch('touchEnd', []);
  }
  async function tap(p) {
    const [x, y] = await centre(p);
    await tapAt(x, y);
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
  const text = async (p) => field(await state(), p, 'Text', 'text');
  return { page, cdp, hook, state, object, field, until, scene, rect, centre, touch, tapAt, tap, drag, text };
}

module.exports = { sleep, startServeWeb, startRelay, launch, driver };
