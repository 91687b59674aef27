// Medians of the page benchmark's runs and the readable table of them.

const actionLabels = {
  quickUpdate: 'quick balance update -> chart and table repainted',
  rangeAll: 'Dashboard range "All"',
  backFromBills: 'back to the Dashboard from Bills',
  openPrune: 'open Prune (bounded search)',
  openRudider: 'open Rudider: list and live line (first paint), every sandbox line (total)',
};
const targetLabels = { window: 'real window', chromium: 'Chromium + dev server' };

export function median(values) {
  const xs = values.filter((v) => typeof v === 'number' && Number.isFinite(v)).sort((a, b) => a - b);
  if (xs.length === 0) return null;
  const mid = Math.floor(xs.length / 2);
  const m = xs.length % 2 ? xs[mid] : (xs[mid - 1] + xs[mid]) / 2;
  return Number(m.toFixed(1));
}

const sum = (calls, key) => calls.reduce((a, c) => a + (typeof c[key] === 'number' ? c[key] : 0), 0);

// The length of the union of intervals: overlapping calls count once.
function unionLength(intervals) {
  let total = 0;
  let end = -Infinity;
  for (const [s, e] of [...intervals].sort((a, b) => a[0] - b[0])) {
    if (e <= end) continue;
    total += e - Math.max(s, end);
    end = e;
  }
  return total;
}

// One run's figures: its own timings, the phases summed over its calls, and the projection call's own. The window
// answers calls one at a time, so a call's round trip holds the calls before it: there the transfer is the time
// with a call in flight less the program's time over them.
function flatten(run, target) {
  const calls = run.calls || [];
  const project = calls.filter((c) => c.cmd === 'project').pop();
  const inFlightMs = unionLength(calls.filter((c) => c.roundTripMs !== undefined).map((c) => [c.startMs, c.startMs + c.roundTripMs]));
  const commandMs = sum(calls, 'commandMs');
  return {
    totalMs: run.totalMs,
    firstPaintMs: run.firstPaintMs,
    calls: calls.length,
    bytes: sum(calls, 'bytes'),
    inFlightMs,
    commandMs,
    transferMs: target === 'window' ? Math.max(0, inFlightMs - commandMs) : sum(calls, 'transferMs'),
    parseMs: sum(calls, 'parseMs'),
    lastAnswerMs: run.lastAnswerMs,
    renderMs: run.renderMs,
    layoutMs: run.layoutMs,
    frameWaitMs: run.frameWaitMs,
    layoutPaintMs: run.layoutPaintMs,
    longestTaskMs: run.longestTaskMs,
    longTasksMs: run.longTasksMs,
    longestFrameGapMs: run.longestFrameGapMs,
    longestBusyMs: run.longestBusyMs,
    projectCommandMs: project?.commandMs,
    projectTransferMs: project && (project.transferMs ?? (project.roundTripMs !== undefined && project.commandMs !== undefined ? project.roundTripMs - project.commandMs : undefined)),
    projectParseMs: project?.parseMs,
    projectBytes: project?.bytes,
    domContentLoadedMs: run.navigation?.domContentLoadedMs,
    firstCallMs: calls[0]?.startMs,
    projectStartMs: project?.startMs,
    projectDoneMs: project?.doneMs,
    processToPaintedMs: run.processToPaintedMs,
    cards: run.cards,
    lines: run.lines,
  };
}

function medians(runs, target) {
  const flat = runs.map((r) => flatten(r, target));
  const keys = Object.keys(flat[0] || {});
  const out = { runs: runs.length };
  for (const k of keys) {
    const m = median(flat.map((f) => f[k]));
    if (m !== null) out[k] = m;
  }
  return out;
}

export function summarise(report) {
  return report.sessions.map((s) => ({
    target: s.target,
    plan: s.plan,
    load: s.load,
    longTasksSupported: s.longTasksSupported,
    actions: Object.fromEntries(Object.entries(s.actions).map(([name, runs]) => [name, medians(runs, s.target)])),
    bootFirst: s.bootFirst ? medians([s.bootFirst], s.target) : null,
    bootKept: s.bootKept && s.bootKept.length ? medians(s.bootKept, s.target) : null,
  }));
}

const ms = (v) => (v === undefined || v === null ? '-' : v >= 1000 ? `${(v / 1000).toFixed(2)} s` : `${Math.round(v)} ms`);
const mb = (v) => (v === undefined || v === null ? '-' : v >= 100000 ? `${(v / 1e6).toFixed(2)} MB` : `${(v / 1000).toFixed(1)} KB`);
const loadText = (l) => (l ? `${l.mean} (${l.min.toFixed(1)}-${l.max.toFixed(1)})` : '-');

export function markdownReport(report) {
  const summary = report.summary;
  const plans = Object.keys(report.plans);
  const find = (target, plan) => summary.find((s) => s.target === target && s.plan === plan);
  const lines = [];
  lines.push('# Page benchmark', '');
  lines.push(
    `Commit ${report.commit}${report.dirty ? ' (with uncommitted changes)' : ''}, ${report.started}; ${report.cpus} CPUs; ` +
      `1-minute load average over the run ${loadText(report.load)} (mean, min-max). Medians of ${report.runs} runs after ` +
      `${report.warmups} warm-up; boot: the first start (fresh profile) and the median of ${report.runs} later starts (kept profile).`,
    '',
  );
  lines.push('## The rows of the table', '');
  lines.push('| what the user does | plan | real window | Chromium + dev server |', '|---|---|---|---|');
  const cell = (target, plan, pick) => {
    const s = find(target, plan);
    return s ? pick(s) : '-';
  };
  const actionCell = (name) => (s) => {
    const a = s.actions[name];
    if (!a) return '-';
    const longest = Math.max(a.longestTaskMs ?? 0, s.longTasksSupported ? 0 : a.longestFrameGapMs ?? 0);
    const extra = [`longest ${s.longTasksSupported ? 'task' : 'frame gap'} ${ms(longest)}`];
    if (!s.longTasksSupported) extra.push(`longest busy ${ms(a.longestBusyMs)}`);
    if (a.firstPaintMs !== undefined) extra.unshift(`first paint ${ms(a.firstPaintMs)}`);
    if (a.cards !== undefined) extra.push(`${a.cards} cards`);
    if (a.lines !== undefined) extra.push(`${a.lines} lines`);
    return `${ms(a.totalMs)} (${extra.join(', ')})`;
  };
  for (const name of Object.keys(actionLabels)) {
    for (const plan of plans) {
      if (!summary.some((s) => s.plan === plan && s.actions[name])) continue;
      lines.push(`| ${actionLabels[name]} | ${report.plans[plan]} | ${cell('window', plan, actionCell(name))} | ${cell('chromium', plan, actionCell(name))} |`);
    }
  }
  for (const plan of plans) {
    if (!summary.some((s) => s.plan === plan && s.bootKept)) continue;
    const boot = (s) => `${ms(s.bootKept?.totalMs)} kept, ${ms(s.bootFirst?.totalMs)} first run`;
    lines.push(`| start -> first painted Dashboard, own part (navigation start -> painted) | ${report.plans[plan]} | ${cell('window', plan, boot)} | ${cell('chromium', plan, boot)} |`);
    lines.push(
      `| window start -> first painted Dashboard (process start -> painted) | ${report.plans[plan]} | ` +
        `${cell('window', plan, (s) => `${ms(s.bootKept?.processToPaintedMs)} kept, ${ms(s.bootFirst?.processToPaintedMs)} first run`)} | - |`,
    );
  }
  lines.push('');
  for (const target of ['window', 'chromium']) {
    const sessions = summary.filter((s) => s.target === target);
    if (sessions.length === 0) continue;
    lines.push(`## Phases: ${targetLabels[target]}`, '');
    lines.push(
      '| action | plan | total | calls | moved | in flight | command | transfer | parse | last answer | render | style + layout | frame wait | paint | longest task | longest busy | longest frame gap | project: command / transfer / parse / size | load |',
      '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|',
    );
    const row = (label, s, a) =>
      `| ${label} | ${report.plans[s.plan]} | ${ms(a.totalMs)} | ${a.calls} | ${mb(a.bytes)} | ${ms(a.inFlightMs)} | ${ms(a.commandMs)} | ${ms(a.transferMs)} | ${ms(a.parseMs)} | ` +
      `${ms(a.lastAnswerMs)} | ${ms(a.renderMs)} | ${ms(a.layoutMs)} | ${ms(a.frameWaitMs)} | ${ms(a.layoutPaintMs)} | ${s.longTasksSupported ? ms(a.longestTaskMs) : 'n/a'} | ${s.longTasksSupported ? 'n/a' : ms(a.longestBusyMs)} | ${ms(a.longestFrameGapMs)} | ` +
      `${a.projectBytes ? `${ms(a.projectCommandMs)} / ${ms(a.projectTransferMs)} / ${ms(a.projectParseMs)} / ${mb(a.projectBytes)}` : '-'} | ${loadText(s.load)} |`;
    for (const name of Object.keys(actionLabels)) {
      for (const s of sessions) if (s.actions[name]) lines.push(row(actionLabels[name], s, s.actions[name]));
    }
    for (const s of sessions) {
      if (s.bootFirst && s.bootKept) lines.push(row('start, first run', s, s.bootFirst));
      if (s.bootKept) lines.push(row('start, kept profile', s, s.bootKept));
    }
    lines.push('');
  }
  const boots = summary.filter((s) => s.bootKept);
  if (boots.length) {
    lines.push('## Start-up timeline (from navigation start)', '');
    lines.push(
      '| target | plan | profile | DOMContentLoaded | first call | project called | project parsed | painted | process start -> painted |',
      '|---|---|---|---|---|---|---|---|---|',
    );
    for (const s of boots) {
      for (const [profile, b] of [['first run', s.bootFirst], ['kept', s.bootKept]]) {
        lines.push(
          `| ${targetLabels[s.target]} | ${report.plans[s.plan]} | ${profile} | ${ms(b.domContentLoadedMs)} | ${ms(b.firstCallMs)} | ${ms(b.projectStartMs)} | ` +
            `${ms(b.projectDoneMs)} | ${ms(b.totalMs)} | ${ms(b.processToPaintedMs)} |`,
        );
      }
    }
    lines.push('');
  }
  lines.push(
    '## What the columns mean',
    '',
    '- total: from the action (the click) to the painted frame: the first task after the animation frame that follows React\'s commit (or the DOM change) that shows the result. For a start: from navigation start.',
    '- calls, moved: the command calls started in that time and the characters of their answers.',
    '- in flight: the time with at least one call under way (from the call to its answer reaching the page).',
    '- command: the program\'s time over those calls, summed. Window: in the shell, from the page\'s message to the reply value (dispatch and envelope). Chromium: request sent to first response byte (the dev server).',
    '- transfer: window: in flight less command: both crossings between the web process and the program, and the wait for the page\'s thread to take an answer while it is busy (the window answers one call at a time, so per-call round trips would count the calls ahead of them). Chromium: first to last byte of each answer, summed.',
    '- parse: JSON.parse of the answers, summed.',
    "- last answer: when the last answer that the painted result can use was parsed. render: from the projection's answer parsed (or the last answer, or the click when there is no call) to React's commit (or the DOM change) that shows the result. style + layout: forced at once after that commit, so that they are timed apart. frame wait: from there to the animation frame's callback. paint: from that callback to the task after the frame.",
    '- longest task: the longest long task (Chromium\'s PerformanceObserver). longest busy: the longest time between two ticks of a 5 ms timer chain, where the page\'s thread was held (by one task, a task and its rendering, or tasks back to back): given where the browser reports no long tasks (the window\'s WebKit), as the bound on them from above (Chromium runs its timers after the loading of answers, so there the chain would only show the loading). longest frame gap: the longest time between two animation frames, where the page did not draw (in the window also while the program is busy, as the frames wait on it).',
    '- load: the 1-minute load average sampled every 5 s during that session, mean (min-max).',
    '',
  );
  return `${lines.join('\n')}\n`;
}
