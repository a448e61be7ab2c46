// Opens the web edition as a user does, from file://, in Debian's chromium and firefox-esr
// driven by puppeteer-core (no browser of its own is downloaded), with every request that
// would leave the machine refused and recorded. Downloads go to a folder of the test's own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '..', '..');
export const pagePath = process.env.ORBISKOP_PAGE || path.join(sourceDir, 'build', 'web', 'orbiskop.html');
// The desktop program, for the pictures the page's snapshots must equal.
export const desktopProgram = process.env.ORBISKOP_DESKTOP || path.join(sourceDir, 'build', 'ci', 'orbiskop');

const executables = { chrome: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };
// ORBISKOP_BROWSERS=chrome (or firefox) narrows the run to one browser.
export const browserNames = (process.env.ORBISKOP_BROWSERS || 'chrome,firefox').split(',').filter(Boolean);

// language: the browser's languages, preferred first ("fr-FR,en-GB").
export async function launch(name, { language = 'de-DE', downloads } = {}) {
  const first = language.split(',')[0];
  const options = { browser: name, executablePath: executables[name], headless: true };
  if (name === 'chrome') {
    options.args = ['--no-sandbox', `--lang=${first}`, `--accept-lang=${language}`, '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter,OptimizationHints', '--metrics-recording-only'];
    options.env = { ...process.env, LANGUAGE: language.replaceAll('-', '_').replaceAll(',', ':') };
  } else {
    options.protocol = 'webDriverBiDi';
    options.extraPrefsFirefox = {
      'intl.accept_languages': language,
      'intl.locale.requested': language,
      'browser.download.folderList': 2,
      'browser.download.dir': downloads || os.tmpdir(),
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'image/gif',
      'browser.download.start_downloads_in_tmp_dir': false,
      'network.proxy.type': 0,
    };
  }
  return puppeteer.launch(options);
}

export function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A page of the web edition, w x h CSS pixels at device scale 1 unless said, with query.
// Returns { page, refused, downloads } where refused lists every request that was stopped.
export async function openPage(browser, name, { query = '', width = 1024, height = 768, scale = 1, touch = false, downloads, file = pagePath } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: false });
  const refused = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith('file:') || url.startsWith('data:') || url.startsWith('blob:')) {
      request.continue();
    } else {
      refused.push(url);
      request.abort();
    }
  });
  if (downloads && name === 'chrome') {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  const url = pathToFileURL(file).href + query;
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.orbiskop && (window.orbiskop.ready || window.orbiskop.error), { timeout: 20000 });
  const error = await page.evaluate(() => window.orbiskop.error);
  if (error) throw new Error('the page failed to start: ' + error);
  return { page, refused };
}

export async function waitForQuestion(page, timeout = 10000) {
  await page.waitForFunction(() => window.orbiskop.questionOpen, { timeout });
  return page.evaluate(() => ({
    prompt: document.getElementById('prompt').textContent,
    preset: document.getElementById('answer').value,
    ok: document.getElementById('ok').textContent,
    cancel: document.getElementById('cancel').textContent,
  }));
}

// Types the answer over the selected preset and confirms it with Enter.
export async function answer(page, text) {
  await waitForQuestion(page);
  await page.focus('#answer');
  await page.evaluate(() => document.getElementById('answer').select());
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// Waits until the program has made at least n steps since its last set-up.
export async function waitForSteps(page, n, timeout = 15000) {
  await page.waitForFunction((n) => window.orbiskop.steps() >= n, { timeout }, n);
}

export async function waitForFile(folder, name, timeout = 15000) {
  const file = path.join(folder, name);
  const start = Date.now();
  while (Date.now() - start < timeout) {
    if (fs.existsSync(file) && !fs.readdirSync(folder).some((f) => f.endsWith('.part') || f.endsWith('.crdownload'))) {
      const size = fs.statSync(file).size;
      await new Promise((resolve) => setTimeout(resolve, 150));
      if (size > 0 && fs.statSync(file).size === size) return file;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no download ${name} in ${folder}: ${fs.readdirSync(folder).join(', ')}`);
}

// The desktop's picture of the same size after as many steps, made without a screen.
export function desktopPicture(folder, width, height, steps, extra = []) {
  const file = path.join(folder, `desktop-${steps}.gif`);
  execFileSync(desktopProgram, ['--picture', file, '--size', `${width}x${height}`, '--steps', String(steps), ...extra],
    { env: { ...process.env, LANGUAGE: 'de', LANG: 'C.UTF-8' }, stdio: ['ignore', 'ignore', 'inherit'] });
  return file;
}

// Decoders we did not write: giflib and Pillow, through Debian's own python3.
export function checkGif(...args) {
  return JSON.parse(execFileSync('/usr/bin/python3', [path.join(here, 'gif_check.py'), ...args], { encoding: 'utf-8' }));
}
