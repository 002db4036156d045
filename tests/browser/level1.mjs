#!/usr/bin/env node
// The browser build played as a player plays it: headless Chromium (the one on PATH, drawing
// WebGL 2 in software) loads the page from a local server, and touches, never development
// keys, play the first level from the menu to the success screen; then the page is reloaded
// and must show the next level. Any error on the console fails the run. Screenshots of the
// menu, the pour, the forge and the success screen go to --shots, and the figures (time to the
// first frame, frame costs of the pour and of the forge) are printed.
//
//   node tests/browser/level1.mjs [--site build/web/site] [--shots DIR] [--size 360x640]
//                                 [--scale 1] [--steps 4] [--chromium PATH]
//
// Without a browser build, a chromium or Playwright (tools/setup.sh installs them) it exits
// with 77, which the test command counts as skipped, unless FORGE_REQUIRE_WEB_BUILD is set.
//
// The touches follow the first level's play script (tests/play/sword_cuts_every_enemy.txt),
// each phase from when the page shows it (the game's phase changes come to the console with
// ?trace), positions in the script's 1080x1920 screen scaled to the page's canvas.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';
import {serve} from '../../tools/serve_web.mjs';

const here = path.dirname(url.fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..');

function options() {
  const args = process.argv.slice(2);
  const given = {site: path.join(root, 'build', 'web', 'site'), shots: null, size: '360x640', scale: 1, steps: 4, chromium: null};
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, '');
    if (!(name in given) || args[i + 1] === undefined) {
      console.error('level1: unknown option ' + args[i]);
      process.exit(2);
    }
    given[name] = args[i + 1];
  }
  const [width, height] = given.size.split('x').map(Number);
  return {...given, width, height, scale: Number(given.scale), steps: Number(given.steps)};
}

// Chromium from the setting, else the first on PATH.
function findChromium(given) {
  if (given) return given;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (tools/setup.sh installs Debian\'s), or give --chromium PATH');
}

// The play script's timed touches, by frame.
function readScript(file) {
  const events = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const match = /^(\d+)\s+(down|move|up|tap)\s+(.*)$/.exec(line.trim());
    if (!match) continue;
    const [, frame, kind, rest] = match;
    const numbers = /^(\d+)\s+(\d+)$/.exec(rest.trim());
    events.push({frame: Number(frame), kind, x: numbers ? Number(numbers[1]) : null, y: numbers ? Number(numbers[2]) : null, element: numbers ? null : rest.trim()});
  }
  return events;
}

class Player {
  constructor(page, cdp, o) {
    this.page = page;
    this.cdp = cdp;
    this.o = o;
    this.changes = [];
    this.errors = [];
    this.lines = [];
  }

  async frame() {
    return this.page.evaluate(() => window.forgeStats().frame);
  }

  async nextAnimationFrame() {
    await this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }

  async untilFrame(frame) {
    while ((await this.frame()) < frame) await this.nextAnimationFrame();
  }

  // Waits for the phase change "OLD -> NEW" (or "start in MENU") and returns its frame.
  async phase(change, seconds = 240) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const found = this.changes.find((c) => c.change.endsWith(change));
      if (found) return found.frame;
      if (Date.now() > deadline) throw new Error('no "' + change + '" within ' + seconds + ' s; phase changes: ' + this.changes.map((c) => c.change).join(', '));
      await this.nextAnimationFrame();
    }
  }

  // The canvas's place on the page and its pixels, for turning screen positions into the page's.
  async canvas() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('forge-canvas');
      const rect = canvas.getBoundingClientRect();
      return {left: rect.left, top: rect.top, cssWidth: rect.width, cssHeight: rect.height, width: canvas.width, height: canvas.height};
    });
  }

  // A point of the play script's 1080x1920 screen (bottom-left origin) on the page.
  async pagePoint(x, y) {
    const c = await this.canvas();
    return {x: c.left + (x / 1080) * c.cssWidth, y: c.top + (1 - y / 1920) * c.cssHeight};
  }

  // The centre of the interface element named _Name (or ending its path), on the page, once it
  // can be touched and is clearly there (at least half opaque: some buttons are a little see-through).
  async elementPoint(name, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const lines = (await this.page.evaluate(() => window.forgeInterface())).split('\n');
      for (const line of lines) {
        const match = /^ui "([^"]+)" alpha=([\d.]+) interactable=(\w+) rect=(-?\d+),(-?\d+),(\d+),(\d+)/.exec(line);
        if (!match) continue;
        const [, where, alpha, interactable, x, y, w, h] = match;
        if ((where === name || where.endsWith('/' + name)) && Number(alpha) >= 0.5 && interactable === 'yes') {
          const c = await this.canvas();
          const cx = Number(x) + Number(w) / 2, cy = Number(y) + Number(h) / 2;
          return {x: c.left + (cx / c.width) * c.cssWidth, y: c.top + (1 - cy / c.height) * c.cssHeight};
        }
      }
      if (Date.now() > deadline) throw new Error('no element ' + name + ' on screen within ' + seconds + ' s');
      await this.nextAnimationFrame();
    }
  }

  async touch(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1}],
    });
  }

  async tap(name) {
    const point = await this.elementPoint(name);
    await this.touch('touchStart', point);
    await this.nextAnimationFrame();
    await this.touch('touchEnd', point);
    await this.nextAnimationFrame();
  }

  // The script's touches from _From to _To (its frames), each at its frame counted from the
  // script's _Anchor frame, which here is the page's frame _AnchorNow.
  async play(events, from, to, anchor, anchorNow) {
    for (const event of events) {
      if (event.frame < from || event.frame > to) continue;
      await this.untilFrame(anchorNow + (event.frame - anchor));
      if (event.kind === 'tap') {
        await this.tap(event.element);
        continue;
      }
      const point = event.x !== null ? await this.pagePoint(event.x, event.y) : event.element ? await this.elementPoint(event.element) : this.last;
      if (event.kind === 'down') {
        await this.touch('touchStart', point);
        this.last = point;
      } else if (event.kind === 'move') {
        await this.touch('touchMove', point);
        this.last = point;
      } else {
        await this.touch('touchEnd', point);
      }
    }
  }

  async shoot(name) {
    if (!this.o.shots) return;
    fs.mkdirSync(this.o.shots, {recursive: true});
    const file = path.join(this.o.shots, name + '.png');
    await this.page.screenshot({path: file});
    console.log('level1: screenshot ' + file);
  }

  async stats() {
    return this.page.evaluate(() => window.forgeStats());
  }
}

function describe(label, stats) {
  return label + ': update p50 ' + stats.updateP50.toFixed(2) + ' ms p95 ' + stats.updateP95.toFixed(2) + ' ms, drawing p50 ' +
    stats.drawP50.toFixed(2) + ' ms p95 ' + stats.drawP95.toFixed(2) + ' ms (' + stats.width + 'x' + stats.height + ', ' +
    (stats.stepsPerFrame || 'real-time') + ' steps a frame)';
}

// Something the test needs is not here: skipped, or a failure where the test command requires it.
function missing(what) {
  console.error('level1: ' + what);
  process.exit(process.env.FORGE_REQUIRE_WEB_BUILD ? 1 : 77);
}

async function main() {
  const o = options();
  const started = Date.now();
  if (!fs.existsSync(path.join(o.site, 'index.html'))) missing('no browser build at ' + o.site + ' (tools/build.sh web makes it)');
  let chromium;
  try {
    ({chromium} = await import('playwright-core'));
  } catch {
    missing('no playwright-core in tests/browser/node_modules (tools/setup.sh installs it with npm ci)');
  }
  let executable;
  try {
    executable = findChromium(o.chromium);
  } catch (error) {
    missing(error.message);
  }
  const server = await serve({site: o.site, port: 0});
  const address = 'http://127.0.0.1:' + server.address().port + '/';
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'forge-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: executable,
    headless: true,
    // Chromium's sandbox does not start as root; everyone else keeps it.
    chromiumSandbox: !asRoot,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // Nothing that goes out to the network: a closed network refuses it, loudly.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--disable-domain-reliability', '--disable-default-apps', '--no-first-run', '--no-default-browser-check',
    ],
    viewport: {width: o.width, height: o.height},
    deviceScaleFactor: o.scale,
    hasTouch: true,
    isMobile: true,
  });
  let failed = null;
  let lastPlayer = null;
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const cdp = await browser.newCDPSession(page);
    const player = new Player(page, cdp, o);
    lastPlayer = player;
    page.on('console', (message) => {
      const text = message.text();
      const change = /frame (\d+): (.*)$/.exec(text);
      if (change) player.changes.push({frame: Number(change[1]), change: change[2]});
      if (message.type() === 'error') player.errors.push(text);
      player.lines.push(message.type() + ': ' + text);
    });
    page.on('pageerror', (error) => player.errors.push('page error: ' + error.message));

    const events = readScript(path.join(root, 'tests', 'play', 'sword_cuts_every_enemy.txt'));
    await page.goto(address + '?trace&steps=' + o.steps);
    await page.waitForFunction(() => window.forgeTimings && window.forgeTimings.firstFrame, null, {timeout: 120000});
    const firstFrame = await page.evaluate(() => window.forgeTimings.firstFrame);

    // The menu; Play.
    await player.elementPoint('PlayButton');
    await player.shoot('1-menu');
    await player.tap('PlayButton');

    // The pour: the metal, then the pour button held as long as the script holds it.
    const pouring = await player.phase('MENU_TO_POURING -> POURING');
    await player.play(events, 140, 469, 108, pouring);
    const pourStats = await player.stats();
    await player.shoot('2-pour');
    await player.play(events, 470, 470, 108, pouring);

    // The quench.
    const soaking = await player.phase('SOAKING_TRANSITION -> SOAKING');
    await player.play(events, 600, 690, 590, soaking);

    // The forge: the flat hammer, one side, the sword turned over, the other side, validate.
    const forge = await player.phase('PASSIVE -> FORGE');
    await player.play(events, 975, 1200, 939, forge);
    const forgeStats = await player.stats();
    await player.shoot('3-forge');
    await player.play(events, 1201, 1544, 939, forge);

    // Bordering: held, let go while the clamp goes by the grinder, twice.
    const border = await player.phase('PRE_VALIDATION -> BORDER');
    await player.play(events, 1645, 2950, 1606, border);

    // The sword's row of enemies: the walk, and three swipes at each enemy.
    const sword = await player.phase('PRE_VALIDATION -> END_SWORD');
    await player.play(events, 2990, 3726, 2921, sword);

    const success = await player.phase('END_SWORD -> SUCCESS');
    // The success screen fades in, its bar fills.
    await player.untilFrame(success + 150);
    await player.shoot('4-success');

    // A reload keeps the progress: the menu offers the second level.
    const saved = await page.evaluate(() => localStorage.getItem('forgeworks/prefs.json'));
    if (!saved || JSON.parse(saved).Level !== 2) throw new Error('the browser storage holds ' + saved + ' after the win, not level 2');
    player.changes = [];
    await page.reload();
    await page.waitForFunction(() => window.forgeTimings && window.forgeTimings.firstFrame, null, {timeout: 120000});
    await player.elementPoint('PlayButton');
    const menu = await page.evaluate(() => window.forgeInterface());
    if (!/text="LEVEL 2"/.test(menu)) {
      throw new Error('after the reload the menu does not show level 2:\n' + menu);
    }
    await player.shoot('5-menu-after-reload');

    if (player.errors.length) throw new Error('errors on the console:\n' + player.errors.join('\n'));
    console.log('level1: first frame ' + Math.round(firstFrame) + ' ms after the page began loading');
    console.log('level1: ' + describe('pour', pourStats));
    console.log('level1: ' + describe('forge', forgeStats));
    console.log('level1: level 1 won, level 2 offered after a reload, in ' + Math.round((Date.now() - started) / 1000) + ' s');
  } catch (error) {
    failed = error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (failed) {
    console.error('level1: ' + failed.message);
    if (lastPlayer) console.error('level1: the page printed:\n  ' + lastPlayer.lines.slice(-40).join('\n  '));
    process.exit(1);
  }
}

main().catch((error) => {
  console.error('level1: ' + error.stack);
  process.exit(1);
});
