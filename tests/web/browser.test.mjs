// Plays the browser build in headless Chromium at a phone's size, with touch: the page
// loads and the main menu appears, taps open the options and choose a language, the browser's back reaches the
// game, the language is the browser's, speech goes to the page's synthesis in the game's locale, a value saved in the
// store is still there after a reload, a due reminder is shown, a damaged store is
// moved aside and quitting leads to the start page. Writes a screenshot of each step.
//
//   node browser.test.mjs SITE_DIR SHOTS_DIR      (exit 77: skipped, no build or browser)
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [site, shots] = process.argv.slice(2).map((p) => resolve(p));
if (!site || !shots) {
  console.error('usage: browser.test.mjs SITE_DIR SHOTS_DIR');
  process.exit(2);
}
if (!existsSync(join(here, 'node_modules', 'playwright-core'))) {
  console.log('skipped: playwright-core is not installed (make web installs it)');
  process.exit(77);
}
const { serve, phoneBrowser, firstFrame, ready, PHONE } = await import('./site.mjs');
const { decodePng } = await import('./png.mjs');
if (!ready(site)) {
  console.log(`skipped: no browser build in ${site} (make web) or no chromium`);
  process.exit(77);
}
mkdirSync(shots, { recursive: true });

// Points of the 1080 x 1920 layout, which the game fits whole into the screen and centres,
// and the colours that tell the screens apart.
const SCALE = Math.min(PHONE.width / 1080, PHONE.height / 1920);
const toPage = (p) => ({ x: (PHONE.width - 1080 * SCALE) / 2 + p.x * SCALE, y: (PHONE.height - 1920 * SCALE) / 2 + p.y * SCALE });
const SEEN = {
  // The face of the Countries button, and the main menu's sky where the landing's globe was.
  mainMenu: [{ x: 160, y: 745, rgb: [37, 53, 106] }, { x: 540, y: 1750, rgb: [20, 32, 70] }],
  // The options screen with English chosen (brass) and Polski not (a night face), or the other way round.
  englishChosen: [{ x: 120, y: 470, rgb: [210, 167, 82] }, { x: 620, y: 470, rgb: [27, 40, 80] }],
  polishChosen: [{ x: 620, y: 470, rgb: [210, 167, 82] }, { x: 120, y: 470, rgb: [27, 40, 80] }],
};
const SETTINGS_BUTTON = { x: 866, y: 1585 };
const ENGLISH_BUTTON = { x: 293, y: 470 };

async function colourAt(page, point) {
  const at = toPage(point);
  const png = decodePng(await page.screenshot({ clip: { x: Math.round(at.x), y: Math.round(at.y), width: 1, height: 1 } }));
  return png.at(0, 0);
}

async function shows(page, points) {
  for (const p of points) {
    const c = await colourAt(page, p);
    if (p.rgb.some((v, i) => Math.abs(v - c[i]) > 14)) return false;
  }
  return true;
}

// Taps until the screen shows `name`: a tap while the landing still fades out is not taken.
async function tapUntil(page, point, name, tries = 5) {
  for (let i = 0; i < tries; ++i) {
    await tapAt(page, point);
    const end = Date.now() + 3000;
    while (Date.now() < end) {
      if (await shows(page, SEEN[name])) return;
      await page.waitForTimeout(200);
    }
  }
  await waitFor(page, name, 1);
}

async function waitFor(page, name, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await shows(page, SEEN[name])) return;
    await page.waitForTimeout(200);
  }
  const seen = [];
  for (const p of SEEN[name]) seen.push(await colourAt(page, p));
  await page.screenshot({ path: join(shots, `failed-${name}.png`) });
  assert.fail(`the page does not show ${name}: ${JSON.stringify(seen)}; see failed-${name}.png`);
}

async function tapAt(page, point) {
  const at = toPage(point);
  await page.touchscreen.tap(at.x, at.y);
}

const server = await serve(site);
const browser = await phoneBrowser('pl-PL');
const errors = [];
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/Aborted|\[error\]/.test(m.text())) errors.push(m.text()); });
  await page.addInitScript(() => {
    window.tellarSpoken = [];
    const speak = speechSynthesis.speak.bind(speechSynthesis);
    speechSynthesis.speak = (u) => { window.tellarSpoken.push({ text: u.text, lang: u.lang }); speak(u); };
    window.tellarShown = [];
    const Shown = window.Notification;
    window.Notification = class extends Shown {
      constructor(title, options) { super(title, options); window.tellarShown.push({ title, body: options.body }); }
    };
  });
  await browser.context.grantPermissions(['notifications'], { origin: server.url });

  // 1. The page loads, the first frame arrives, and the main menu follows the logo.
  await page.goto(server.url);
  await firstFrame(page);
  await waitFor(page, 'mainMenu');
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight), true, 'the page scrolls');
  await page.screenshot({ path: join(shots, '1-main-menu.png') });

  // 2. Taps reach the game: the options screen opens in the browser's language, Polish,
  // and a tap on English chooses it.
  await tapUntil(page, SETTINGS_BUTTON, 'polishChosen');
  await tapUntil(page, ENGLISH_BUTTON, 'englishChosen');
  await page.screenshot({ path: join(shots, '2-options-english.png') });

  // 3. The browser's back stays in the game, as its back key: from the options to the main menu.
  await page.evaluate(() => history.back());
  await waitFor(page, 'mainMenu');
  assert.equal(new URL(page.url()).pathname, '/', 'back left the game');
  await page.screenshot({ path: join(shots, '3-back.png') });

  // The page's box shrinks (the browser's bars): the game's canvas follows it.
  await page.setViewportSize({ width: PHONE.width, height: 800 });
  await page.waitForFunction(() => document.getElementById('canvas').clientHeight === 800, null, { timeout: 30000, polling: 100 });
  await page.setViewportSize(PHONE);
  await page.waitForFunction((h) => document.getElementById('canvas').clientHeight === h, PHONE.height, { timeout: 30000, polling: 100 });

  // 4. Speech reaches the page's synthesis with the locale; headless Chromium has no voices to hear.
  await page.evaluate(() => Module.ccall('tellar_web_say', null, ['string', 'string'], ['pl-PL', 'Warszawa']));
  assert.deepEqual(await page.evaluate(() => window.tellarSpoken), [{ text: 'Warszawa', lang: 'pl-PL' }]);
  // The device's language is the browser's first one.
  assert.equal(await page.evaluate(() => Module.ccall('tellar_web_language', 'string', [], [])), 'PL');

  // 5. A saved value is in IndexedDB once the copy is done, and comes back after a reload.
  const value = `kept ${Date.now()} zażółć`;
  assert.equal(await page.evaluate((v) => Module.ccall('tellar_web_store_set', 'number', ['string', 'string'], ['web.test', v]), value), 1);
  await page.waitForFunction(() => Module.tellarStoreIdle(), null, { timeout: 30000, polling: 100 });
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module.ccall('tellar_web_store_get', 'string', ['string'], ['web.test'])), value);
  // The language chosen before the reload is kept.
  await waitFor(page, 'mainMenu');
  await tapUntil(page, SETTINGS_BUTTON, 'englishChosen');
  await page.screenshot({ path: join(shots, '4-reloaded.png') });

  // 6. A reminder that falls due while the page is open shows as a notification.
  await page.evaluate(() => Module.ccall('tellar_web_remind', null, ['number', 'number', 'string', 'string'], [7, 0, 'Tellarion', 'Capitals are due']));
  await page.waitForFunction(() => window.tellarShown.length > 0, null, { timeout: 30000, polling: 100 });
  assert.deepEqual(await page.evaluate(() => window.tellarShown), [{ title: 'Tellarion', body: 'Capitals are due' }]);

  // 7. A damaged store is moved aside, as on the desktop, and the game starts afresh.
  await page.evaluate(() => {
    Module.FS.writeFile('/tellarion-player-data/store.sqlite', 'not a database '.repeat(300));
    Module.tellarFlushStore();
  });
  await page.waitForFunction(() => Module.tellarStoreIdle(), null, { timeout: 30000, polling: 100 });
  await page.reload();
  await firstFrame(page);
  const kept = await page.evaluate(() => Module.FS.readdir('/tellarion-player-data'));
  assert.ok(kept.some((name) => name.startsWith('store.sqlite.broken-')), `no store moved aside in ${kept}`);
  assert.equal(await page.evaluate(() => Module.ccall('tellar_web_store_get', 'string', ['string'], ['web.test'])), '');
  await waitFor(page, 'mainMenu');
  errors.splice(0, errors.length, ...errors.filter((e) => !/store.sqlite cannot be used \(file is not a database\); it (is|was) moved to/.test(e)));

  // 8. Quitting leaves for the start page.
  await page.evaluate(() => Module.ccall('tellar_web_quit_game', null, [], []));
  await page.waitForURL(/start\.html$/, { timeout: 30000 });
  await page.screenshot({ path: join(shots, '5-quit.png') });

  assert.deepEqual(errors, []);
  console.log(`browser tests passed; screenshots in ${shots}`);
} finally {
  await browser.close();
  server.stop();
}
