// Measures the web edition in Debian's chromium (and firefox-esr), side by side with an anchor
// page that puts one 30 x 30 block into a canvas every 16 ms (bench/anchors/block_page.html):
//   - the processor time of all the browser's processes while the page animates at the start
//     speed (StepDelay 16), at 1024 x 768 and 1920 x 1080, and as a multiple of the anchor's;
//   - the steps a second it makes meanwhile;
//   - the time from the start of the page's load to its first question;
//   - the page's size, and the snapshot's encode time in the page beside the desktop's
//     (build/ci/bench/bench_gif).
// Rounds alternate page and anchor, each in a fresh browser; medians are printed.
//
// Run:  node bench/web_page.mjs [--rounds N] [--seconds S] [--browsers chrome,firefox]
//       [--sizes 1024x768,1920x1080] [--cpu-only] [--compare LABEL=PAGE.html,...]
// (after bash scripts/web.sh --test, which installs puppeteer-core into tests/web)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { answer, desktopProgram, launch, openPage, pagePath, waitForQuestion } from '../tests/web/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const rounds = Number(option('--rounds', 5));
const seconds = Number(option('--seconds', 8));
const browsers = option('--browsers', 'chrome').split(',');
const sizes = option('--sizes', '1024x768,1920x1080').split(',').map((size) => size.split('x').map(Number));
const extras = !process.argv.includes('--cpu-only');
const cpu = !process.argv.includes('--no-cpu');
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf-8' }));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The processor time [s] of pid and all its descendants, from /proc.
function processorTime(root) {
  const parents = new Map(), times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf-8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) { total += time; break; }
    }
  }
  return total;
}

// Pages to weigh against each other besides the built one: --compare LABEL=FILE,LABEL=FILE
const variants = [['page', pagePath], ...option('--compare', '').split(',').filter(Boolean).map((v) => v.split('='))];

async function measure(name, kind, width, height) {
  const browser = await launch(name);
  try {
    let page;
    const variant = variants.find(([label]) => label === kind);
    if (variant) {
      ({ page } = await openPage(browser, name, { width, height, file: variant[1] }));
      await answer(page, '0.5');
      await answer(page, 'n');
    } else {
      page = await browser.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await page.goto(pathToFileURL(path.join(here, 'anchors', 'block_page.html')).href);
    }
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const pid = browser.process().pid;
    const steps0 = await page.evaluate(() => window.orbiskop.steps());
    const cpu0 = processorTime(pid), wall0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const cpu1 = processorTime(pid), wall1 = performance.now();
    const steps1 = await page.evaluate(() => window.orbiskop.steps());
    const elapsed = (wall1 - wall0) / 1000;
    return { cpu: 100 * (cpu1 - cpu0) / elapsed, steps: (steps1 - steps0) / elapsed };
  } finally {
    await browser.close();
  }
}

async function firstQuestion(name) {
  const browser = await launch(name);
  try {
    const { page } = await openPage(browser, name, {});
    await waitForQuestion(page);
    return await page.evaluate(() => window.orbiskop.firstQuestionAt);
  } finally {
    await browser.close();
  }
}

async function encodeInPage(name, width, height) {
  const browser = await launch(name);
  try {
    const { page } = await openPage(browser, name, { width, height });
    await answer(page, '0.5');
    await answer(page, 'n');
    // Two revolutions, as a picture of the lesson shows them: at the shortest wait.
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => window.orbiskop.steps() >= 800, { timeout: 60000 });
    await page.keyboard.press('p');
    return await page.evaluate(() => window.orbiskop.timeSnapshot(10));
  } finally {
    await browser.close();
  }
}

// The desktop's snapshot of a 1920 x 1080 orbit picture (bench_gif's BM_SaveScreenGif, the
// same writer natively, into a file).
function encodeNative() {
  const bench = path.join(path.dirname(desktopProgram), 'bench', 'bench_gif');
  const out = execFileSync(bench, ['--benchmark_filter=BM_SaveScreenGif', '--benchmark_format=json'], { encoding: 'utf-8' });
  const run = JSON.parse(out).benchmarks.find((b) => b.name.startsWith('BM_SaveScreenGif'));
  return run.real_time;
}

const report = [];
const print = (line) => { console.log(line); report.push(line); };
print(`page: ${pagePath}, ${fs.statSync(pagePath).size} bytes (goal: at most 1048576)`);
for (const name of browsers) {
  for (const [width, height] of cpu ? sizes : []) {
    const kinds = ['anchor', ...variants.map(([label]) => label)];
    const figures = Object.fromEntries(kinds.map((kind) => [kind, []]));
    for (let round = 0; round < rounds; round++) {
      const order = round % 2 ? [...kinds].reverse() : kinds;
      for (const kind of order) figures[kind].push(await measure(name, kind, width, height));
    }
    const cpu = (kind) => median(figures[kind].map((f) => f.cpu));
    const steps = (kind) => median(figures[kind].map((f) => f.steps));
    print(`${name} ${width}x${height}: anchor ${cpu('anchor').toFixed(1)} % CPU at ${steps('anchor').toFixed(1)} blocks/s`);
    for (const [label] of variants) {
      print(`  ${label}: ${cpu(label).toFixed(1)} % CPU at ${steps(label).toFixed(1)} steps/s: ` +
        `${(cpu(label) / cpu('anchor')).toFixed(2)} x the anchor (goal: at most 1.2 x; at least 60 steps/s)`);
    }
  }
  if (!extras) continue;
  const loads = [];
  for (let round = 0; round < rounds; round++) loads.push(await firstQuestion(name));
  print(`${name} load to the first question: ${median(loads).toFixed(0)} ms (goal: at most 300 ms in Chromium)`);
  const encode = [];
  for (let round = 0; round < Math.min(rounds, 3); round++) encode.push(await encodeInPage(name, 1920, 1080));
  print(`${name} snapshot encode 1920x1080 after two revolutions in the page (into its memory file system): ${median(encode).toFixed(1)} ms`);
}
if (extras && fs.existsSync(desktopProgram)) {
  print(`desktop snapshot encode 1920x1080 of an orbit picture (bench_gif BM_SaveScreenGif, to the disk): ${encodeNative().toFixed(1)} ms`);
}
