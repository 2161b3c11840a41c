// The browser build's figures: what a player downloads (raw and gzipped), the time to the
// first frame and to the main menu, and frame times from the animation frame while the cube
// turns between screens and during a game (an answer cycle, a card drag). Chromium here
// draws with a software GL, so frame times are given as ratios to the frame of an empty
// page measured in the same run; times to a screen also in empty frames.
//
//   node bench/web/measure.mjs build-web/site        (after make web)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || 'build-web/site');
const { serve, phoneBrowser, firstFrame, ask, until, tapUntil, touchDrag } = await import(join(here, '../../tests/web/site.mjs'));

const LOADS = 3;
const ROUNDS = 3;
const EMPTY_MS = 4000;

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}
const median = (values) => quantile(values, 0.5);
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const xy = ([x, y]) => ({ x, y });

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

// Animation-frame intervals of the page for `ms`.
async function frameIntervals(page, ms) {
  return page.evaluate((span) => new Promise((done) => {
    const times = [];
    const end = performance.now() + span;
    const tick = (t) => { times.push(t); if (t < end) requestAnimationFrame(tick); else done(times.slice(1).map((x, i) => x - times[i])); };
    requestAnimationFrame(tick);
  }), ms);
}

// Records the page's animation-frame intervals and the game's work per frame while `act` runs.
async function recorded(page, act) {
  await page.evaluate(() => {
    const rec = (window.tellarRecording = { times: [], on: true, workFrom: Module.tellarFrameMs.length });
    const tick = (t) => { rec.times.push(t); if (rec.on) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await act();
  return page.evaluate(() => {
    const rec = window.tellarRecording;
    rec.on = false;
    return { intervals: rec.times.slice(1).map((x, i) => x - rec.times[i]), work: Module.tellarFrameMs.slice(rec.workFrom) };
  });
}

const atRest = (s) => s.stage === 'MainMenu' && !s.turning;

// Ms from the navigation's start to the first frame and to the main menu at rest.
async function load(page, i) {
  await page.goto(`${server.url}?test&load=${i}`);
  await firstFrame(page);
  const menu = await page.evaluate(() => new Promise((done) => {
    const look = () => {
      const s = JSON.parse(Module.ccall('tellar_web_test', 'string', ['string'], ['state']));
      if (s.stage === 'MainMenu' && !s.turning) done(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
  return { first: await page.evaluate(() => Module.tellarFirstFrameAt), menu };
}

// One round: the cube's turn to the options and back, a game's answer cycles and a card drag.
async function round(page) {
  const cube = { intervals: [], work: [] };
  const add = (into, r) => { into.intervals.push(...r.intervals); into.work.push(...r.work); };
  await until(page, atRest, 'the main menu');
  const settings = xy(await ask(page, 'tap SettingsButton'));
  add(cube, await recorded(page, async () => {
    await tapUntil(page, settings, (s) => s.stage !== 'MainMenu' || s.turning, 'the cube turning');
    await until(page, (s) => s.stage === 'Options' && !s.turning, 'the options');
  }));
  add(cube, await recorded(page, async () => {
    await page.evaluate(() => history.back());
    await until(page, atRest, 'the main menu');
  }));

  await tapUntil(page, xy(await ask(page, 'tap CountriesButton')), (s) => s.stage !== 'MainMenu' || s.turning, 'a game starting');
  let state = await until(page, (s) => s.stage === 'Game' && s.question, 'a question');
  const answers = { intervals: [], work: [] };
  for (let i = 0; i < 2; ++i) {
    const right = xy(state.right);
    add(answers, await recorded(page, async () => {
      await tapUntil(page, right, (s) => !s.question, 'the answer cycle');
      state = await until(page, (s) => s.question, 'the next question');
    }));
  }
  const drag = await recorded(page, async () => {
    const lift = await touchDrag(page, xy(state.pull.from), xy(state.pull.to), 600);
    await lift();
    await until(page, (s) => s.pulled === 0, 'the card back up', 10000);
  });
  // Leaves the game for the menu: back opens the pause menu, and back again resumes, so a
  // reload is the quick way out.
  await page.reload();
  await firstFrame(page);
  return { cube, answers, drag };
}

const server = await serve(site);
const browser = await phoneBrowser();
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const empty = await browser.context.newPage();
  // Only the page in front gets every animation frame.
  await empty.bringToFront();
  await empty.goto(`${server.url}start.html`);
  const emptyBefore = await frameIntervals(empty, EMPTY_MS);

  await page.bringToFront();
  const loads = [];
  for (let i = 0; i < LOADS; ++i) loads.push(await load(page, i));
  const rounds = [];
  for (let i = 0; i < ROUNDS; ++i) rounds.push(await round(page));

  await empty.bringToFront();
  const emptyAfter = await frameIntervals(empty, EMPTY_MS);

  const base = median(emptyBefore.concat(emptyAfter));
  const ms = (values) => values.map((x) => x.toFixed(0)).join(', ');
  const firsts = loads.map((l) => l.first), menus = loads.map((l) => l.menu);
  console.log(`empty page frame: p50 ${base.toFixed(1)} ms (${emptyBefore.length + emptyAfter.length} frames)`);
  console.log(`first frame after navigation start: median ${median(firsts).toFixed(0)} ms = ${(median(firsts) / base).toFixed(0)} empty frames (${ms(firsts)})`);
  console.log(`main menu at rest after navigation start: median ${median(menus).toFixed(0)} ms = ${(median(menus) / base).toFixed(0)} empty frames (${ms(menus)})`);
  // Per phase, the median over the rounds of each round's p50 and p95.
  const ratio = (pick, q) => (median(rounds.map((r) => quantile(pick(r), q))) / base).toFixed(2);
  console.log(`frames / empty frame, median of ${ROUNDS} rounds:`);
  for (const [name, phase] of [['cube turn', 'cube'], ['answer cycle', 'answers'], ['card drag', 'drag']]) {
    const count = rounds.reduce((n, r) => n + r[phase].intervals.length, 0);
    console.log(`  ${name.padEnd(13)} interval p50 ${ratio((r) => r[phase].intervals, 0.5)} p95 ${ratio((r) => r[phase].intervals, 0.95)}` +
                `  work p50 ${ratio((r) => r[phase].work, 0.5)} p95 ${ratio((r) => r[phase].work, 0.95)}  (${count} frames)`);
  }
} finally {
  await browser.close();
  server.stop();
}
