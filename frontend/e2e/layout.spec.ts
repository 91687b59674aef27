// Every view with a realistic household at the window's minimum, default and a large size, in both themes:
// the page never scrolls sideways and every table row's buttons lie inside the window. Then the same with an
// edge household of extreme but legal values: no text is cut or covered, a sideways-scrolling table shows that
// more follows, and the night theme's sandbox colours read. Screenshots of each view at each size and theme go
// to build/artifacts/layout/ and build/artifacts/layout-edge/.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { artifactsDir, expect, localNoon, pageUrl, test } from './fixture';
import { edgeStorage, seedEdgeHousehold } from './edgeHousehold';
import { seedHousehold } from './household';
import { contrastRatio } from '../src/format/contrast';
import { cutSelects, findCutTexts, sidewaysFrames } from './textBoxes';
import { atRest, openView, rowWith } from './viewHelpers';

const sizes = [
  { width: 900, height: 600 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
];

// Each view by its sidebar label, with a text that shows once its data has arrived, for the realistic household
// and for the edge household.
const views = [
  { id: 'dashboard', label: 'Dashboard', ready: 'Visa Signature', edgeReady: 'Airline miles card' },
  { id: 'cashflow', label: 'Cash Flow', ready: 'Groceries', edgeReady: 'Groceries and household supplies' },
  { id: 'accounts', label: 'Accounts', ready: 'Home equity line', edgeReady: 'Business line of credit' },
  { id: 'income', label: 'Income', ready: 'Freelance design', edgeReady: 'Salary — Sam, part-time' },
  { id: 'bills', label: 'Bills', ready: 'Streaming bundle', edgeReady: 'Estate tax settlement' },
  { id: 'events', label: 'Events', ready: 'Roof repair', edgeReady: 'Roof replacement' },
  { id: 'prune', label: 'Prune', ready: 'Store card', edgeReady: 'Balance transfer card' },
  { id: 'rudider', label: 'Rudider', ready: 'Sam goes part-time', edgeReady: 'Bakery takings' },
  { id: 'settings', label: 'Settings', ready: 'Settings', edgeReady: 'Settings' },
];

interface Overflow {
  documentWidth: number;
  windowWidth: number;
  // Row buttons that lie partly outside the window, by their text.
  outside: string[];
}

function measure(page: Page): Promise<Overflow> {
  return page.evaluate(() => {
    const windowWidth = window.innerWidth;
    const outside: string[] = [];
    for (const button of document.querySelectorAll<HTMLElement>('tr button, .row-actions button')) {
      const box = button.getBoundingClientRect();
      if (box.width === 0) continue;
      if (box.left < 0 || box.right > windowWidth) outside.push(`${button.textContent ?? ''} (${Math.round(box.left)}–${Math.round(box.right)})`);
    }
    return { documentWidth: document.documentElement.scrollWidth, windowWidth, outside };
  });
}

for (const size of sizes) {
  test(`every view fits a ${size.width} x ${size.height} window in both themes`, async ({ page, server }) => {
    test.setTimeout(120_000);
    await seedHousehold(server);
    // The page stands 23 days after the balances were entered: the tiles' longest status line.
    await page.clock.setFixedTime(localNoon('2026-04-07'));
    // Five tiles on the Dashboard: both bank accounts, both cards and the brokerage.
    await page.addInitScript(() => localStorage.setItem('dashboard_status_accounts', JSON.stringify(['1', '2', '3', '4', '5'])));
    await page.setViewportSize(size);
    const dir = path.join(artifactsDir, 'layout');
    mkdirSync(dir, { recursive: true });
    for (const theme of ['spring', 'night']) {
      await page.addInitScript((t) => localStorage.setItem('quillmarsh_theme', t), theme);
      await page.goto(pageUrl);
      for (const view of views) {
        await openView(page, view.label);
        await expect(page.locator('.main-content').getByText(view.ready).first()).toBeVisible();
        await page.waitForLoadState('networkidle');
        await atRest(page);
        const where = `${view.label} at ${size.width} x ${size.height}, ${theme}`;
        const found = await measure(page);
        expect.soft(found.documentWidth, `${where}: the document's width`).toBeLessThanOrEqual(found.windowWidth);
        expect.soft(found.outside, `${where}: row buttons outside the window`).toEqual([]);
        await page.screenshot({ path: path.join(dir, `${view.id}-${size.width}x${size.height}-${theme}.png`), fullPage: true });
      }
    }
  });
}

// How many account columns of the balance table's first forecast row lie whole inside its frame as it opens: a long
// name in a header must not widen its column past the window.
function wholeBalanceColumns(page: Page): Promise<number> {
  return page.locator('.balance-forecast .balance-row').first().evaluate((row) => {
    let frame = row.parentElement;
    while (frame && getComputedStyle(frame).overflowX === 'visible') frame = frame.parentElement;
    const box = frame!.getBoundingClientRect();
    return [...row.querySelectorAll('td')].filter((td) => {
      const r = td.getBoundingClientRect();
      return r.left >= box.left && r.right <= box.right;
    }).length;
  });
}

interface Ink {
  what: string;
  color: string;
  background: string;
  need: number;
}

// The Rudider's sandbox colours as drawn: the selected sandbox's heading (text on the page), each active series
// pill (text on the chart's card), each sandbox's line on the card and its dot in the list (marks on a card).
function sandboxInks(page: Page): Promise<Ink[]> {
  return page.evaluate(() => {
    const backdrop = (el: Element) => {
      for (let a: Element | null = el; a; a = a.parentElement) {
        const bg = getComputedStyle(a).backgroundColor;
        if (bg !== 'rgba(0, 0, 0, 0)' && bg !== 'transparent') return bg;
      }
      return getComputedStyle(document.body).backgroundColor;
    };
    const inks: Ink[] = [];
    for (const h of document.querySelectorAll('.rudider-sandbox-title')) inks.push({ what: 'heading', color: getComputedStyle(h).color, background: backdrop(h.parentElement!), need: 4.5 });
    for (const p of [...document.querySelectorAll('.series-pill-active')].slice(1)) inks.push({ what: `pill ${p.textContent}`, color: getComputedStyle(p).color, background: backdrop(p), need: 4.5 });
    for (const p of document.querySelectorAll('path[data-series]')) inks.push({ what: `line ${p.getAttribute('data-series')}`, color: p.getAttribute('stroke')!, background: backdrop(p.closest('.card')!), need: 3 });
    for (const d of document.querySelectorAll('.rudider-dot')) inks.push({ what: `dot of ${d.parentElement!.textContent}`, color: getComputedStyle(d).backgroundColor, background: backdrop(d.closest('.card')!), need: 3 });
    return inks;
  });
}

// At most this many findings of one kind in one place, so that a report stays readable.
const shown = (found: string[]) => (found.length > 12 ? [...found.slice(0, 12), `… and ${found.length - 12} more`] : found);

test('with extreme but legal values every view shows each text whole at every size in both themes', async ({ page, server }) => {
  test.setTimeout(300_000);
  const household = await seedEdgeHousehold(server);
  await page.addInitScript((entries) => {
    for (const [key, value] of entries) localStorage.setItem(key, value);
  }, Object.entries(edgeStorage(household)));
  const dir = path.join(artifactsDir, 'layout-edge');
  mkdirSync(dir, { recursive: true });
  for (const theme of ['spring', 'night']) {
    await page.setViewportSize(sizes[1]);
    await page.addInitScript((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await page.goto(pageUrl);
    for (const view of views) {
      await openView(page, view.label);
      // The edge household's views are the heaviest the page draws (Rudider projects every scenario and sandbox
      // first): on a loaded two-core machine the first of them takes longer than a click's usual wait.
      await expect(page.locator('.main-content').getByText(view.edgeReady).first()).toBeVisible({ timeout: 30_000 });
      await page.waitForLoadState('networkidle');
      for (const size of sizes) {
        await page.setViewportSize(size);
        await atRest(page);
        const where = `${view.label} at ${size.width} x ${size.height}, ${theme}`;
        expect.soft(shown(await findCutTexts(page)), `${where}: texts cut or covered`).toEqual([]);
        expect.soft(await cutSelects(page), `${where}: selects`).toEqual([]);
        for (const f of await sidewaysFrames(page)) {
          expect.soft(f.start.shown, `${where}: ${f.frame} scrolled to its start shows more at`).toEqual(f.start.more);
          expect.soft(f.end.shown, `${where}: ${f.frame} scrolled to its end shows more at`).toEqual(f.end.more);
        }
        const documentWidth = await page.evaluate(() => document.documentElement.scrollWidth);
        expect.soft(documentWidth, `${where}: the document's width`).toBeLessThanOrEqual(size.width);
        if (view.id === 'rudider' && theme === 'night') {
          const faint = (await sandboxInks(page)).filter((ink) => contrastRatio(ink.color, ink.background) < ink.need);
          expect.soft(faint.map((ink) => `${ink.what}: ${ink.color} on ${ink.background} is ${contrastRatio(ink.color, ink.background)}:1`), `${where}: faint sandbox colours`).toEqual([]);
        }
        if (view.id === 'dashboard') expect.soft(await wholeBalanceColumns(page), `${where}: account columns shown whole`).toBeGreaterThanOrEqual(2);
        await page.screenshot({ path: path.join(dir, `${view.id}-${size.width}x${size.height}-${theme}.png`), fullPage: true });
      }
    }
  }
  // A form's select holding the long name, in the narrowest window.
  await page.setViewportSize(sizes[0]);
  await openView(page, 'Bills');
  await rowWith(page, 'Restaurants, take-away').getByRole('button', { name: 'Edit' }).click();
  const payFrom = page.locator('.slide-panel').getByLabel('Pay from account');
  await expect(payFrom).toHaveValue(String(household.longAccountId));
  await page.locator('.slide-panel').evaluate((el) => Promise.all(el.getAnimations().map((a) => a.finished)));
  await payFrom.scrollIntoViewIfNeeded();
  expect.soft(await cutSelects(page), 'the bill form at 900 x 600: selects').toEqual([]);
  await page.screenshot({ path: path.join(dir, 'bill-form-900x600-night.png') });
});

// The lines of text a box holds, by its height against its line height.
function lineCount(page: Page, selector: string): Promise<number[]> {
  return page.locator(selector).evaluateAll((els) =>
    els.map((el) => Math.round(el.getBoundingClientRect().height / parseFloat(getComputedStyle(el).lineHeight))),
  );
}

test('five tiles at 1280 x 800: no tile alone on a row, each status on one line', async ({ page, server }) => {
  await seedHousehold(server);
  await page.clock.setFixedTime(localNoon('2026-04-07'));
  await page.addInitScript(() => localStorage.setItem('dashboard_status_accounts', JSON.stringify(['1', '2', '3', '4', '5'])));
  await page.goto(pageUrl);
  await expect(page.locator('.tile')).toHaveCount(5);
  await expect(page.locator('.tile-status').first()).toHaveText('Needs attention — 23 days ago');
  const tops = await page.locator('.tile').evaluateAll((els) => els.map((el) => Math.round(el.getBoundingClientRect().top)));
  const perRow = [...new Set(tops)].map((top) => tops.filter((t) => t === top).length);
  expect(perRow.length === 1 || perRow.every((n) => n >= 2), `tiles per row: ${perRow.join(', ')}`).toBe(true);
  expect(await lineCount(page, '.tile-status')).toEqual([1, 1, 1, 1, 1]);
});

test('the spending panel\'s flower burst stays inside the panel', async ({ page, server }) => {
  await seedHousehold(server);
  await page.goto(pageUrl);
  await openView(page, 'Cash Flow');
  await page.locator('.cf-row', { hasText: 'Groceries' }).locator('.cf-row-main').click({ position: { x: 200, y: 10 } });
  const panel = page.locator('.slide-panel');
  await expect(panel.locator('.slide-panel-title')).toHaveText('Groceries — Spending');
  await panel.getByLabel('Amount spent').fill('64.20');
  await panel.getByRole('button', { name: '+ Add' }).click();
  await expect(panel.locator('.flower-particle')).toHaveCount(5);
  // Each particle where it flies furthest, held there.
  const outside = await panel.evaluate((el) => {
    const body = el.querySelector('.slide-panel-body')!.getBoundingClientRect();
    return [...el.querySelectorAll<HTMLElement>('.flower-particle')].flatMap((p) => {
      for (const a of p.getAnimations()) {
        a.pause();
        a.currentTime = 600;
      }
      const box = p.getBoundingClientRect();
      const inside = box.left >= body.left && box.right <= body.right && box.top >= body.top && box.bottom <= body.bottom;
      return inside ? [] : [`${p.textContent} at ${Math.round(box.left)}–${Math.round(box.right)} in ${Math.round(body.left)}–${Math.round(body.right)}`];
    });
  });
  expect(outside).toEqual([]);
});
