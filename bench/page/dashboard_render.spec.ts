// The Dashboard on plan P1 (10 accounts, 40 years): first render of one year and of all years, and a
// balance update from the click to the painted figures. Writes build/artifacts/dashboard-timing.json. Run
// with bench/page/timing.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, binDir, expect, test } from '../../frontend/e2e/fixture';
import { localDay } from './local_day';

// Marks the moment the projection's body is parsed, and records when the chart and the table with data are
// first painted after it; for a balance update, when the new figures are painted after the click.
function timingScript() {
  type Interval = [number, number];
  const qm = {
    parsed: 0,
    parsedCount: 0,
    renderMs: null as number | null,
    clickAt: 0,
    waitFor: null as null | { parsedCount: number; tile: string; title: string },
    updateMs: null as number | null,
    fetches: [] as Interval[],
    mutatedAfterParse: false,
  };
  (window as unknown as { __qm: typeof qm }).__qm = qm;
  const original = window.fetch.bind(window);
  window.fetch = async (input: RequestInfo | URL, init?: RequestInit) => {
    const start = performance.now();
    const response = await original(input, init);
    const json = response.json.bind(response);
    response.json = async () => {
      const value = await json();
      qm.fetches.push([start, performance.now()]);
      if (String(input).endsWith('/projection')) {
        qm.parsed = performance.now();
        qm.parsedCount++;
        qm.mutatedAfterParse = false;
      }
      return value;
    };
    return response;
  };
  const drawn = () =>
    document.querySelector('.projection-chart path') !== null && document.querySelectorAll('.balance-forecast .balance-row').length > 0;
  const observer = new MutationObserver(() => {
    if (qm.parsedCount > 0) qm.mutatedAfterParse = true;
    if (qm.renderMs === null && qm.parsedCount > 0 && drawn()) {
      const parsed = qm.parsed;
      qm.renderMs = -1;
      requestAnimationFrame(() => (qm.renderMs = performance.now() - parsed));
    }
    const w = qm.waitFor;
    if (w && qm.parsedCount >= w.parsedCount && qm.mutatedAfterParse && drawn()) {
      const tile = document.querySelector(`[title="${w.title}"] .tile-balance`);
      if (tile && tile.textContent === w.tile) {
        qm.waitFor = null;
        requestAnimationFrame(() => (qm.updateMs = performance.now() - qm.clickAt));
      }
    }
  });
  document.addEventListener('DOMContentLoaded', () => observer.observe(document.body, { subtree: true, childList: true, characterData: true }));
  document.addEventListener(
    'click',
    (e) => {
      const button = (e.target as Element).closest('button');
      if (button && button.textContent?.startsWith('Update to ')) qm.clickAt = performance.now();
    },
    true,
  );
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The length of the union of intervals: overlapping calls count once.
function unionLength(intervals: [number, number][]): number {
  const sorted = [...intervals].sort((a, b) => a[0] - b[0]);
  let total = 0;
  let end = -Infinity;
  for (const [s, e] of sorted) {
    if (e <= end) continue;
    total += e - Math.max(s, end);
    end = e;
  }
  return total;
}

test.describe('render timing', () => {
  test.use({ today: localDay });

  test('Dashboard render and balance update on plan P1', async ({ browser, server }) => {
    test.setTimeout(240_000);
    const planFile = path.join(server.dir, 'p1.db');
    execFileSync(path.join(binDir, 'store_plan'), [planFile, `${localDay.slice(0, 7)}-01`, '40']);
    copyFileSync(planFile, server.dbPath);

    const context = await browser.newContext({ baseURL: 'http://127.0.0.1:8001/' });
    const page = await context.newPage();
    await page.addInitScript(timingScript);
    const figures: Record<string, number[]> = { render1Y: [], renderAll: [], update: [], updateCommands: [] };
    const runs = 5;
    for (const [key, range] of [['render1Y', '12'], ['renderAll', 'null']] as const) {
      for (let i = 0; i < runs; i++) {
        await page.goto('/');
        await page.evaluate((r) => localStorage.setItem('dashboard_chart_range', r), range);
        await page.reload();
        await page.waitForFunction(() => ((window as unknown as { __qm: { renderMs: number | null } }).__qm.renderMs ?? -1) >= 0, null, { timeout: 60_000 });
        figures[key].push(await page.evaluate(() => (window as unknown as { __qm: { renderMs: number } }).__qm.renderMs));
      }
    }
    await page.evaluate(() => localStorage.setItem('dashboard_chart_range', '12'));
    await page.reload();
    await page.waitForFunction(() => ((window as unknown as { __qm: { renderMs: number | null } }).__qm.renderMs ?? -1) >= 0);
    const tile = page.locator('.tile').first();
    const title = (await tile.getAttribute('title'))!;
    for (let i = 0; i < runs; i++) {
      await tile.click();
      const field = page.locator('.modal-card input').first();
      const next = (Number(await field.inputValue()) + 1).toFixed(2);
      await field.fill(next);
      const figure = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD' }).format(Number(next));
      await page.evaluate(
        ({ figure, title }) => {
          const qm = (window as unknown as { __qm: { waitFor: unknown; parsedCount: number; updateMs: number | null; fetches: unknown[] } }).__qm;
          qm.updateMs = null;
          qm.fetches = [];
          qm.waitFor = { parsedCount: qm.parsedCount + 1, tile: figure, title };
        },
        { figure, title },
      );
      await page.locator('.modal-card').getByRole('button', { name: /^Update to / }).click();
      await page.waitForFunction(() => (window as unknown as { __qm: { updateMs: number | null } }).__qm.updateMs !== null, null, { timeout: 60_000 });
      const { updateMs, fetches } = await page.evaluate(() => {
        const qm = (window as unknown as { __qm: { updateMs: number; fetches: [number, number][] } }).__qm;
        return { updateMs: qm.updateMs, fetches: qm.fetches };
      });
      figures.update.push(updateMs);
      figures.updateCommands.push(unionLength(fetches));
    }
    await context.close();

    const summary = Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, { medianMs: Number(median(v).toFixed(1)), runsMs: v.map((x) => Number(x.toFixed(1))) }]));
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(path.join(artifactsDir, 'dashboard-timing.json'), `${JSON.stringify(summary, null, 2)}\n`);
    console.log('Dashboard timing on P1 (ms):', JSON.stringify(summary));
    expect(figures.update).toHaveLength(runs);
  });
});
