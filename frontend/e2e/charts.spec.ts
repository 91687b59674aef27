// The Dashboard chart and the Compare Plans chart with a chart-heavy household, at the window's minimum, default
// and a large size in both themes: no two chart texts overlap, no text is cut by its SVG or its card, and the
// hover tooltip over the first and the last month stays inside the window (and, for Compare Plans, its card).
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { artifactsDir, create, expect, pageUrl, test, type DevServer } from './fixture';
import { atRest, openView, type Theme } from './viewHelpers';

const sizes = [
  { width: 900, height: 600 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
] as const;

const themes: readonly Theme[] = ['spring', 'night'];

const longAccountName = 'Joint brokerage account held with the credit union for the grandchildren';
const sandboxWithMilestones = 'Sam goes part-time';
const longSandboxName = 'Both of us retire early, sell the house and move to a small flat by the coast';

const milestoneNames = [
  '🎓 Dana finishes the night course',
  '🚗 New car',
  '💍 Wedding anniversary trip',
  'Sam starts the new job',
  '🏠 Kitchen renovation done',
  '🛟 Emergency fund complete',
  '✈️ Summer in Lisbon',
  'Braces off',
  '🎒 School starts again',
  '🎃 Pay the last medical bill',
  'Roof inspection',
  '🎄 Holidays with the family',
];

// 28 accounts, so that with income, expenses and net worth 31 series can be drawn: a checking account that falls
// below −$800,000 within ten years, a fund that grows to trillions over a century, twenty cards paid off one after
// another over the first years, savings, a line of credit and an account with a long name. A milestone in every
// month of 2027, nine sandboxes (one with a long name) and a plan a hundred years long.
async function seedChartHousehold(server: DevServer): Promise<void> {
  const year = Number(server.today.slice(0, 4));
  const settings = await server.api('PATCH', '/settings', { projection_end_year: year + 100 });
  expect(settings.status, JSON.stringify(settings.body)).toBe(200);
  const checking = await create(server, '/accounts', { name: 'Everyday checking', type: 'checking', current_balance: 2000 });
  await server.api('PATCH', '/settings', { default_account_id: checking.id });
  await create(server, '/accounts', { name: 'Growth fund', type: 'investment', current_balance: 50000, interest_rate: 0.25 });
  for (let k = 1; k <= 20; k++) {
    await create(server, '/accounts', {
      name: `Card ${k}`,
      type: 'credit_card',
      current_balance: 1000 + 150 * k,
      interest_rate: 0.18,
      cc_payment_type: 'fixed',
      cc_fixed_amount: 100,
      cc_payment_account_id: checking.id,
    });
  }
  for (let k = 1; k <= 4; k++) {
    await create(server, '/accounts', { name: `Savings ${k}`, type: 'savings', current_balance: 2500 * k, interest_rate: 0.01 * k });
  }
  await create(server, '/accounts', { name: 'Home equity line', type: 'line_of_credit', current_balance: 12000, interest_rate: 0.08 });
  await create(server, '/accounts', { name: longAccountName, type: 'investment', current_balance: 18000, interest_rate: 0.05 });

  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  await create(server, '/income_streams', {
    scenario_id: scenarios[0].id,
    label: 'Salary',
    amount: 3000,
    frequency: 'monthly',
    start_month: '2025-01-01',
    deposit_account_id: checking.id,
  });
  await create(server, '/bills', { label: 'Rent', default_amount: 9400, start_month: '2025-01-01', pay_from_account_id: checking.id });

  const sandboxes = [sandboxWithMilestones, 'Sell the house', longSandboxName, 'Second car', 'Pay cards first', 'Move abroad', 'Bigger mortgage', 'Sabbatical year', 'Solar panels'];
  const ids: number[] = [];
  for (const [i, label] of sandboxes.entries()) {
    const sandbox = await create(server, '/sandboxes', { label });
    ids.push(sandbox.id);
    await create(server, `/sandboxes/${sandbox.id}/bills`, { label: 'Extra', amount: 200 * (i + 1), frequency: 'monthly', start_month: '2027-01-01' });
  }

  // The Dashboard shows the global milestones, Compare Plans those of the chosen sandbox.
  for (const sandbox of [null, ids[0]]) {
    for (const [i, name] of milestoneNames.entries()) {
      const [emoji, ...rest] = name.split(' ');
      const hasEmoji = /\p{Extended_Pictographic}/u.test(emoji);
      await create(server, '/milestones', {
        label: hasEmoji ? rest.join(' ') : name,
        emoji: hasEmoji ? emoji : null,
        planned_month: `2027-${String(i + 1).padStart(2, '0')}`,
        sandbox_session_id: sandbox,
      });
    }
  }
}

interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

// What is wrong with a chart as drawn: texts that overlap, texts cut by the SVG or by the card, and, while
// hovering, a tooltip outside the window or (when a card for it is named) outside that card.
function chartFaults(page: Page, svgSelector: string, cardSelector: string, tooltipSelector: string, tooltipInCard: boolean): Promise<string[]> {
  return page.evaluate(
    ({ svgSelector, cardSelector, tooltipSelector, tooltipInCard }) => {
      const tooltip = document.querySelector(tooltipSelector);
      const faults: string[] = [];
      const svg = document.querySelector(svgSelector);
      const card = document.querySelector(cardSelector);
      if (!svg || !card) return [`no ${svgSelector} in ${cardSelector}`];
      const within = (inner: Box, outer: Box, slack = 0.5) =>
        inner.left >= outer.left - slack && inner.right <= outer.right + slack && inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
      const show = (b: Box) => `${Math.round(b.left)}–${Math.round(b.right)} × ${Math.round(b.top)}–${Math.round(b.bottom)}`;
      const svgBox = svg.getBoundingClientRect();
      const cardBox = card.getBoundingClientRect();
      const texts = [...svg.querySelectorAll('text')]
        .map((el) => ({ text: el.textContent ?? '', box: el.getBoundingClientRect() }))
        .filter((t) => t.box.width > 0 && t.text.trim() !== '');
      // While hovering only the tooltip changes.
      for (const t of tooltip ? [] : texts) {
        if (!within(t.box, svgBox)) faults.push(`"${t.text}" at ${show(t.box)} is cut by the chart (${show(svgBox)})`);
        else if (!within(t.box, cardBox)) faults.push(`"${t.text}" at ${show(t.box)} is cut by the card (${show(cardBox)})`);
      }
      for (let i = 0; i < (tooltip ? 0 : texts.length); i++) {
        for (let j = i + 1; j < texts.length; j++) {
          const a = texts[i].box;
          const b = texts[j].box;
          const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
          const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
          if (w > 0.5 && h > 0.5) faults.push(`"${texts[i].text}" and "${texts[j].text}" overlap`);
        }
      }
      if (tooltip) {
        const box = tooltip.getBoundingClientRect();
        const windowBox = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
        if (!within(box, windowBox)) faults.push(`the tooltip at ${show(box)} leaves the window (${show(windowBox)})`);
        if (tooltipInCard && !within(box, cardBox)) faults.push(`the tooltip at ${show(box)} leaves its card (${show(cardBox)})`);
        // A value cut inside the tooltip is as bad as a tooltip cut by the window.
        for (const el of tooltip.querySelectorAll<HTMLElement>('*')) {
          if (el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).textOverflow !== 'ellipsis') {
            faults.push(`"${el.textContent}" is cut inside the tooltip`);
          }
        }
      }
      return faults;
    },
    { svgSelector, cardSelector, tooltipSelector, tooltipInCard },
  );
}

interface ChartUnderTest {
  svg: string;
  card: string;
  tooltip: string;
  tooltipInCard: boolean;
}

const dashboardChart: ChartUnderTest = { svg: '.projection-chart', card: '.chart-card', tooltip: '.chart-tooltip', tooltipInCard: false };
const compareChart: ChartUnderTest = { svg: '.compare-chart-svg', card: '.rudider-chart-card', tooltip: '.compare-tooltip', tooltipInCard: true };

// The chart at rest, then hovered over its first and its last month; every fault found, each named by where.
async function checkChart(page: Page, chart: ChartUnderTest, where: string, shot: string): Promise<string[]> {
  const faults: string[] = [];
  const svg = page.locator(chart.svg);
  await svg.scrollIntoViewIfNeeded();
  // What the range change set moving (the range buttons' colours; after a pan, the lines' slide) comes to rest.
  await atRest(page);
  faults.push(...(await chartFaults(page, chart.svg, chart.card, chart.tooltip, chart.tooltipInCard)).map((f) => `${where}: ${f}`));
  await page.screenshot({ path: `${shot}.png` });
  for (const [edge, name] of [
    ['first', 'first month'],
    ['last', 'last month'],
  ] as const) {
    const box = (await svg.boundingBox())!;
    // Past the plot's edge the nearest month is the first or the last.
    await page.mouse.move(edge === 'first' ? box.x + 2 : box.x + box.width - 2, box.y + box.height / 2);
    await expect(page.locator(chart.tooltip)).toBeVisible();
    faults.push(...(await chartFaults(page, chart.svg, chart.card, chart.tooltip, chart.tooltipInCard)).map((f) => `${where}, hovering the ${name}: ${f}`));
    await page.screenshot({ path: `${shot}-hover-${edge}.png` });
  }
  await page.mouse.move(0, 0);
  return faults;
}

async function chooseRange(page: Page, card: string, label: string) {
  await page.locator(card).getByRole('button', { name: label, exact: true }).click();
}

// The page opened afresh with these entries in its local storage.
async function openWith(page: Page, entries: Record<string, string>) {
  await page.goto(pageUrl);
  await page.evaluate((e) => {
    for (const [key, value] of Object.entries(e)) localStorage.setItem(key, value);
  }, entries);
  await page.goto(pageUrl);
}

const shots = path.join(artifactsDir, 'charts');
const shot = (name: string, size: { width: number; height: number }, theme: Theme) => path.join(shots, `${name}-${size.width}x${size.height}-${theme}`);

test.beforeEach(() => {
  mkdirSync(shots, { recursive: true });
});

for (const size of sizes) {
  test(`the Dashboard chart at ${size.width} x ${size.height}: nothing cut, nothing overlapping, the tooltip inside the window`, async ({ page, server }) => {
    test.setTimeout(240_000);
    await seedChartHousehold(server);
    const accounts = (await server.api('GET', '/accounts')).body as { id: number; name: string }[];
    const checking = accounts.find((a) => a.name === 'Everyday checking')!;
    const every = ['total_income', 'total_expenses', ...accounts.map((a) => `account_${a.id}`), 'net_worth'];
    expect(every).toHaveLength(31);
    await page.setViewportSize(size);
    const faults: string[] = [];
    for (const theme of themes) {
      await openWith(page, { quillmarsh_theme: theme, dashboard_active_series: JSON.stringify(every) });
      await expect(page.locator('.projection-chart')).toBeVisible();
      await expect(page.locator('.pill-active')).toHaveCount(31);
      for (const range of ['2Y', '10Y', 'All']) {
        await chooseRange(page, '.chart-card', range);
        await expect(page.locator('.chart-card .range-active')).toHaveText(range);
        faults.push(...(await checkChart(page, dashboardChart, `Dashboard ${range}, ${theme}`, shot(`dashboard-${range}`, size, theme))));
      }
      // One account alone at ten years: the account below −$800,000 labels the axis by itself.
      await openWith(page, { dashboard_active_series: JSON.stringify([`account_${checking.id}`]) });
      await chooseRange(page, '.chart-card', '10Y');
      await expect(page.locator('.projection-chart text', { hasText: /^-\$/ }).first()).toBeVisible();
      faults.push(...(await checkChart(page, dashboardChart, `Dashboard checking alone 10Y, ${theme}`, shot('dashboard-checking', size, theme))));
    }
    expect(faults).toEqual([]);
  });

  test(`the Compare Plans chart at ${size.width} x ${size.height}: nothing cut, nothing overlapping, the tooltip inside its card`, async ({ page, server }) => {
    test.setTimeout(240_000);
    await seedChartHousehold(server);
    await page.setViewportSize(size);
    const faults: string[] = [];
    for (const theme of themes) {
      await openWith(page, { quillmarsh_theme: theme });
      await openView(page, 'Rudider');
      await expect(page.locator('.rudider-chart-card .series-pill')).toHaveCount(10, { timeout: 60_000 });
      await page.locator('.rudider-scenario').filter({ hasText: sandboxWithMilestones }).click();
      await expect(page.locator('.compare-milestone')).toHaveCount(12);
      for (const range of ['5Y', 'All']) {
        await chooseRange(page, '.rudider-chart-card', range);
        await expect(page.locator('.rudider-chart-card .range-active')).toHaveText(range);
        faults.push(...(await checkChart(page, compareChart, `Compare Plans ${range}, ${theme}`, shot(`compare-${range}`, size, theme))));
      }
    }
    expect(faults).toEqual([]);
  });
}
