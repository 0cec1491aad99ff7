// The game in headless Chromium at a phone's landscape size, played with real touches.
// `node web/browser-test.mjs [SITE] [SCREENSHOT.png]`; puppeteer-core is found through NODE_PATH
// (scripts/web-build.sh installs it under build/web/node). Chromium: $CHROMIUM or on PATH.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { serveSite } from "./serve.mjs";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

const site = process.argv[2] || "build/web/site";
const screenshotPath = process.argv[3] || "build/web/screenshot.png";
const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const results = [];
function check(name, ok, detail = "") {
  results.push(ok);
  console.log(`${ok ? "PASS" : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// The console of the page, line by line, with the time each came.
class Console {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on("console", (msg) => {
      const text = msg.text();
      this.lines.push({ at: Date.now(), text });
      if (process.env.WEB_TEST_VERBOSE) console.log("  page: " + text);
      for (const w of [...this.waiters]) w();
    });
  }
  mark() { return this.lines.length; }
  // The first line from index `from` on that matches; rejects after `ms`.
  waitFor(pattern, ms, from = 0) {
    return new Promise((resolve, reject) => {
      const look = () => {
        for (let i = from; i < this.lines.length; ++i)
          if (pattern.test(this.lines[i].text)) { done(); resolve(this.lines[i]); return true; }
        return false;
      };
      const timer = setTimeout(() => { done(); reject(new Error(`no line like ${pattern} in ${ms} ms`)); }, ms);
      const done = () => { clearTimeout(timer); this.waiters = this.waiters.filter((w) => w !== waiter); };
      const waiter = () => { look(); };
      if (!look()) this.waiters.push(waiter);
    });
  }
  events(name, from = 0) {
    const out = [];
    for (let i = from; i < this.lines.length; ++i) {
      const t = this.lines[i].text;
      if (t.startsWith("{") && t.includes(`"event":"${name}"`)) {
        try { out.push(JSON.parse(t)); } catch {}
      }
    }
    return out;
  }
}

// The game's report line, parsed: {play: [x,y,w,h], resume, again, watch, close, back, fire,
// aim, value, live: Set of button names, advert, balance, best, screen: [w,h]}.
async function report(page, log) {
  const from = log.mark();
  await page.evaluate(() => Module._containment_report());
  const line = (await log.waitFor(/^report:/, 5000, from)).text;
  const out = {};
  const words = line.slice("report:".length).trim().split(/\s+/);
  for (let i = 0; i < words.length;) {
    const key = words[i++];
    if (key === "value" || key === "balance" || key === "best") out[key] = Number(words[i++]);
    else if (key === "live") { const w = words[i++]; out.live = new Set(w === "-" ? [] : w.split(",")); }
    else if (key === "advert") out.advert = words[i++];
    else if (key === "screen") { out.screen = words.slice(i, i + 2).map(Number); i += 2; }
    else { out[key] = words.slice(i, i + 4).map(Number); i += 4; }
  }
  return out;
}

// Asks for the report until `test` holds for it; the last report, or null after `ms`.
async function reportUntil(page, log, test, ms, every = 100) {
  const until = Date.now() + ms;
  for (;;) {
    const r = await report(page, log);
    if (test(r)) return r;
    if (Date.now() > until) return null;
    await sleep(every);
  }
}

// The game draws at the page's own shape: its drawable is the canvas element's size in CSS
// pixels times the pixel ratio, on both axes (a canvas stretched on one axis squashes the
// picture, and touches land off what the player sees).
async function pictureFitsPage(page, log) {
  const c = await page.evaluate(() => {
    const e = document.getElementById("canvas");
    return { w: e.width, h: e.height, cw: e.clientWidth, ch: e.clientHeight, ratio: devicePixelRatio };
  });
  const r = await report(page, log);
  const ok = Math.abs(c.w - c.cw * c.ratio) <= 1 && Math.abs(c.h - c.ch * c.ratio) <= 1 &&
    r.screen[0] === c.w && r.screen[1] === c.h;
  return { ok, detail: `canvas ${c.w}x${c.h} for ${c.cw}x${c.ch} CSS pixels x${c.ratio}, game window ${r.screen.join("x")}` };
}

// Drawable pixels to the page's CSS pixels.
async function cssScale(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return c.clientWidth > 0 ? c.width / c.clientWidth : 1;
  });
}

function centre(rect, scale) {
  return { x: (rect[0] + rect[2] / 2) / scale, y: (rect[1] + rect[3] / 2) / scale };
}

// Whether a PNG (8-bit RGB or RGBA, as Chromium writes them) shows more than one flat colour.
function pngSpread(buffer) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos), type = buffer.toString("ascii", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 2 ? 3 : 4; }
    if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  const seen = new Set();
  let lit = 0;
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? cur[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a; else if (filter === 2) p = b; else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      cur[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; x += 7) {
      const r = cur[x * channels], g = cur[x * channels + 1], bl = cur[x * channels + 2];
      seen.add((r >> 4) << 8 | (g >> 4) << 4 | (bl >> 4));
      if (r + g + bl > 60) ++lit;
    }
    cur.copy(prev);
  }
  return { width, height, colours: seen.size, lit };
}

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Taps at a point until the game prints a line like `pattern` (a button may still be fading in):
// how many taps it took, 0 when none did.
async function tapUntil(cdp, log, point, pattern, tries = 3) {
  for (let i = 0; i < tries; ++i) {
    const mark = log.mark();
    await touch(cdp, "touchStart", [{ ...point, id: 7 }]);
    await sleep(60);
    await touch(cdp, "touchEnd", []);
    try { await log.waitFor(pattern, 3000, mark); return i + 1; } catch {}
  }
  return 0;
}

// Taps at a point until the game's report satisfies `test`; the report, or null.
async function tapUntilReport(cdp, page, log, point, test, tries = 3) {
  for (let i = 0; i < tries; ++i) {
    await touch(cdp, "touchStart", [{ ...point, id: 7 }]);
    await sleep(60);
    await touch(cdp, "touchEnd", []);
    const r = await reportUntil(page, log, test, 3000);
    if (r) return r;
  }
  return null;
}

async function main() {
  const { server, state } = serveSite(site);
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  const url = `http://127.0.0.1:${server.address().port}/index.html?trace`;
  const profile = mkdtempSync(join(tmpdir(), "containment-chromium-"));
  const args = ["--headless=new", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--disable-background-timer-throttling", `--window-size=${phone.width},${phone.height}`];
  // Chromium's sandbox cannot start as root; users are not root, so they keep it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), userDataDir: profile, args,
    defaultViewport: phone, protocolTimeout: 120000 });
  const summary = {};
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const log = new Console(page);
    page.on("pageerror", (e) => console.log("  page error: " + e.message));
    const cdp = await page.target().createCDPSession();

    const started = Date.now();
    await page.goto(url, { waitUntil: "load" });
    const first = await log.waitFor(/web: first frame drawn (\d+) ms/, 20000);
    summary.firstFrameMs = Number(/drawn (\d+) ms/.exec(first.text)[1]);
    summary.downloadBytes = state.sent;
    check("the first load downloads 3 MB or less", state.sent <= 3 * 1024 * 1024,
      `${(state.sent / 1048576).toFixed(2)} MB gzip, ${state.requests.length} files`);
    const audioBefore = await page.evaluate(() => Module.audioContexts.map((c) => c.state));
    const menu = await log.waitFor(/"event":"OnShowMainMenu"/, 60000);
    summary.menuMs = menu.at - started;
    // The menu takes input once PLAY does.
    const live = await reportUntil(page, log, (r) => r.live.has("play"), 10000);
    summary.menuInputMs = live ? Date.now() - started : undefined;
    check("PLAY takes taps once the menu is up", !!live);
    const layout = live || await report(page, log);
    const fits = await pictureFitsPage(page, log);
    check("the picture has the page's shape", fits.ok, fits.detail);

    const scale = await cssScale(page);
    const play = centre(layout.play, scale);
    let mark = log.mark();
    // Once PLAY takes taps, the first one starts the game.
    const playTaps = await tapUntil(cdp, log, play, /"event":"OnStartGame"/);
    check("a tap on PLAY starts a game", playTaps === 1, playTaps > 1 ? `only tap ${playTaps} did` : "");
    const audioAfter = await page.evaluate(() => Module.audioContexts.map((c) => c.state));
    const full = await page.evaluate(() => new Promise((r) => setTimeout(() => r(!!document.fullscreenElement), 300)));
    check("the first tap asks for the whole screen", full);
    check("sound waits for the first touch and starts with it",
      audioAfter.length > 0 && audioAfter.every((s) => s === "running") && audioBefore.every((s) => s !== "running"),
      `before ${audioBefore.join(",") || "none"}, after ${audioAfter.join(",")}`);
    await log.waitFor(/"event":"OnBeginGameplay"/, 20000, mark);
    await sleep(300);

    // Two fingers: FIRE held with one while the other drags the aim slider up and down.
    const controls = await report(page, log);
    const fire = centre(controls.fire, scale);
    const [ax, ay, aw, ah] = controls.aim;
    const vertical = ah >= aw;
    const along = (t) => vertical ? { x: (ax + aw / 2) / scale, y: (ay + ah * (1 - t)) / scale }
                                   : { x: (ax + aw * t) / scale, y: (ay + ah / 2) / scale };
    const startT = controls.value;  // the handle sits at the slider's value (0 to 1 range assumed below)
    mark = log.mark();
    await touch(cdp, "touchStart", [{ ...fire, id: 1 }]);
    await sleep(100);
    let aim = { ...along(Math.min(Math.max(startT, 0), 1)), id: 2 };
    await touch(cdp, "touchStart", [{ ...fire, id: 1 }, aim]);
    // Frames per second while both fingers work: the page's animation frames are the game's.
    await page.evaluate(() => {
      window.__frames = { n: 0, t0: performance.now() };
      const step = () => { ++window.__frames.n; if (!window.__frames.stop) requestAnimationFrame(step); };
      requestAnimationFrame(step);
    });
    for (let i = 1; i <= 30; ++i) {
      const t = 0.5 + 0.45 * Math.sin(i / 30 * Math.PI * 2);
      aim = { ...along(t), id: 2 };
      await touch(cdp, "touchMove", [{ ...fire, id: 1 }, aim]);
      await sleep(50);
    }
    await sleep(1000);
    const ammo = log.events("OnUpdateAmmo", mark);
    const aimMoves = log.events("OnAimSliderMoved", mark).map((e) => e.args[0]);
    const fired = log.events("OnFireWeapon", mark).length;
    const clips = ammo.map((e) => parseInt(e.args[0], 10)).filter((n) => !Number.isNaN(n));
    check("holding FIRE spends rounds", fired > 0 && clips.length > 1 && Math.min(...clips) < clips[0],
      `${fired} fire events, clip ${clips.slice(0, 8).join(" ")}${clips.length > 8 ? " ..." : ""}`);
    const spread = aimMoves.length ? Math.max(...aimMoves) - Math.min(...aimMoves) : 0;
    check("the aim moves under the second finger at the same time", aimMoves.length >= 5 && spread > 0.2,
      `${aimMoves.length} moves over ${spread.toFixed(2)}`);
    await touch(cdp, "touchEnd", [{ ...fire, id: 1 }]);  // the aim finger lifts
    await touch(cdp, "touchEnd", []);                     // then the fire finger
    summary.fps = await page.evaluate(() => {
      window.__frames.stop = true;
      return window.__frames.n / ((performance.now() - window.__frames.t0) / 1000);
    });

    const canvas = await page.$("#canvas");
    const png = await canvas.screenshot({ type: "png" });
    writeFileSync(screenshotPath, png);
    const picture = pngSpread(png);
    check("the canvas shows a picture, not a blank", picture.colours > 20 && picture.lit > 100,
      `${picture.width}x${picture.height}, ${picture.colours} colours`);

    // A hidden page pauses the game.
    mark = log.mark();
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await log.waitFor(/"event":"OnPauseState","args":\[true\]/, 5000, mark).then(
      () => check("hiding the page pauses the game", true), (e) => check("hiding the page pauses the game", false, e.message));
    await page.evaluate(() => {
      delete document.hidden; delete document.visibilityState;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await sleep(300);
    const paused = await report(page, log);
    check("RESUME goes on with the game",
      await tapUntil(cdp, log, centre(paused.resume, scale), /"event":"OnPauseState","args":\[false\]/));

    // Hands off: the creatures end each game. Every second game over offers a rewarded advert;
    // until it comes, PLAY AGAIN.
    const startBalance = (await report(page, log)).balance;
    let offer = null;
    for (let game = 1; game <= 3 && !offer; ++game) {
      mark = log.mark();
      await log.waitFor(/"event":"OnGameOver"/, 180000, mark);
      const next = await reportUntil(page, log, (r) => r.live.has("watch") || r.live.has("again"), 20000);
      if (!next) break;
      if (next.live.has("watch")) { offer = next; break; }
      if (!await tapUntil(cdp, log, centre(next.again, scale), /"event":"OnStartGame"/)) break;
    }
    check("a second game over offers the advert", !!offer);
    let rewarded = null;
    if (offer) {
      // Watched to the end, the advert pays its reward (the reward popup counts it in).
      const watching = await tapUntilReport(cdp, page, log, centre(offer.watch, scale), (r) => r.advert !== "none");
      const watched = watching && await reportUntil(page, log, (r) => r.advert === "watched", 20000, 250);
      const syncedBefore = await page.evaluate(() => Module.containmentStorage.synced);
      if (watched) {
        mark = log.mark();
        await tapUntil(cdp, log, centre(watched.close, scale), /"event":"OnRewardCurrencyPopup","args":\[true\]/);
        rewarded = await reportUntil(page, log, (r) => r.balance > startBalance, 5000);
      }
      check("the advert watched to the end pays its reward", !!rewarded,
        `balance ${startBalance} then ${rewarded ? rewarded.balance : "unchanged"}`);
      // The record is written at once and mirrored to IndexedDB after the write.
      await page.waitForFunction((n) => Module.containmentStorage.synced > n && !Module.containmentStorage.busy,
        { timeout: 20000 }, syncedBefore).catch(() => {});
    }
    await sleep(500);
    const before = await report(page, log);

    // Reloaded, with a tap that skips the launch: the balance and best score are still there.
    const again = log.mark();
    const reloaded = Date.now();
    await page.reload({ waitUntil: "load" });
    await log.waitFor(/web: first frame drawn/, 20000, again);
    const skipped = await tapUntil(cdp, log, { x: phone.width / 2, y: phone.height / 2 }, /"event":"OnShowMainMenu"/);
    const menuAgain = skipped && await reportUntil(page, log, (r) => r.live.has("play"), 10000);
    summary.skipMenuMs = menuAgain ? Date.now() - reloaded : undefined;
    check("a tap during the launch skips to the menu", !!menuAgain);
    const fitsAgain = await pictureFitsPage(page, log);
    check("the picture has the page's shape after a reload", fitsAgain.ok, fitsAgain.detail);
    // The save manager reads the player record a moment after the start.
    const after = await reportUntil(page, log, (r) => r.best === before.best && r.balance === before.balance, 15000, 500)
      || await report(page, log);
    check("the saved balance and best score are there after a reload",
      before.balance > startBalance && before.best > 0 && after.balance === before.balance && after.best === before.best,
      `balance ${before.balance} then ${after.balance}, best ${before.best} then ${after.best}`);

    // Offline: the service worker has kept every file of the site.
    const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller));
    await page.setOfflineMode(true);
    const offline = log.mark();
    await page.reload({ waitUntil: "load" }).catch(() => {});
    await log.waitFor(/web: first frame drawn/, 20000, offline).then(
      () => check("the game starts again without a network", controlled, controlled ? "" : "no service worker"),
      (e) => check("the game starts again without a network", false, e.message));
    await page.setOfflineMode(false);

    // A notched phone: the controls stay inside the safe area that the page reports.
    const notched = await browser.newPage();
    await notched.setViewport(phone);
    const notch = 44;  // CSS pixels on each side
    await notched.evaluateOnNewDocument((n) => {
      document.addEventListener("DOMContentLoaded", () => {
        document.documentElement.style.setProperty("--safe-left", n + "px");
        document.documentElement.style.setProperty("--safe-right", n + "px");
      });
    }, notch);
    const notchedLog = new Console(notched);
    await notched.goto(url, { waitUntil: "load" });
    await notchedLog.waitFor(/web: first frame drawn/, 20000);
    await sleep(500);
    const inset = await report(notched, notchedLog);
    const width = await notched.evaluate(() => document.getElementById("canvas").width);
    const notchPixels = notch * phone.deviceScaleFactor;
    check("the controls keep clear of a notch", inset.aim[0] >= notchPixels &&
      inset.fire[0] + inset.fire[2] <= width - notchPixels && inset.aim[0] > controls.aim[0],
      `aim from x ${controls.aim[0]} to ${inset.aim[0]}, fire ends at ${inset.fire[0] + inset.fire[2]} of ${width}`);
    await notched.close();

    // A phone held upright is told to turn (a page of its own: the first one is full screen).
    const upright = await browser.newPage();
    await upright.setViewport({ ...phone, width: phone.height, height: phone.width });
    await upright.goto(url.replace("?trace", ""), { waitUntil: "domcontentloaded" });
    const turn = await upright.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    check("a phone held upright shows the turn notice", turn !== "none", `display ${turn}`);
    await upright.close();
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  // Measurements, not checks: they depend on the machine (budget: the first frame within 3 s).
  console.log(`frames per second: ${summary.fps ? summary.fps.toFixed(1) : "?"} at ` +
    `${phone.width}x${phone.height} CSS pixels x${phone.deviceScaleFactor}`);
  console.log(`first load: ${summary.downloadBytes ? (summary.downloadBytes / 1048576).toFixed(2) : "?"} MB gzip`);
  console.log(`time to menu: first frame ${summary.firstFrameMs ?? "?"} ms after the page began; ` +
    `after the whole launch, menu up ${summary.menuMs ?? "?"} ms and taking taps ${summary.menuInputMs ?? "?"} ms ` +
    `after navigation; with a tap that skips the launch, taking taps ${summary.skipMenuMs ?? "?"} ms after a reload`);
  return results.length > 0 && passed === results.length;
}

main().then((ok) => process.exit(ok ? 0 : 1), (e) => {
  console.log(`FAIL ${e.message}`);
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed + 1} failed`);
  process.exit(1);
});
