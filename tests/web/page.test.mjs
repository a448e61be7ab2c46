// The web edition as a teacher opens it: one file from file://, in Debian's chromium and
// firefox-esr, with every request that would leave the machine refused. It asks the desktop's
// questions in the browser's language, animates, takes the desktop's keys and its own
// controls by click and by touch, downloads snapshots that decoders we did not write read and
// that equal the desktop's picture of the same size, takes the command line's choices from
// its address, and exports an animation while it goes on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  answer, browserNames, checkGif, desktopPicture, desktopProgram, launch, openPage, pagePath,
  temporaryFolder, waitForFile, waitForQuestion, waitForSteps,
} from './harness.mjs';

const german = {
  eccentricity: ' Exzentrizität der Ellipse (0<=ex<1!) = ',
  compare: 'Soll mit kreisförmiger Bahn verglichen werden (j/n) ?',
  ok: 'OK', cancel: 'Abbruch',
};
const english = {
  eccentricity: ' Eccentricity of the ellipse (0<=ex<1!) = ',
  compare: 'Compare with a circular orbit (y/n) ?',
};

test('the page is one file of at most 1 MB', () => {
  const size = fs.statSync(pagePath).size;
  assert.ok(size <= 1024 * 1024, `${size} bytes`);
});

for (const name of browserNames) {
  describe(name, () => {
    let browser, downloads;
    before(async () => {
      downloads = temporaryFolder(`orbiskop-web-${name}-`);
      browser = await launch(name, { downloads });
    });
    after(async () => {
      await browser?.close();
      fs.rmSync(downloads, { recursive: true, force: true });
    });

    async function started(options = {}) {
      const opened = await openPage(browser, name, { downloads, ...options });
      opened.page.on('pageerror', (error) => { opened.errors.push(String(error)); });
      opened.errors = [];
      return opened;
    }

    test('loads from file:// asking nothing of the network, and asks both questions in German', async () => {
      const { page, refused } = await started();
      const first = await waitForQuestion(page);
      assert.deepEqual(first, { prompt: german.eccentricity, preset: '0.5', ok: german.ok, cancel: german.cancel });
      await answer(page, '0,7');
      await page.waitForFunction(() => document.getElementById('prompt').textContent.startsWith('Soll'));
      const second = await waitForQuestion(page);
      assert.equal(second.prompt, german.compare);
      assert.equal(second.preset, 'n');
      await answer(page, '');
      await waitForSteps(page, 20);
      const names = await page.evaluate(() => [...document.querySelectorAll('#controls button')].map((b) => b.getAttribute('aria-label')));
      assert.deepEqual(names.slice(0, 6), ['Pause', 'Einzelschritt', 'Langsamer', 'Schneller', 'Bild speichern', 'Neue Eingabe']);
      assert.deepEqual(refused, []);
      await page.close();
    });

    test('asks in English where the browser prefers it, and ?lang= chooses', async () => {
      const { page } = await started({ query: '?lang=en' });
      const first = await waitForQuestion(page);
      assert.equal(first.prompt, english.eccentricity);
      assert.equal(first.cancel, 'Cancel');
      await answer(page, '0.6');
      await page.waitForFunction((p) => document.getElementById('prompt').textContent === p, {}, english.compare);
      assert.equal((await waitForQuestion(page)).preset, 'n');
      assert.equal(await page.evaluate(() => document.getElementById('pause').getAttribute('aria-label')), 'Pause');
      assert.equal(await page.evaluate(() => document.getElementById('save').getAttribute('aria-label')), 'Save picture');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      await page.close();
      // The browser's own languages: the first of German and English among them counts.
      const englishBrowser = await launch(name, { language: 'fr-FR,en-GB' });
      try {
        const { page: fromBrowser } = await openPage(englishBrowser, name, {});
        assert.equal((await waitForQuestion(fromBrowser)).prompt, english.eccentricity);
      } finally {
        await englishBrowser.close();
      }
      const { page: german2 } = await started({ query: '?lang=de' });
      assert.equal((await waitForQuestion(german2)).prompt, german.eccentricity);
      await german2.close();
    });

    test('the picture moves, a key takes effect within one step, and p pauses', async () => {
      const { page } = await started({ width: 800, height: 600 });
      await answer(page, '0.5');
      await answer(page, 'n');
      await waitForSteps(page, 5);
      const before = await page.screenshot({ encoding: 'base64' });
      await waitForSteps(page, 40);
      const later = await page.screenshot({ encoding: 'base64' });
      assert.notEqual(before, later, 'the picture does not move');
      // The steps made from the moment the page has the key: the tick that takes p still
      // makes its step, no other follows.
      await page.evaluate(() => document.addEventListener('keydown', () => {
        window.stepsAtKey = window.orbiskop.steps();
      }, { capture: true, once: true }));
      await page.keyboard.press('p');
      await new Promise((resolve) => setTimeout(resolve, 400));
      const [stepsAtKey, paused] = await page.evaluate(() => [window.stepsAtKey, window.orbiskop.steps()]);
      assert.ok(paused <= stepsAtKey + 1, `${paused - stepsAtKey} steps after p`);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await page.evaluate(() => window.orbiskop.steps()), paused, 'steps go on while paused');
      await page.keyboard.press('x');  // any key goes on
      await waitForSteps(page, paused + 5);
      await page.close();
    });

    test('s downloads GIF87a snapshots that giflib and Pillow read and that equal the desktop\'s picture', async () => {
      const width = 1024, height = 768;
      const { page } = await started({ width, height });
      await answer(page, '0.5');
      await answer(page, 'n');
      await waitForSteps(page, 30);
      // Single steps hold the picture still: the snapshot shows the steps made so far.
      await page.keyboard.press('e');
      await page.waitForFunction(() => window.orbiskop.singleStep());
      const steps = await page.evaluate(() => window.orbiskop.steps());
      await page.keyboard.press('s');
      const first = await waitForFile(downloads, 'orbiskop01.gif');
      await page.keyboard.press('s');
      const second = await waitForFile(downloads, 'orbiskop02.gif');
      const info = checkGif('info', first);
      assert.equal(info.version, 'GIF87a');
      assert.deepEqual(info.size, [width, height]);
      assert.deepEqual(info.giflib, { images: 1, width, height });
      assert.equal(checkGif('info', second).giflib.images, 1);
      if (fs.existsSync(desktopProgram)) {
        const reference = desktopPicture(downloads, width, height, steps);
        // The text line (help and label) is drawn by the browser's font; all else is the desktop's.
        const textRows = await page.evaluate(() => window.orbiskop.textRows());
        const compared = checkGif("compare", first, reference, textRows);
        assert.equal(compared.above, 0, JSON.stringify(compared));
      }
      await page.close();
    });

    test('the controls work by click and by touch', async () => {
      const { page } = await started({ touch: true });
      await answer(page, '0.5');
      await answer(page, 'n');
      await waitForSteps(page, 3);
      const delay = await page.evaluate(() => window.orbiskop.stepDelay());
      // Resting, the controls are gone; a finger on the picture brings them back.
      await page.waitForFunction(() => document.getElementById('controls').hidden, { timeout: 10000 });
      await page.touchscreen.tap(200, 200);
      await page.waitForFunction(() => !document.getElementById('controls').hidden);
      await page.click('#slower');
      await page.waitForFunction((d) => window.orbiskop.stepDelay() === 2 * d, {}, delay);
      await page.tap('#faster');
      await page.waitForFunction((d) => window.orbiskop.stepDelay() === d, {}, delay);
      await page.click('#pause');
      await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Pause'));
      const held = await page.evaluate(() => window.orbiskop.steps());
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.ok(await page.evaluate(() => window.orbiskop.steps()) <= held + 1);
      await page.close();
    });

    test('?e= skips the first question, ?areas fills the swept areas, a refused value says why', async () => {
      const { page } = await started({ query: '?e=0,3&areas' });
      const question = await waitForQuestion(page);
      assert.equal(question.prompt, german.compare);
      await answer(page, 'j');
      await waitForSteps(page, 30);
      const filled = await page.evaluate(() => window.orbiskop.areaPixels());
      assert.ok(filled > 0, 'no swept area is filled');
      await page.close();
      const { page: refusedPage } = await started({ query: '?e=1.5' });
      const text = await refusedPage.evaluate(() => document.getElementById('endedtext').textContent);
      assert.match(text, /Ungültige Exzentrizität „1.5“/);
      await refusedPage.close();
      const { page: zoomPage } = await started({ query: '?zoom=9' });
      assert.match(await zoomPage.evaluate(() => document.getElementById('endedtext').textContent), /--zoom verlangt eine ganze Zahl von 1 bis 8/);
      await zoomPage.close();
    });

    test('an info text chosen or dropped on the page is listed above the question', async () => {
      const folder = temporaryFolder('orbiskop-info-');
      const file = path.join(folder, 'orbiskop.txt');
      fs.writeFileSync(file, 'Keplers zweites Gesetz\nFlächensatz\n');
      const { page } = await started({ width: 800, height: 600 });
      await waitForQuestion(page);
      const inked = () => page.evaluate(() => {
        const picture = document.getElementById('picture');
        const rows = picture.getContext('2d').getImageData(0, 0, picture.width, 60).data;
        let count = 0;
        for (let i = 0; i < rows.length; i += 4) count += rows[i] !== 255 || rows[i + 1] !== 255 || rows[i + 2] !== 255;
        return count;
      });
      assert.equal(await inked(), 0);
      const chooser = await page.$('#infofile');
      await chooser.uploadFile(file);
      await page.waitForFunction(() => true);
      const start = Date.now();
      while (await inked() === 0 && Date.now() - start < 5000) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok(await inked() > 50, 'the info text is not listed');
      await page.close();
      fs.rmSync(folder, { recursive: true, force: true });
      // Dropped on the page instead: the page takes the file the drop carries.
      const { page: dropped } = await started({ width: 800, height: 600 });
      await waitForQuestion(dropped);
      await dropped.evaluate(() => {
        const data = new DataTransfer();
        data.items.add(new File(['Keplers zweites Gesetz\n'], 'notizen.txt', { type: 'text/plain' }));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      });
      const from = Date.now();
      const inkedIn = () => dropped.evaluate(() => {
        const picture = document.getElementById('picture');
        const rows = picture.getContext('2d').getImageData(0, 0, picture.width, 60).data;
        let count = 0;
        for (let i = 0; i < rows.length; i += 4) count += rows[i] !== 255;
        return count;
      });
      while (await inkedIn() === 0 && Date.now() - from < 5000) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok(await inkedIn() > 20, 'the dropped info text is not listed');
      await dropped.close();
    });

    test('the animation is exported while the page goes on, and giflib and Pillow play it', async () => {
      const { page } = await started({ width: 640, height: 480 });
      await answer(page, '0.5');
      await answer(page, 'n');
      await waitForSteps(page, 5);
      const ticks = await page.evaluate(() => window.orbiskop.ticks);
      await page.mouse.move(300, 300);
      await page.click('#animation');
      await page.waitForFunction(() => window.orbiskop.exporting);
      const file = await waitForFile(downloads, 'orbiskop-animation.gif', 120000);
      assert.ok(await page.evaluate(() => window.orbiskop.ticks) > ticks + 5, 'the page stood still meanwhile');
      const info = checkGif('info', file);
      assert.equal(info.version, 'GIF89a');
      assert.deepEqual(info.size, [640, 480]);
      assert.equal(info.frames, 401);  // the start and every second of 800 steps
      assert.equal(info.giflib.images, 401);
      assert.equal(info.duration, 40);
      fs.rmSync(file);
      await page.close();
    });

    test('Ctrl+C ends the run, and the page stays', async () => {
      const { page } = await started();
      await answer(page, '0.5');
      await answer(page, 'n');
      await waitForSteps(page, 3);
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => window.orbiskop.ended);
      const steps = await page.evaluate(() => window.orbiskop.steps());
      await new Promise((resolve) => setTimeout(resolve, 200));
      assert.equal(await page.evaluate(() => window.orbiskop.steps()), steps, 'steps go on after Ctrl+C');
      assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), false);
      await page.close();
    });

    test('Esc asks again with the answers as presets; with ?e= only the comparison', async () => {
      const { page } = await started();
      await answer(page, '0,7');
      await answer(page, 'j');
      await waitForSteps(page, 5);
      await page.keyboard.press('Escape');
      const again = await waitForQuestion(page);
      assert.equal(again.prompt, german.eccentricity);
      assert.equal(again.preset, '0,7');
      await answer(page, '0.2');
      assert.equal((await waitForQuestion(page)).preset, 'j');
      await answer(page, 'n');
      await waitForSteps(page, 3);
      await page.close();
      const { page: given } = await started({ query: '?e=0.4&compare' });
      const compare = await waitForQuestion(given);
      assert.equal(compare.prompt, german.compare);
      assert.equal(compare.preset, 'j', '?compare presets the answer');
      await answer(given, 'j');
      await waitForSteps(given, 3);
      await given.keyboard.press('Escape');
      assert.equal((await waitForQuestion(given)).prompt, german.compare);
      await given.close();
    });

    test('?zoom= enlarges by the desktop\'s rule, and a zoom too large is refused with the desktop\'s message', async () => {
      const { page } = await started({ query: '?zoom=2', width: 1024, height: 768 });
      await waitForQuestion(page);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('picture').width, document.getElementById('picture').height]), [512, 384]);
      await page.close();
      const { page: tooLarge } = await started({ query: '?zoom=4', width: 1024, height: 768 });
      assert.match(await tooLarge.evaluate(() => document.getElementById('endedtext').textContent),
        /^--zoom 4 ist für diesen Bildschirm \(1024 × 768\) zu groß/);
      await tooLarge.close();
      const { page: unknown } = await started({ query: '?folder=x' });
      assert.match(await unknown.evaluate(() => document.getElementById('endedtext').textContent), /„folder“ ist keine Angabe dieser Seite/);
      await unknown.close();
    });

    test('Abbruch ends the run with a page that says how to start again', async () => {
      const { page } = await started();
      await waitForQuestion(page);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => window.orbiskop.ended);
      const shown = await page.evaluate(() => !document.getElementById('ended').hidden && document.getElementById('endedtext').textContent);
      assert.ok(shown && shown.length > 10, String(shown));
      await page.close();
    });
  });
}
