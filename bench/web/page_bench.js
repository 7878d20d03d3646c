// Figures of the browser build in headless chromium (software WebGL) at
// 1280x720: how long after the page starts loading its first frame is
// drawn, over loopback, and the frame rate of level 1 at Medium quality
// while the autopilot drives. Run by `scripts/web bench`; prints one line
// per figure.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const pageDir = process.env.CURBSIDE_WEB_PAGE || path.join(__dirname, '../../build/web/page');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const kMedium = 1;
const kSampleSeconds = 10;

function serve() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname;
    const file = path.join(pageDir, name === '/' ? 'index.html' : name);
    fs.readFile(file, (error, body) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function firstFrame(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.curbside && curbside.firstFrameMs !== null, null,
                             { timeout: 30000 });
  const ms = await page.evaluate(() => curbside.firstFrameMs);
  await context.close();
  return ms;
}

async function levelFps(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.curbside && curbside.state === 'running');
  await page.evaluate((level) => {
    Module.ccall('curbside_set_int', null, ['string', 'number'], ['Graphics', level]);
    return curbside.storeSettled();
  }, kMedium);
  await page.goto(base + '?level=1&autopilot');
  await page.waitForFunction(() => curbside.log.some((l) => l.includes('Loaded scene "Game Play"')),
                             null, { timeout: 30000 });
  await page.waitForTimeout(2000);
  // The game's own part of each frame (its wasm and the GL calls it makes)
  // is timed between emscripten's hooks around every main-loop iteration;
  // the rest of a frame is the browser's, the software rasteriser's above all.
  const figures = await page.evaluate((seconds) => new Promise((resolve) => {
    let frames = 0;
    let gameMs = 0;
    let began = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { gameMs += performance.now() - began; };
    const start = performance.now();
    function count(now) {
      frames++;
      if (now - start < seconds * 1000) {
        requestAnimationFrame(count);
        return;
      }
      resolve({ fps: frames / ((now - start) / 1000), gameMs: gameMs / frames });
    }
    requestAnimationFrame(count);
  }), kSampleSeconds);
  await context.close();
  return figures;
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  try {
    const cold = await firstFrame(browser, base);
    console.log(`web: first frame ${Math.round(cold)} ms after the page started loading (loopback)`);
    const { fps, gameMs } = await levelFps(browser, base);
    console.log(`web: level 1 at Medium, 1280x720, software WebGL: ${fps.toFixed(1)} fps, ` +
                `${gameMs.toFixed(1)} ms of each frame in the game's own code`);
  } finally {
    await browser.close();
    server.close();
  }
})();
