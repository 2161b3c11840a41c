// What the browser tests and the browser benchmark share: the site on 127.0.0.1 and
// headless Chromium at a phone's size.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.TELLAR_CHROMIUM || '/usr/bin/chromium';
export const PHONE = { width: 412, height: 915 };

// Serves `folder` on a free port; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

// A phone-sized, touch-driven browser with a profile of its own (kept across reloads).
export async function phoneBrowser(locale = 'en-US') {
  const profile = mkdtempSync(join(tmpdir(), 'tellarion-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
    viewport: PHONE,
    screen: PHONE,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    locale,
  });
  return { context, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

export function ready(site) {
  return existsSync(join(site, 'index.html')) && existsSync(CHROMIUM);
}

// Waits for the game's first frame; returns the milliseconds from the page's start.
export async function firstFrame(page, timeoutMs = 120000) {
  await page.waitForFunction(() => window.Module && window.Module.tellarFirstFrameAt, null, { timeout: timeoutMs, polling: 100 });
  return page.evaluate(() => Module.tellarFirstFrameAt - Module.tellarStartedAt);
}
