'use strict';
// Downloads the game's files for the page: each one counted for the loading bar, given up on when
// the connection stalls, and checked whole before anything of it runs. A file that came whole is
// kept, so a retry fetches only what is still missing.
window.QmLoader = (function () {
  // How long a download may wait for its first byte or its next one; ?test&stall=N shortens it.
  const query = new URLSearchParams(location.search);
  const stallMs = (query.has('test') && Number(query.get('stall'))) * 1000 || 20000;

  class DownloadProblem extends Error {}

  // The bytes of `url`; `counted(got, total)` hears the progress (total 0 while unknown).
  async function download(url, counted) {
    const abort = new AbortController();
    let timer = 0;
    let stalled = false;
    const wait = () => {
      clearTimeout(timer);
      timer = setTimeout(() => { stalled = true; abort.abort(); }, stallMs);
    };
    wait();
    try {
      const response = await fetch(url, { signal: abort.signal, cache: 'no-cache' });
      if (!response.ok) throw new DownloadProblem(`${url} is not on the server (${response.status})`);
      // A compressed answer gives its length on the wire, not the length of what it unpacks to.
      const length = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      const chunks = [];
      let got = 0;
      for (;;) {
        wait();
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        got += value.length;
        counted(got, length);
      }
      if (length && got !== length) throw new DownloadProblem(`${url} arrived cut short`);
      const bytes = new Uint8Array(got);
      let at = 0;
      for (const c of chunks) { bytes.set(c, at); at += c.length; }
      return bytes;
    } catch (e) {
      if (e instanceof DownloadProblem) throw e;
      throw new DownloadProblem(stalled ? `${url} stopped coming (no data for ${stallMs / 1000} s)` : `${url} was cut off`);
    } finally {
      clearTimeout(timer);
    }
  }

  // A script's text, refused unless it parses: a cut-off script never runs half.
  async function script(url, counted) {
    const text = new TextDecoder().decode(await download(url, counted));
    try { new Function(text); } catch (e) { throw new DownloadProblem(`${url} arrived cut short`); }
    return text;
  }

  return { download, script, DownloadProblem };
})();
