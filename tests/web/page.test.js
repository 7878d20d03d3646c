// The browser build in headless chromium, driven by Playwright: the page
// at build/web/page served from here, each test in a fresh browser context
// (its own IndexedDB) unless it says otherwise.
//   node --test tests/web/   (scripts/test runs it; NODE_PATH must reach playwright-core)
'use strict';

const assert = require('node:assert/strict');
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { chromium } = require('playwright-core');

const pageDir = process.env.CURBSIDE_WEB_PAGE || path.join(__dirname, '../../build/web/page');
const shotDir = process.env.CURBSIDE_WEB_SHOTS || path.join(pageDir, '../shots');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const viewport = { width: 1280, height: 720 };
// Where the level's touch controls are at 1280x720.
const gasPedal = { x: 1170, y: 590 };
const steerRight = { x: 270, y: 610 };
const acceptButton = { x: 640, y: 511 };
const moreGamesButton = { x: 1040, y: 475 };

let server;
let browser;
let base;

before(async () => {
  server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(pageDir, name === '/' ? 'index.html' : name);
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'text/plain' });
      response.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  fs.mkdirSync(shotDir, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openGame(context, query = '') {
  const page = await context.newPage();
  await page.goto(base + query);
  await page.waitForFunction(() => window.curbside && curbside.state !== 'loading', null,
                             { timeout: 30000 });
  return page;
}

async function waitForLog(page, line, timeout = 30000) {
  await page.waitForFunction((wanted) => curbside.log.some((l) => l.includes(wanted)), line,
                             { timeout });
}

const vehicle = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall('curbside_vehicle', 'string', [], [])));
const storedInt = (page, key) =>
  page.evaluate((k) => Module.ccall('curbside_get_int', 'number', ['string'], [k]), key);
const storeInt = (page, key, value) =>
  page.evaluate(([k, v]) => Module.ccall('curbside_set_int', null, ['string', 'number'], [k, v]),
                [key, value]);

// The average colour of a rectangle of the canvas as the game drew it.
function regionColour(page, rect) {
  return page.evaluate((r) => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    const data = context.getImageData(r.x, r.y, r.width, r.height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < data.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += data[i + c];
    return sum.map((value) => value / (data.length / 4));
  }, rect);
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p, index) => ({ x: p.x, y: p.y, id: index + 1 })),
  });
}

async function level(context, inputMode) {
  const page = await openGame(context, '?level=1');
  await waitForLog(page, 'Loaded scene "Game Play"');
  await page.evaluate((m) => Module.ccall('curbside_set_input_mode', null, ['number'], [m]),
                      inputMode);
  // The taxi settles on its wheels first.
  await page.waitForTimeout(1000);
  return page;
}

test('the splash screen leads to the main menu', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await waitForLog(page, 'Loaded scene "Splash"');
  await waitForLog(page, 'Loaded scene "Main Menu"');
  assert.equal(await page.evaluate(() => curbside.state), 'running');
  await context.close();
});

// The page shown or hidden, as when the player switches tabs or apps.
function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const audioIs = (page, state) =>
  page.waitForFunction((s) => curbside.audioStates().every((found) => found === s), state);

test('sound stays silent until the first key press, then plays while the page is shown',
     async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await waitForLog(page, 'Loaded scene "Main Menu"');
  // Headless chromium would let it play at once; the page itself waits.
  assert.deepEqual(await page.evaluate(() => curbside.audioStates()), ['suspended']);
  await page.keyboard.press('Shift');
  await audioIs(page, 'running');
  assert.equal(await page.evaluate(() => curbside.sound), 'unlocked');
  await setPageHidden(page, true);
  await audioIs(page, 'suspended');
  await setPageHidden(page, false);
  await audioIs(page, 'running');
  await context.close();
});

test('the autopilot completes level 1 in the page', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context, '?level=1&autopilot&headless');
  await page.waitForFunction(() => curbside.state === 'ended', null, { timeout: 120000 });
  const log = await page.evaluate(() => curbside.log);
  assert.ok(log.some((line) => line.includes('Run ended: LevelComplete')), log.slice(-5).join('\n'));
  assert.equal(await page.evaluate(() => curbside.exitStatus), 0);
  await context.close();
});

test('the first main menu shows the privacy policy over the menu', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await waitForLog(page, 'Loaded scene "Main Menu"');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shotDir, 'main-menu.png') });
  const regions = [
    // The yellow Accept button, the dialog's blue-grey panel, the dark page behind.
    { name: 'accept', rect: { x: 470, y: 480, width: 340, height: 60 },
      check: ([r, g, b]) => r > 200 && g > 160 && b < 90 },
    { name: 'panel', rect: { x: 150, y: 400, width: 200, height: 40 },
      check: ([r, g, b]) => b > r + 15 && b > 60 && b < 140 },
    { name: 'page', rect: { x: 0, y: 680, width: 1280, height: 40 },
      check: ([r, g, b]) => r < 40 && g < 40 && b < 50 },
  ];
  for (const region of regions) {
    const colour = await regionColour(page, region.rect);
    assert.ok(region.check(colour), `${region.name} is ${colour.map(Math.round)}`);
  }
  await context.close();
});

test('the store keeps what it reported saved across a reload and a closed page', async () => {
  const context = await browser.newContext({ viewport });
  let page = await openGame(context);
  await waitForLog(page, 'Loaded scene "Main Menu"');
  assert.equal(await storedInt(page, 'FirstTime'), 0);
  // The dialog fades in before it takes clicks.
  await page.waitForTimeout(1000);
  await page.mouse.click(acceptButton.x, acceptButton.y);
  await page.waitForFunction(() => Module.ccall('curbside_get_int', 'number', ['string'],
                                                ['FirstTime']) === 1);
  await page.evaluate(() => curbside.storeSettled());

  await page.reload();
  await page.waitForFunction(() => window.curbside && curbside.state === 'running');
  assert.equal(await storedInt(page, 'FirstTime'), 1, 'after a reload');

  // Closed the moment the write is reported: nothing reported is lost.
  await storeInt(page, 'Cash', 4321);
  await page.evaluate(() => curbside.storeSettled());
  await page.close();
  page = await openGame(context);
  assert.equal(await storedInt(page, 'Cash'), 4321, 'after the page was closed');
  assert.equal(await storedInt(page, 'FirstTime'), 1, 'after the page was closed');
  await context.close();
});

test("the main menu's More games opens the store's page in a new tab", async () => {
  const context = await browser.newContext({ viewport });
  // The tab goes nowhere real: the store's page is stood in for.
  await context.route('https://play.google.com/**', (route) => route.fulfill({ body: 'store' }));
  const page = await openGame(context);
  await waitForLog(page, 'Loaded scene "Main Menu"');
  await page.waitForTimeout(1000);
  await page.mouse.click(acceptButton.x, acceptButton.y);
  await page.waitForTimeout(500);
  const [tab] = await Promise.all([
    context.waitForEvent('page', { timeout: 10000 }),
    page.mouse.click(moreGamesButton.x, moreGamesButton.y),
  ]);
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https:\/\/play\.google\.com\/store\/apps\/developer\?id=Curbside/);
  assert.equal(await tab.evaluate(() => window.opener), null, 'the tab cannot reach the game');
  assert.equal(await page.evaluate(() => curbside.state), 'running', 'the game plays on');
  await context.close();
});

// A phone's screen has two or three device pixels to a CSS pixel: the canvas
// draws at that density and touches still land on the controls.
for (const pixelRatio of [1, 2]) {
  test(`fingers on the pedal and a steering button drive and turn the taxi (${pixelRatio}x pixels)`,
       async () => {
    const context = await browser.newContext({ viewport, hasTouch: true,
                                               deviceScaleFactor: pixelRatio });
    const page = await level(context, 0);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
                                              document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [viewport.width * pixelRatio, viewport.height * pixelRatio]);
    const cdp = await context.newCDPSession(page);
    const start = await vehicle(page);
    assert.ok(Math.abs(start.speed) < 0.5, `parked at ${start.speed} m/s`);

    await touch(cdp, 'touchStart', [gasPedal]);
    await page.waitForTimeout(1500);
    const driving = await vehicle(page);
    assert.ok(driving.speed > 2, `the gas pedal gives ${driving.speed} m/s`);

    // A second finger steers while the first stays on the pedal.
    await touch(cdp, 'touchStart', [gasPedal, steerRight]);
    await page.waitForTimeout(1000);
    const turned = await vehicle(page);
    await touch(cdp, 'touchEnd', []);
    const turn = ((turned.heading - driving.heading + 540) % 360) - 180;
    assert.ok(Math.abs(turn) > 5, `steering turned the taxi by ${turn} degrees`);
    assert.ok(turned.speed > 2, 'still driving while steering');
    await context.close();
  });
}

// A standard-mapping controller the page sees through the Gamepad API.
function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.curbsidePad = { axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [{ id: 'test pad', index: 0, connected: true,
                                   mapping: 'standard', timestamp: performance.now(),
                                   axes: window.curbsidePad.axes, buttons }];
}

for (const input of [
  { name: 'the up arrow key', press: (page) => page.keyboard.down('ArrowUp') },
  { name: "a controller's right trigger", setup: fakeGamepad,
    press: (page) => page.evaluate(() => {
      window.curbsidePad.buttons[7] = { pressed: true, touched: true, value: 1 };
    }) },
]) {
  test(`${input.name} drives the taxi`, async () => {
    const context = await browser.newContext({ viewport });
    if (input.setup) await context.addInitScript(input.setup);
    const page = await level(context, 0);
    assert.ok(Math.abs((await vehicle(page)).speed) < 0.5, 'parked at the start');
    await input.press(page);
    await page.waitForTimeout(1500);
    const driving = await vehicle(page);
    assert.ok(driving.speed > 2, `${input.name} gives ${driving.speed} m/s`);
    await context.close();
  });
}

test('tilting the device steers the taxi one way or the other', async () => {
  const turns = {};
  for (const [side, gamma] of [['left', -35], ['right', 35]]) {
    const context = await browser.newContext({ viewport, hasTouch: true });
    const page = await level(context, 2);
    const cdp = await context.newCDPSession(page);
    await touch(cdp, 'touchStart', [gasPedal]);
    await page.waitForTimeout(1000);
    const before = await vehicle(page);
    await page.evaluate((g) => {
      window.curbsideTilt = setInterval(() => {
        window.dispatchEvent(new DeviceOrientationEvent('deviceorientation',
                                                        { alpha: 0, beta: 0, gamma: g }));
      }, 50);
    }, gamma);
    await page.waitForTimeout(1200);
    const after = await vehicle(page);
    turns[side] = ((after.heading - before.heading + 540) % 360) - 180;
    await context.close();
  }
  assert.ok(Math.abs(turns.left) > 5 && Math.abs(turns.right) > 5,
            `turned ${turns.left} and ${turns.right} degrees`);
  assert.ok(Math.sign(turns.left) !== Math.sign(turns.right),
            `both tilts turned the same way (${turns.left}, ${turns.right})`);
});
