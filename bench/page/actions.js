// The user's actions, driven from inside the page (the same code in the window and in Chromium), each timed from
// the action to the painted frame by the probe (probe.js). `benchPage(options)` answers a JSON-ready report.
// options: { actions: [names], runs, warmups }. Clicks are the elements' own click(), so no input layer of either
// browser sits in the figures.
async function benchPage(options) {
  'use strict';
  const bench = window.__bench;
  const now = () => performance.now();
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const $ = (selector) => document.querySelector(selector);

  async function until(cond, what, timeoutMs = 120000) {
    const end = now() + timeoutMs;
    while (!cond()) {
      if (now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(20);
    }
  }
  // No call unanswered and the DOM still for a while: the last action's work is over.
  async function quiet(stillMs = 250) {
    await until(
      () => bench.calls.every((c) => c.parseEnd !== undefined) && now() - bench.lastMutation > stillMs,
      'the page to settle',
    );
  }
  const click = (selector) => {
    const element = typeof selector === 'string' ? $(selector) : selector;
    if (!element) throw new Error(`nothing to click: ${selector}`);
    element.click();
  };
  const setInput = (input, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const buttonWithText = (root, pattern) => [...(root || document).querySelectorAll('button')].find((b) => pattern.test(b.textContent || ''));
  const nav = (view) => click(`.nav-item[data-view="${view}"]`);
  // A painted result that never comes fails the run instead of holding it.
  const inTime = (promise, what, timeoutMs = 120000) =>
    Promise.race([promise, sleep(timeoutMs).then(() => Promise.reject(new Error(`no painted ${what} within ${timeoutMs / 1000} s`)))]);

  // What happened between t0 and the painted frame: the calls started in it and their phases, long tasks, frame gaps.
  function report(t0, painted, extra = {}) {
    const end = painted.paintedAt;
    const calls = bench.calls
      .filter((c) => c.start >= t0 && c.start <= end)
      .map((c) => ({
        cmd: c.cmd,
        seq: bench.calls.indexOf(c),
        startMs: c.start - t0,
        headersMs: c.headers !== undefined ? c.headers - c.start : undefined,
        roundTripMs: c.answered !== undefined ? c.answered - c.start : undefined,
        parseMs: c.parseEnd !== undefined ? c.parseEnd - c.parseStart : undefined,
        // Parsed by a worker: parseMs is only the page's hand-over.
        offPage: c.offPage === true,
        doneMs: (c.parseEnd ?? c.answered ?? end) - t0,
        bytes: c.bytes,
      }));
    const within = (spans) =>
      spans.filter(([s, e]) => e > t0 && s < end).map(([s, e]) => Math.min(e, end) - Math.max(s, t0));
    const tasks = within(bench.longTasks);
    const gaps = within(bench.frameGaps);
    const busy = within(bench.busyGaps);
    // The last answer that the painted DOM can have used; the render counts from the projection's when there is one.
    const before = calls.filter((c) => c.doneMs <= painted.domAt - t0);
    const lastAnswer = before.length ? Math.max(...before.map((c) => c.doneMs)) : 0;
    const project = before.filter((c) => c.cmd === 'project' || c.cmd === 'POST /projection').pop();
    const gate = project ? project.doneMs : lastAnswer;
    return {
      totalMs: end - t0,
      lastAnswerMs: lastAnswer,
      renderMs: painted.domAt - t0 - gate,
      layoutMs: painted.layoutAt - painted.domAt,
      frameWaitMs: painted.rafAt - painted.layoutAt,
      layoutPaintMs: painted.paintedAt - painted.rafAt,
      longestTaskMs: tasks.length ? Math.max(...tasks) : 0,
      longTasksMs: tasks.reduce((a, b) => a + b, 0),
      longTaskCount: tasks.length,
      longestFrameGapMs: gaps.length ? Math.max(...gaps) : 0,
      longestBusyMs: busy.length ? Math.max(...busy) : 0,
      calls,
      ...extra,
    };
  }

  // The Dashboard as the user leaves it between runs: range 1Y, drawn, nothing pending.
  async function dashboardAtRest() {
    if (!$('.dashboard')) nav('dashboard');
    await until(() => bench.dashboardDrawn(), 'the Dashboard');
    const oneYear = buttonWithText($('.range-buttons'), /^1Y$/);
    if (oneYear && !oneYear.classList.contains('range-active')) click(oneYear);
    await quiet();
  }

  const actions = {
    // A tile's quick update of a checking account: update_balance, then refreshWorld and the new projection.
    async quickUpdate() {
      await dashboardAtRest();
      const tile = $('.tile[title="Click to update checking account 1"]') || $('.tile');
      click(tile);
      await until(() => $('.modal-card input'), 'the quick update panel');
      const field = $('.modal-card input');
      setInput(field, (Number(field.value) + 1).toFixed(2));
      await sleep(50);
      const save = buttonWithText($('.modal-card'), /^Update to /);
      const projected = bench.projectParsed;
      const painted = bench.whenPainted(() => bench.projectParsed > projected && bench.dashboardDrawn());
      const t0 = now();
      click(save);
      const result = report(t0, await inTime(painted, 'update'));
      await quiet();
      return result;
    },
    // Range "All": the chart over every month and the table over 120, from the projection already held.
    async rangeAll() {
      await dashboardAtRest();
      const all = buttonWithText($('.range-buttons'), /^All$/);
      const painted = bench.whenPainted(() => all.classList.contains('range-active') && bench.dashboardDrawn());
      const t0 = now();
      click(all);
      const result = report(t0, await inTime(painted, 'range'));
      await quiet();
      return result;
    },
    // Bills, then back: the Dashboard shows the last projection at once and runs a new one.
    async backFromBills() {
      await dashboardAtRest();
      nav('bills');
      await until(() => $('.bills-view'), 'the Bills view');
      await quiet();
      const projected = bench.projectParsed;
      const first = bench.whenPainted(() => bench.dashboardDrawn());
      const settled = bench.whenPainted(() => bench.projectParsed > projected && bench.dashboardDrawn());
      const t0 = now();
      nav('dashboard');
      const firstPaint = await inTime(first, 'Dashboard');
      const result = report(t0, await inTime(settled, 'new projection'), { firstPaintMs: firstPaint.paintedAt - t0 });
      await quiet();
      return result;
    },
    // Prune: the cards, the recommended order (the bounded search past eight cards) and the configuration.
    async openPrune() {
      await dashboardAtRest();
      const painted = bench.whenPainted(() => $('.prune-recommended-row') !== null && $('.prune-tile') !== null);
      const t0 = now();
      nav('strategy');
      const result = report(t0, await inTime(painted, 'Prune view'), { cards: document.querySelectorAll('.prune-tile').length });
      await quiet();
      nav('dashboard');
      return result;
    },
    // Rudider: the list of sandboxes and the live line first, then every sandbox's line as its projection comes.
    async openRudider() {
      await dashboardAtRest();
      const listed = () => document.querySelectorAll('.rudider-scenario').length;
      const lines = () => document.querySelectorAll('.rudider-view .compare-chart-svg path[data-series]').length;
      const liveLine = () => $('.rudider-view .compare-chart-svg path:not([data-series])') !== null;
      const first = bench.whenPainted(() => listed() > 0 && liveLine());
      const painted = bench.whenPainted(() => listed() > 0 && liveLine() && lines() === listed());
      const t0 = now();
      nav('rudider');
      const firstPaint = await inTime(first, 'Rudider list and live line');
      const result = report(t0, await inTime(painted, 'Rudider lines'), { firstPaintMs: firstPaint.paintedAt - t0, lines: lines() });
      await quiet();
      nav('dashboard');
      return result;
    },
  };

  const boot = await inTime(bench.bootPainted, 'Dashboard at start', 180000);
  const out = { transport: bench.transport, longTasksSupported: bench.longTasksSupported, boot: null, actions: {} };
  const bootEnd = boot.paintedAt;
  out.boot = report(0, boot, {
    navigation: (() => {
      const n = performance.getEntriesByType('navigation')[0];
      return n ? { responseEndMs: n.responseEnd, domInteractiveMs: n.domInteractive, domContentLoadedMs: n.domContentLoadedEventEnd } : null;
    })(),
    paintedEpochMs: performance.timeOrigin + bootEnd,
  });
  for (const name of options.actions || []) {
    const runs = [];
    for (let i = 0; i < (options.warmups ?? 1) + options.runs; i++) {
      const result = await actions[name]();
      if (i >= (options.warmups ?? 1)) runs.push(result);
    }
    out.actions[name] = runs;
  }
  if ((options.actions || []).length) await dashboardAtRest();
  return out;
}
