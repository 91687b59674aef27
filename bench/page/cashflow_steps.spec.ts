// Cash Flow's month step on plan P1: 20 steps with ▼, from the this_month answer to the next painted frame.
// Writes build/artifacts/cashflow-timing.json. Run with bench/page/timing.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, binDir, expect, test } from '../../frontend/e2e/fixture';
import { localDay } from './local_day';

test.describe('step timing', () => {
  test.use({ today: localDay });

  test('20 steps with ▼ on plan P1', async ({ browser, server }) => {
    test.setTimeout(240_000);
    const first = `${localDay.slice(0, 7)}-01`;
    const planFile = path.join(server.dir, 'p1.db');
    execFileSync(path.join(binDir, 'store_plan'), [planFile, first, '40']);
    copyFileSync(planFile, server.dbPath);
    const context = await browser.newContext({ baseURL: 'http://127.0.0.1:8001/' });
    const page = await context.newPage();
    await page.goto('/');
    await page.locator('.nav-item[data-view="cashflow"]').click();
    await expect(page.locator(`.cashflow[data-loaded="${first}"]`)).toBeVisible({ timeout: 60_000 });
    await page.evaluate(() => {
      const w = window as unknown as { __cf: { frames: Record<string, number> } };
      w.__cf = { frames: {} };
      performance.setResourceTimingBufferSize(10_000);
      new MutationObserver(() => {
        const root = document.querySelector('.cashflow[data-loaded]');
        const month = root?.getAttribute('data-loaded');
        if (month && !(month in w.__cf.frames)) {
          w.__cf.frames[month] = -1;
          requestAnimationFrame(() => (w.__cf.frames[month] = performance.now()));
        }
      }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-loaded'] });
    });
    const steps: number[] = [];
    let month = first;
    for (let i = 0; i < 20; i++) {
      const [y, m] = [Number(month.slice(0, 4)), Number(month.slice(5, 7))];
      month = m === 12 ? `${y + 1}-01-01` : `${y}-${String(m + 1).padStart(2, '0')}-01`;
      await page.getByLabel('Next month').click();
      await page.waitForFunction((mo) => ((window as unknown as { __cf: { frames: Record<string, number> } }).__cf.frames[mo] ?? -1) > 0, month, { timeout: 60_000 });
      const ms = await page.evaluate((mo) => {
        const entry = performance
          .getEntriesByType('resource')
          .filter((e) => e.name.includes('this_month') && e.name.includes(`month=${mo}`))
          .pop() as PerformanceResourceTiming | undefined;
        const frame = (window as unknown as { __cf: { frames: Record<string, number> } }).__cf.frames[mo];
        return entry ? frame - entry.responseEnd : performance.getEntriesByType('resource').map((e) => e.name).join(' ');
      }, month);
      expect(typeof ms, `the this_month call of ${month}: ${String(ms)}`).toBe('number');
      steps.push(ms as number);
    }
    const sorted = [...steps].sort((a, b) => a - b);
    const figures = {
      medianMs: Number(((sorted[9] + sorted[10]) / 2).toFixed(1)),
      worstMs: Number(sorted[sorted.length - 1].toFixed(1)),
      stepsMs: steps.map((s) => Number(s.toFixed(1))),
    };
    await context.close();
    mkdirSync(artifactsDir, { recursive: true });
    writeFileSync(path.join(artifactsDir, 'cashflow-timing.json'), `${JSON.stringify(figures, null, 2)}\n`);
    console.log('Cash Flow step timing on P1 (ms):', JSON.stringify(figures));
  });
});
