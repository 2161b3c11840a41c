// The browser build's figures: what a player downloads (raw and gzipped), the time to the
// first frame, and frame times. Chromium here draws with a software GL, so frame times are
// given as ratios to the frame of an empty page measured in the same run.
//
//   node bench/web/measure.mjs build-web/site        (after make web)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || 'build-web/site');
const { serve, phoneBrowser, firstFrame } = await import(join(here, '../../tests/web/site.mjs'));

const LOADS = 3;
const SAMPLE_MS = 4000;

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

// What the game page fetches on a first visit.
const files = ['index.html', 'tellarion.js', 'tellarion.wasm', 'tellarion.data', 'manifest.webmanifest', 'icon.svg', 'sw.js'];
let raw = 0, gz = 0;
console.log('download:');
for (const f of files.sort()) {
  const bytes = readFileSync(join(site, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`  ${f.padEnd(22)} ${kb(bytes.length).padStart(9)} ${kb(packed).padStart(9)} gzipped`);
}
console.log(`  ${'total'.padEnd(22)} ${kb(raw).padStart(9)} ${kb(gz).padStart(9)} gzipped`);

// Animation-frame intervals of the page for SAMPLE_MS.
async function frameIntervals(page) {
  return page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const end = performance.now() + ms;
    const tick = (t) => { times.push(t); if (t < end) requestAnimationFrame(tick); else done(times.slice(1).map((x, i) => x - times[i])); };
    requestAnimationFrame(tick);
  }), SAMPLE_MS);
}

const server = await serve(site);
const browser = await phoneBrowser();
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const empty = await browser.context.newPage();
  // Only the page in front gets every animation frame.
  await empty.bringToFront();
  await empty.goto(`${server.url}start.html`);
  const emptyBefore = await frameIntervals(empty);

  await page.bringToFront();
  const firsts = [];
  for (let i = 0; i < LOADS; ++i) {
    await page.goto(`${server.url}?load=${i}`);
    firsts.push(await firstFrame(page));
  }
  await page.waitForTimeout(1000);
  await page.evaluate(() => { Module.tellarFrameMs = []; });
  const game = await frameIntervals(page);
  const work = await page.evaluate(() => Module.tellarFrameMs.slice());
  await empty.bringToFront();
  const emptyAfter = await frameIntervals(empty);

  const base = quantile(emptyBefore.concat(emptyAfter), 0.5);
  console.log(`first frame after navigation start: median ${quantile(firsts, 0.5).toFixed(0)} ms of ${LOADS} loads (${firsts.map((x) => x.toFixed(0)).join(', ')})`);
  console.log(`empty page frame: p50 ${base.toFixed(1)} ms (${emptyBefore.length + emptyAfter.length} frames)`);
  console.log(`game frame interval / empty frame: p50 ${(quantile(game, 0.5) / base).toFixed(2)}, p95 ${(quantile(game, 0.95) / base).toFixed(2)}, max ${(Math.max(...game) / base).toFixed(2)} (${game.length} frames)`);
  console.log(`game work per frame / empty frame: p50 ${(quantile(work, 0.5) / base).toFixed(2)}, p95 ${(quantile(work, 0.95) / base).toFixed(2)} (${work.length} frames)`);
} finally {
  await browser.close();
  server.stop();
}
