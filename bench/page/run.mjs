// The page benchmark: the user's actions timed to the painted frame in the real window (quillmarsh under Xvfb,
// through its page-test hook) and in Debian's Chromium against the dev server, on generated plans. Writes
// build/artifacts/page-bench.json and page-bench.md. Run through bench/page/run, which gives it a private
// network namespace for the dev server's fixed ports.
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { summarise, markdownReport } from './summary.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '../..');
const binDir = path.join(repoRoot, 'build/release/bin');
const artifactsDir = path.join(repoRoot, 'build/artifacts');
const pageUrl = 'http://127.0.0.1:8001/';
const apiUrl = 'http://127.0.0.1:8000/';
const devServerReady = 'quillmarsh-dev-server: page http://127.0.0.1:8001/ api http://127.0.0.1:8000/';
const probeSource = readFileSync(path.join(here, 'probe.js'), 'utf8');
const actionsSource = readFileSync(path.join(here, 'actions.js'), 'utf8');

// Which actions run on which plan, over how many years; the Prune row needs cards the debt planner lists and the
// Rudider row sandboxes over a long horizon, so each has a plan of its own.
const planTable = {
  p1: { label: 'P1', actions: ['quickUpdate', 'rangeAll', 'backFromBills'], boot: true, years: 40 },
  p2: { label: 'P2', actions: ['quickUpdate', 'rangeAll', 'backFromBills'], boot: true, years: 40 },
  p2x5: { label: '5 x P2', actions: ['quickUpdate', 'rangeAll', 'backFromBills'], boot: true, years: 40 },
  'p1-cards': { label: 'P1 + 10 cards', actions: ['openPrune'], boot: false, years: 40 },
  'p2-sandboxes': { label: 'P2 + 20 sandboxes, 100 years', actions: ['openRudider'], boot: false, years: 100 },
};

const rowNames = [...new Set(Object.values(planTable).flatMap((p) => p.actions))];

// The plan's rows that --rows keeps ("start" for the start-up rows); all of them without it.
function selectRows(plan, rows) {
  if (!rows) return plan;
  return { ...plan, actions: plan.actions.filter((a) => rows.includes(a)), boot: plan.boot && rows.includes('start') };
}

function parseArgs(argv) {
  const options = { runs: 5, warmups: 1, plans: Object.keys(planTable), targets: ['window', 'chromium'], rows: null };
  for (let i = 0; i < argv.length; i++) {
    const [flag, value] = [argv[i], argv[i + 1]];
    if (flag === '--runs') options.runs = Number(value);
    else if (flag === '--warmups') options.warmups = Number(value);
    else if (flag === '--plans') options.plans = value.split(',');
    else if (flag === '--targets') options.targets = value.split(',');
    else if (flag === '--rows') options.rows = value.split(',');
    else {
      console.error(
        `usage: run [--runs N] [--warmups N] [--plans ${Object.keys(planTable).join(',')}] [--targets window,chromium] [--rows start,${rowNames.join(',')}]`,
      );
      process.exit(2);
    }
    i++;
  }
  for (const p of options.plans) if (!planTable[p]) throw new Error(`unknown plan ${p}`);
  for (const r of options.rows ?? []) if (r !== 'start' && !rowNames.includes(r)) throw new Error(`unknown row ${r}`);
  if (!(options.runs >= 5)) console.warn('page-bench: fewer than 5 runs: the medians are rough');
  return options;
}

// Every process this run starts, so that an interrupted run leaves none behind.
const children = new Set();
function track(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    for (const child of children) child.kill('SIGKILL');
    process.exit(130);
  });
}

const log = (...args) => console.log(`[page-bench ${new Date().toISOString().slice(11, 19)}]`, ...args);

// The 1-minute load average every 5 s, so that each session's figures carry the load they ran under.
const loadSamples = [];
const sampleLoad = () => loadSamples.push({ at: Date.now(), load1: os.loadavg()[0] });
function loadBetween(from, to) {
  const xs = loadSamples.filter((s) => s.at >= from && s.at <= to).map((s) => s.load1);
  if (xs.length === 0) xs.push(os.loadavg()[0]);
  return { min: Math.min(...xs), max: Math.max(...xs), mean: Number((xs.reduce((a, b) => a + b, 0) / xs.length).toFixed(2)) };
}

const localDay = (() => {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
})();

function writePlans(dir, plans) {
  const files = {};
  for (const plan of plans) {
    files[plan] = path.join(dir, `${plan}.db`);
    execFileSync(path.join(binDir, 'store_plan'), [files[plan], `${localDay.slice(0, 7)}-01`, String(planTable[plan].years), plan]);
  }
  return files;
}

function waitForExit(child, timeoutMs, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`${what} did not finish within ${timeoutMs / 1000} s`));
    }, timeoutMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal });
    });
  });
}

// ---- the real window ----

function startXvfb() {
  const child = track(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x900x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  }));
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display within 20 s')), 20000);
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve({ child, display: `:${text.trim()}` });
      }
    });
    child.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
}

const pageScript = (options) => `${actionsSource}\nreturn await benchPage(${JSON.stringify(options)});\n`;

// One start of the program on the session's profile; the page-test script's report with each call's time in the
// program (the shell's "page-test-call" lines, in call order) joined to the page's view of it.
async function runWindow(session, display, options) {
  const scriptPath = path.join(session.dir, 'page-test.js');
  writeFileSync(scriptPath, pageScript(options));
  const env = {
    ...process.env,
    DISPLAY: display,
    HOME: session.home,
    XDG_DATA_HOME: session.data,
    QUILLMARSH_DB: session.db,
    QUILLMARSH_PAGE_TEST: scriptPath,
    QUILLMARSH_PAGE_TEST_PRELUDE: path.join(here, 'probe.js'),
    // As the shell's integration test runs it under Xvfb.
    ...(process.env.QM_PAGE_BENCH_COMPOSITING ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
  };
  const spawnedAt = Date.now();
  const child = track(spawn(path.join(binDir, 'quillmarsh'), [], { env, stdio: ['ignore', 'pipe', 'pipe'] }));
  let out = '';
  let err = '';
  // Every answered call prints a line: a program silent for two minutes is stuck (seen on a loaded machine when a
  // start's web process never came up), and is stopped.
  let stalled = false;
  let stall = null;
  const watch = () => {
    clearTimeout(stall);
    stall = setTimeout(() => {
      stalled = true;
      child.kill('SIGKILL');
    }, 120000);
  };
  watch();
  child.stdout.on('data', (c) => {
    out += c;
    watch();
  });
  child.stderr.on('data', (c) => (err += c));
  const { code } = await waitForExit(child, 1800000, 'quillmarsh').finally(() => clearTimeout(stall));
  const lines = out.split('\n');
  const resultLine = lines.find((l) => l.startsWith('page-test-result '));
  if (code !== 0 || !resultLine) {
    throw new Error(`quillmarsh ${stalled ? 'stalled' : `exited with ${code}`}\n${out.slice(-2000)}\n${err.slice(-2000)}`);
  }
  const result = JSON.parse(resultLine.slice('page-test-result '.length));
  const host = lines.filter((l) => l.startsWith('page-test-call ')).map((l) => JSON.parse(l.slice('page-test-call '.length)));
  const join = (report) => {
    for (const call of report.calls) {
      const h = host[call.seq];
      if (!h) continue;
      call.commandMs = h.us / 1000;
    }
  };
  join(result.boot);
  for (const runs of Object.values(result.actions)) runs.forEach(join);
  result.boot.processToPaintedMs = result.boot.paintedEpochMs - spawnedAt;
  return result;
}

async function windowSession(planFile, plan, display, options) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'qm-page-bench-'));
  const session = { dir, home: path.join(dir, 'home'), data: path.join(dir, 'data'), db: path.join(dir, 'quillmarsh.db') };
  mkdirSync(session.home);
  copyFileSync(planFile, session.db);
  try {
    // The first start makes the web view's profile; the later ones keep it, as a user's next start does.
    const failures = [];
    // A start that fails is made again, up to twice, and the failure kept in the report.
    const start = async (pageOptions) => {
      // Let the last start's web processes go before the next one takes the profile.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      for (let attempt = 0; ; attempt++) {
        try {
          return await runWindow(session, display, pageOptions);
        } catch (e) {
          failures.push(String(e.message).split('\n')[0]);
          log(`window start failed (${failures[failures.length - 1]})${attempt < 2 ? ', starting again' : ''}`);
          if (attempt >= 2) throw e;
        }
        await new Promise((resolve) => setTimeout(resolve, 2000));
      }
    };
    const first = await start({ actions: plan.actions, runs: options.runs, warmups: options.warmups });
    const kept = [];
    for (let i = 0; plan.boot && i < options.runs; i++) kept.push((await start({ actions: [] })).boot);
    return { actions: first.actions, bootFirst: first.boot, bootKept: kept, longTasksSupported: first.longTasksSupported, failures };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// ---- Chromium against the dev server ----

async function startDevServer(dir, dbFile) {
  const home = path.join(dir, 'home');
  mkdirSync(home, { recursive: true });
  const child = track(
    spawn(path.join(binDir, 'quillmarsh-dev-server'), ['--today', localDay], {
      env: { ...process.env, QUILLMARSH_DB: dbFile, HOME: home },
      stdio: ['ignore', 'pipe', 'pipe'],
    }),
  );
  let out = '';
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the dev server printed no ready line within 20 s')), 20000);
    child.on('exit', (code) => reject(new Error(`the dev server exited with ${code}`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.split('\n').includes(devServerReady)) {
        clearTimeout(timer);
        resolve();
      }
    });
  });
  child.removeAllListeners('exit');
  return child;
}

async function chromiumSession(browser, planFile, plan, options) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'qm-page-bench-'));
  const db = path.join(dir, 'quillmarsh.db');
  copyFileSync(planFile, db);
  const server = await startDevServer(dir, db);
  // No page clock is installed: it would replace performance.now and the frame timers the figures come from.
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  try {
    await context.addInitScript({ content: probeSource });
    const network = [];
    context.on('requestfinished', (request) => {
      if (!request.url().startsWith(apiUrl)) return;
      network.push({ request, url: request.url(), method: request.method(), timing: request.timing() });
    });
    const page = await context.newPage();
    const runPage = async (pageOptions) => {
      network.length = 0;
      await page.goto(pageUrl);
      const result = await page.evaluate(`(async () => { ${actionsSource}\n return await benchPage(${JSON.stringify(pageOptions)}); })()`);
      const calls = await page.evaluate(() => window.__bench.calls.map((c) => ({ url: c.url, method: c.method })));
      await joinNetwork(result, calls, network);
      return result;
    };
    const first = await runPage({ actions: plan.actions, runs: options.runs, warmups: options.warmups });
    const kept = [];
    for (let i = 0; plan.boot && i < options.runs; i++) kept.push((await runPage({ actions: [] })).boot);
    return { actions: first.actions, bootFirst: first.boot, bootKept: kept, longTasksSupported: first.longTasksSupported };
  } finally {
    await context.close();
    server.kill('SIGTERM');
    await waitForExit(server, 20000, 'the dev server').catch(() => server.kill('SIGKILL'));
    rmSync(dir, { recursive: true, force: true });
  }
}

// Pairs the page's calls with the browser's network records (method and address, in order): the server's time to
// the first byte and the body's transfer, which the page cannot see across origins.
async function joinNetwork(result, calls, network) {
  const bySeq = new Map();
  const used = new Set();
  const ordered = [...network].sort((a, b) => a.timing.startTime - b.timing.startTime);
  calls.forEach((c, seq) => {
    const match = ordered.find((n) => !used.has(n) && n.method === c.method && n.url === c.url);
    if (match) {
      used.add(match);
      bySeq.set(seq, match);
    }
  });
  const join = async (report) => {
    for (const call of report.calls) {
      const n = bySeq.get(call.seq);
      if (!n) continue;
      const t = n.timing;
      if (t.requestStart >= 0 && t.responseStart >= 0) call.commandMs = t.responseStart - t.requestStart;
      if (t.responseStart >= 0 && t.responseEnd >= 0) call.transferMs = t.responseEnd - t.responseStart;
      const response = await n.request.response();
      const command = response && response.headers()['x-quillmarsh-command'];
      if (command) call.cmd = command;
    }
  };
  await join(result.boot);
  for (const runs of Object.values(result.actions)) for (const r of runs) await join(r);
}

// ---- main ----

async function main() {
  const options = parseArgs(process.argv.slice(2));
  sampleLoad();
  const sampler = setInterval(sampleLoad, 5000);
  const planDir = mkdtempSync(path.join(os.tmpdir(), 'qm-page-plans-'));
  const started = Date.now();
  const report = {
    started: new Date(started).toISOString(),
    commit: execFileSync('git', ['rev-parse', '--short', 'HEAD'], { cwd: repoRoot }).toString().trim(),
    dirty: execFileSync('git', ['status', '--porcelain', '--untracked-files=no'], { cwd: repoRoot }).toString().trim() !== '',
    cpus: os.cpus().length,
    runs: options.runs,
    warmups: options.warmups,
    plans: Object.fromEntries(options.plans.map((p) => [p, planTable[p].label])),
    sessions: [],
  };
  try {
    log(`plans ${options.plans.join(', ')}; ${options.runs} runs after ${options.warmups} warm-up; load ${os.loadavg()[0].toFixed(1)}`);
    const files = writePlans(planDir, options.plans);
    if (options.targets.includes('window')) {
      const xvfb = await startXvfb();
      try {
        for (const plan of options.plans) {
          const from = Date.now();
          log(`window, ${planTable[plan].label}`);
          const result = await windowSession(files[plan], selectRows(planTable[plan], options.rows), xvfb.display, options);
          report.sessions.push({ target: 'window', plan, load: loadBetween(from, Date.now()), seconds: (Date.now() - from) / 1000, ...result });
        }
      } finally {
        xvfb.child.kill('SIGTERM');
      }
    }
    if (options.targets.includes('chromium')) {
      const require = createRequire(path.join(repoRoot, 'frontend/package.json'));
      const { chromium } = require('@playwright/test');
      const runningAsRoot = typeof process.getuid === 'function' && process.getuid() === 0;
      const browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--disable-background-networking', '--disable-dev-shm-usage', ...(runningAsRoot ? ['--no-sandbox'] : [])],
      });
      try {
        for (const plan of options.plans) {
          const from = Date.now();
          log(`chromium, ${planTable[plan].label}`);
          const result = await chromiumSession(browser, files[plan], selectRows(planTable[plan], options.rows), options);
          report.sessions.push({ target: 'chromium', plan, load: loadBetween(from, Date.now()), seconds: (Date.now() - from) / 1000, ...result });
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    clearInterval(sampler);
    rmSync(planDir, { recursive: true, force: true });
  }
  report.load = loadBetween(started, Date.now());
  report.summary = summarise(report);
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(path.join(artifactsDir, 'page-bench.json'), `${JSON.stringify(report, null, 2)}\n`);
  const markdown = markdownReport(report);
  writeFileSync(path.join(artifactsDir, 'page-bench.md'), markdown);
  console.log(markdown);
  log(`written: ${path.join(artifactsDir, 'page-bench.json')} and page-bench.md`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
