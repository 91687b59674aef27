// The Dashboard in the browser: a fresh plan per test, made through the API, read back after each flow.
import type { Page } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, create, expect, localNoon, test, type DevServer } from './fixture';
import { seedMinimumCard } from './minimumCard';
import { expectShownWhole, openView, pageErrors, rowWith, screenshotSizes } from './viewHelpers';

async function account(server: DevServer, id: number): Promise<Record<string, unknown>> {
  const list = (await server.api('GET', '/accounts')).body as Record<string, unknown>[];
  return list.find((a) => a.id === id)!;
}

async function openDashboard(page: Page) {
  await page.goto('/');
  await expect(page.locator('.dashboard')).toBeVisible();
  await expect(page.locator('.projection-chart')).toBeVisible();
}

// The centre of shown point i of n on the drawn chart.
async function pointPosition(page: Page, i: number, n: number) {
  const box = (await page.locator('.projection-chart').boundingBox())!;
  return { x: box.x + ((72 + (i / (n - 1)) * 604) / 700) * box.width, y: box.y + box.height / 2 };
}

async function drag(page: Page, from: number, to: number, n: number) {
  const a = await pointPosition(page, from, n);
  const b = await pointPosition(page, to, n);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, a.y, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

test.use({ baseURL: 'http://127.0.0.1:8001/' });

test('an empty plan shows only the welcome card, over the sidebar, and it opens Accounts', async ({ page }) => {
  await page.goto('/');
  const welcome = page.locator('.welcome-page');
  await expect(welcome.getByText('Welcome to Quillmarsh')).toBeVisible();
  await expect(welcome).toContainText('Quillmarsh forecasts your financial future — not your spending history.');
  await expect(welcome).toContainText('Set up your accounts, income, and bills once, then watch your forecast grow.');
  await expect(welcome).toContainText('The first step is to plant a seed — add your first account.');
  await expect(page.getByText('Account balances')).toHaveCount(0);
  // The card's page lies over the sidebar: the sidebar's own spot belongs to it.
  const covering = await page.evaluate(() => document.elementFromPoint(40, 200)?.closest('.welcome-page') !== null);
  expect(covering).toBe(true);
  mkdirSync(artifactsDir, { recursive: true });
  await page.screenshot({ path: path.join(artifactsDir, 'dashboard-welcome.png') });
  await page.getByRole('button', { name: 'Add your first account' }).click();
  await expect(page.locator('.nav-item.nav-active')).toContainText('Accounts');
});

test('an account made through the API shows its tile', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1234.5 });
  await openDashboard(page);
  const tile = page.getByTitle('Click to update Everyday');
  await expect(tile).toContainText('Everyday');
  await expect(tile).toContainText('$1,234.50');
});

test("a lone account's tile keeps a tile's width instead of stretching across the row", async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1234.5 });
  await openDashboard(page);
  const tile = page.getByTitle('Click to update Everyday');
  for (const size of [{ width: 900, height: 600 }, { width: 1280, height: 800 }]) {
    await page.setViewportSize(size);
    await expect.poll(async () => (await tile.boundingBox())?.width ?? 0).toBeLessThanOrEqual(360);
    expect((await tile.boundingBox())?.width ?? 0).toBeGreaterThanOrEqual(230);
  }
  await screenshotSizes(page, 'dashboard-one-tile');
});

test("a card's update with a pending charge saves the sum", async ({ page, server }) => {
  // A fixed payment smaller than the interest: no payoff estimate, so the tile tells the freshness.
  const card = await create(server, '/accounts', {
    name: 'Travel card',
    type: 'credit_card',
    current_balance: 1000,
    interest_rate: 24,
    cc_payment_type: 'fixed',
    cc_fixed_amount: 5,
  });
  await openDashboard(page);
  await page.getByTitle('Click to update Travel card').click();
  await expect(page.getByText('Enter the balance shown in your CC app, then add any pending charges not yet posted.')).toBeVisible();
  const posted = page.getByLabel('Posted balance');
  await expect(posted).toHaveValue('1000');
  await posted.fill('1200.25');
  await page.getByRole('button', { name: '+ Add pending charge' }).click();
  await page.getByPlaceholder('Description (optional)').fill('Hotel');
  await page.getByPlaceholder('0.00').fill('99.75');
  await expect(page.locator('.pending-total')).toHaveText('$1,200.25 + $99.75 pending = $1,300.00');
  await page.getByRole('button', { name: 'Update to $1,300.00' }).click();
  await expect(page.locator('.toast')).toContainText('Travel card updated to $1,300.00');
  await expect(page.locator('.modal-card')).toHaveCount(0);
  const stored = await account(server, card.id);
  expect(stored.current_balance).toBe(1300);
  expect(stored.balance_updated_at).toBe(server.today);
  await expect(page.getByTitle('Click to update Travel card')).toContainText('Tended to today');
});

test('an overdrawn account keeps its sign through an untouched update', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: -200 });
  await openDashboard(page);
  const tile = page.getByTitle('Click to update Everyday');
  await expect(tile).toContainText('-$200.00');
  await tile.click();
  await expect(page.getByLabel('Current balance')).toHaveValue('-200');
  await page.getByRole('button', { name: 'Update to -$200.00' }).click();
  await expect(page.locator('.toast')).toContainText('Everyday updated to -$200.00');
  expect((await account(server, checking.id)).current_balance).toBe(-200);
});

test("a pay-in-full card's statement window is sent only when it changed", async ({ page, server }) => {
  const card = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 450, cc_payment_type: 'full' });
  const windows: string[] = [];
  page.on('request', (r) => {
    if (r.method() === 'POST' && r.url().endsWith(`/accounts/${card.id}/statement_window`)) windows.push(r.postData() ?? '');
  });
  await openDashboard(page);

  await page.getByTitle('Click to update Visa').click();
  await expect(page.getByText('Tell us only what you already know. Anything you leave blank is worked out from the balance.')).toBeVisible();
  await page.getByRole('button', { name: 'Update to $450.00' }).click();
  await expect(page.locator('.toast')).toContainText('Visa updated to $450.00');
  expect(windows).toEqual([]);

  await page.getByTitle('Click to update Visa').click();
  await page.getByPlaceholder('Amount due').fill('300');
  await expect(page.getByText('→ carries to April 2026')).toContainText('$150.00');
  await page.getByRole('button', { name: 'Update to $450.00' }).click();
  await expect(page.locator('.modal-card')).toHaveCount(0);
  expect(windows.map((w) => JSON.parse(w))).toEqual([{ paid_this_month: false, m1_amount: 300, m2_amount: null }]);
  const window = (await server.api('GET', `/accounts/${card.id}/statement_window`)).body as Record<string, unknown>;
  expect(window).toMatchObject({ paid_this_month: false, m1_amount: 300, m2_amount: null });

  // Reopened, the form starts from the stored window.
  await page.getByTitle('Click to update Visa').click();
  await expect(page.getByPlaceholder('Amount due')).toHaveValue('300');
});

test('a failing update keeps the panel open with its message', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 50 });
  await openDashboard(page);
  await page.getByTitle('Click to update Everyday').click();
  expect((await server.api('DELETE', `/accounts/${checking.id}`)).status).toBe(200);
  await page.getByRole('button', { name: 'Update to $50.00' }).click();
  await expect(page.locator('.toast')).toContainText(`Update failed: Account ${checking.id} not found`);
  await expect(page.getByText('Update Everyday')).toBeVisible();
});

test("a card's tile names the month the projection first has it paid off, where the chart's marker stands", async ({ page, server }) => {
  const { cardId, months, paidOff } = await seedMinimumCard(server, 5000);
  const [y, m] = months[paidOff].split('-').map(Number);
  const short = `${new Date(y, m - 1, 1).toLocaleString('en-US', { month: 'short' })} ${y}`;
  await page.addInitScript((id) => localStorage.setItem('dashboard_active_series', JSON.stringify([`account_${id}`])), cardId);

  await openDashboard(page);
  await expect(page.getByTitle('Click to update Visa')).toContainText(`Paid off ${short}`);
  await page.getByRole('button', { name: 'All', exact: true }).click();
  const marker = page.locator('.chart-lines circle');
  await expect(marker).toHaveCount(1);
  const x = Number(await marker.getAttribute('cx'));
  expect(Math.round((x / 604) * (months.length - 1))).toBe(paidOff);
  await screenshotSizes(page, 'dashboard-card-payoff');
});

test('a drag over 3 points zooms, over 2 opens Cash Flow', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await openDashboard(page);
  await expect(page.locator('.chart-range-text')).toHaveText('March 2026 – February 2027');
  await drag(page, 2, 5, 12);
  await expect(page.getByRole('button', { name: '× Reset zoom' })).toBeVisible();
  await expect(page.locator('.chart-range-text')).toHaveText('May 2026 – August 2026');
  await page.getByRole('button', { name: '× Reset zoom' }).click();
  await expect(page.locator('.chart-range-text')).toHaveText('March 2026 – February 2027');

  await drag(page, 2, 4, 12);
  await expect(page.locator('.nav-item.nav-active')).toContainText('Cash Flow');
});

// A person's pointer: it moves over the chart before it presses, and the page must never throw meanwhile.
async function hoverThenDrag(page: Page, from: number, to: number, n: number) {
  const a = await pointPosition(page, from, n);
  const b = await pointPosition(page, to, n);
  const box = (await page.locator('.projection-chart').boundingBox())!;
  await page.mouse.move(box.x + 5, a.y);
  await page.mouse.move(a.x, a.y, { steps: 6 });
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 8 });
  await page.mouse.up();
}

const tooltipMonth = (page: Page) => page.locator('.chart-tooltip-month');

test('a drag after a real pointer zooms both ways, names the month under the pointer, and resets', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await create(server, '/milestones', { label: 'Trip to Lisbon', planned_month: '2026-06', emoji: '✈️' });
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await openDashboard(page);
  await expect(page.locator('.chart-range-text')).toHaveText('March 2026 – February 2027');

  // "May '26" to "Aug '26". The pointer rests where August was, which on the zoomed chart lies nearest June.
  await hoverThenDrag(page, 2, 5, 12);
  await expect(page.locator('.sidebar')).toBeVisible();
  await expect(page.locator('.chart-range-text')).toHaveText('May 2026 – August 2026');
  await expect(tooltipMonth(page)).toHaveText('June 2026');
  const august = await pointPosition(page, 3, 4);
  await page.mouse.move(august.x, august.y, { steps: 3 });
  await expect(tooltipMonth(page)).toHaveText('August 2026');
  const june = await pointPosition(page, 1, 4);
  await page.mouse.move(june.x, june.y, { steps: 3 });
  await expect(tooltipMonth(page)).toHaveText('June 2026');
  await expect(page.locator('.chart-tooltip')).toContainText('✈️ Trip to Lisbon');
  await page.getByRole('button', { name: '× Reset zoom' }).click();
  await expect(page.locator('.chart-range-text')).toHaveText('March 2026 – February 2027');

  // Right to left from the far right: December back to September.
  await hoverThenDrag(page, 9, 6, 12);
  await expect(page.locator('.chart-range-text')).toHaveText('September 2026 – December 2026');
  await expect(tooltipMonth(page)).toHaveText('November 2026');
  await page.getByRole('button', { name: '× Reset zoom' }).click();
  await expect(page.locator('.chart-range-text')).toHaveText('March 2026 – February 2027');
  await expect(page.locator('.sidebar')).toBeVisible();
  expect(errors).toEqual([]);
});

test('milestone labels at either edge of the chart stay whole inside it', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await create(server, '/milestones', { label: 'Moving day for the family', planned_month: '2026-03' });
  await create(server, '/milestones', { label: 'Baby arrives', planned_month: '2027-02' });
  await create(server, '/milestones', { label: 'Emergency fund', planned_month: '2027-02', emoji: '🛟' });
  for (const size of [{ width: 900, height: 600 }, { width: 1280, height: 800 }]) {
    await page.setViewportSize(size);
    await openDashboard(page);
    const labels = page.locator('.chart-milestone-label');
    await expect(labels).toHaveText(['Moving day for the fa…', 'Baby arrives · 🛟 Emer…']);
    const chart = (await page.locator('.projection-chart').boundingBox())!;
    for (const label of await labels.all()) {
      const box = (await label.boundingBox())!;
      expect(box.x, `${await label.textContent()} at ${size.width}`).toBeGreaterThanOrEqual(chart.x);
      expect(box.x + box.width, `${await label.textContent()} at ${size.width}`).toBeLessThanOrEqual(chart.x + chart.width);
    }
  }
});

test('the line drawn when stored series name no account has its pill shown active', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  // Series of another plan's accounts, with the net-worth switch off.
  await page.addInitScript(() => {
    localStorage.setItem('dashboard_active_series', JSON.stringify(['account_77', 'account_78']));
    localStorage.setItem('dashboard_show_net_worth', 'false');
  });
  await openDashboard(page);
  const strokes = await page.locator('.chart-lines > g > path[fill="none"]').evaluateAll((paths) => paths.map((p) => p.getAttribute('stroke')));
  expect(strokes).toEqual(['#F59E0B']);
  await expect(page.locator('.pill[aria-pressed="true"]')).toHaveText(['Net worth']);
});

test('a projection that fails shows its text in place of the chart, in the visit and after a restart', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await create(server, '/bills', { label: 'Rent', default_amount: 900, frequency: 'monthly', start_month: '2026-01-01' });
  await openDashboard(page);
  // A failure of the program that no setting explains, as a damaged file gives it.
  await page.route('**/projection', (route) =>
    route.fulfill({ status: 500, contentType: 'application/json', body: JSON.stringify({ code: 'error', detail: 'load projection: sqlite: disk I/O error' }) }),
  );
  const shown = async () => {
    await expect(page.locator('.chart-card .chart-error-title')).toHaveText('Could not run the projection.');
    await expect(page.locator('.chart-card .chart-error-detail')).toHaveText('Load projection: sqlite: disk I/O error');
    await expect(page.getByRole('button', { name: 'Open Settings' })).toHaveCount(0);
    await expect(page.getByText('Add income and bills to see your projection')).toHaveCount(0);
    await expect(page.locator('.projection-chart')).toHaveCount(0);
  };
  await page.getByRole('button', { name: 'Refresh' }).click();
  await shown();
  await page.reload();
  await shown();
  await screenshotSizes(page, 'dashboard-projection-failed');
});

test('a plan whose end year has come says so and opens Settings, where a later year brings the forecast back', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await create(server, '/bills', { label: 'Rent', default_amount: 900, frequency: 'monthly', start_month: '2026-01-01' });
  const Y = Number(server.today.slice(0, 4));
  // The command takes the current year, whose January lies before this month.
  const answer = await server.api('PATCH', '/settings', { projection_end_year: Y });
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  await page.goto('/');
  const notice = page.locator('.chart-card .chart-error');
  await expect(notice.locator('.chart-error-title')).toHaveText("Your forecast's end year has been reached.");
  await expect(notice.locator('.chart-error-text')).toHaveText(
    `Your plan forecasts through January ${Y}, so there are no months left to show. Choose a later end year in Settings.`,
  );
  await expect(page.getByText('end_month must be after start_month')).toHaveCount(0);
  await expect(page.getByText('Could not run the projection.')).toHaveCount(0);
  await screenshotSizes(page, 'dashboard-end-year-reached');

  await notice.getByRole('button', { name: 'Open Settings' }).click();
  await expect(page.locator('.nav-item.nav-active')).toContainText('Settings');
  const year = page.getByLabel('Calculate until…');
  await expect(year).toHaveValue(String(Y));
  await expect(page.locator('.field', { has: year }).locator('.field-error')).toHaveText(`Enter a year from ${Y + 1} to ${Y + 100}.`);
  await year.fill(String(Y + 30));
  await page.getByRole('button', { name: 'Save settings' }).click();
  await expect(page.locator('.toast')).toContainText('Settings saved');
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).projection_end_year).toBe(Y + 30);

  await page.locator('.nav-item', { hasText: 'Dashboard' }).click();
  await expect(page.locator('.projection-chart')).toBeVisible();
  await expect(page.locator('.chart-card .chart-error')).toHaveCount(0);
});

test('after a failed boot the Dashboard says the plan could not be loaded, and its retry loads it', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1234.5 });
  await page.clock.install({ time: localNoon(server.today) });
  await page.route('**/settings', (route) => route.abort());
  await page.goto('/');
  // The boot's 21 attempts wait 17,750 ms between them.
  for (let i = 0; i < 40 && (await page.locator('.boot-logo').count()) > 0; i++) await page.clock.runFor(1000);
  await expect(page.getByText('Could not load your plan.')).toBeVisible();
  await expect(page.getByText('Welcome to Quillmarsh')).toHaveCount(0);
  await expect(page.locator('.sidebar')).toBeVisible();
  await screenshotSizes(page, 'dashboard-plan-not-loaded');
  await page.unroute('**/settings');
  await page.getByRole('button', { name: 'Try again' }).click();
  await expect(page.getByTitle('Click to update Everyday')).toContainText('$1,234.50');
  await expect(page.getByText('Could not load your plan.')).toHaveCount(0);
});

test('screenshots of the chart with edge milestones, the fallback pill, and a zoom with its tooltip, in both themes', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  await create(server, '/income_streams', { scenario_id: 1, label: 'Salary', amount: 900, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: 1 });
  await create(server, '/milestones', { label: 'Moving day for the family', planned_month: '2026-03' });
  await create(server, '/milestones', { label: 'Trip to Lisbon', planned_month: '2026-06', emoji: '✈️' });
  await create(server, '/milestones', { label: 'Baby arrives', planned_month: '2027-02' });
  await create(server, '/milestones', { label: 'Emergency fund', planned_month: '2027-02', emoji: '🛟' });
  await page.addInitScript(() => {
    if (localStorage.getItem('dashboard_active_series') === null) localStorage.setItem('dashboard_active_series', JSON.stringify(['account_77']));
  });
  for (const theme of ['spring', 'night'] as const) {
    await page.goto('/');
    await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await openDashboard(page);
    await expect(page.locator('.pill[aria-pressed="true"]')).toHaveText(['Net worth']);
    await screenshotSizes(page, 'dashboard-chart-edges', [theme]);
    await hoverThenDrag(page, 2, 5, 12);
    await expect(page.locator('.chart-range-text')).toHaveText('May 2026 – August 2026');
    const june = await pointPosition(page, 1, 4);
    await page.mouse.move(june.x, june.y, { steps: 3 });
    await expect(tooltipMonth(page)).toHaveText('June 2026');
    await screenshotSizes(page, 'dashboard-chart-zoomed', [theme]);
    await page.mouse.move(0, 0);
  }
});

async function columnOrder(page: Page): Promise<string[]> {
  return page.locator('.balance-forecast .section-row .col-head').allInnerTexts();
}

test("the table's columns reorder by keyboard and by pointer and keep their order", async ({ page, server }) => {
  const ids: Record<string, unknown> = {};
  for (const name of ['Alpha', 'Bravo', 'Charlie']) ids[name] = (await create(server, '/accounts', { name, type: 'checking', current_balance: 10 })).id;
  await openDashboard(page);
  expect(await columnOrder(page)).toEqual(['Alpha', 'Bravo', 'Charlie']);

  await page.getByTitle('Choose table columns').click();
  await expect(page.getByText('Table columns')).toBeVisible();
  const handle = (name: string) => page.locator(`.column-item[data-column="${name}"] .column-handle`);
  await handle('Alpha').focus();
  // Each key waits for the sensor to have taken the one before: picked up, moved over Bravo, dropped.
  const region = page.locator('[id^="DndLiveRegion"]');
  await page.keyboard.press('Space');
  await expect(handle('Alpha')).toHaveAttribute('aria-pressed', 'true');
  await page.keyboard.press('ArrowDown');
  await expect(region).toContainText(`moved over droppable area ${String(ids.Bravo)}.`);
  await page.keyboard.press('Space');
  await expect(handle('Alpha')).not.toHaveAttribute('aria-pressed', 'true');
  await expect.poll(() => columnOrder(page)).toEqual(['Bravo', 'Alpha', 'Charlie']);

  // The drop-down opens near the foot of the window; the pointer must reach every item.
  await page.locator('.column-dropdown').evaluate((el) => el.scrollIntoView({ block: 'center' }));
  const from = (await handle('Charlie').boundingBox())!;
  const to = (await handle('Bravo').boundingBox())!;
  const x = from.x + from.width / 2;
  await page.mouse.move(x, from.y + from.height / 2);
  await page.mouse.down();
  for (let y = from.y + from.height / 2; y >= to.y + to.height / 2 - 4; y -= 4) {
    await page.mouse.move(x, y);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(200);
  await page.mouse.up();
  await expect.poll(() => columnOrder(page)).toEqual(['Charlie', 'Bravo', 'Alpha']);

  await page.reload();
  await expect(page.locator('.balance-table')).toBeVisible();
  expect(await columnOrder(page)).toEqual(['Charlie', 'Bravo', 'Alpha']);
});

test('a row click opens Cash Flow', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 10 });
  await openDashboard(page);
  const row = page.getByTitle('View Cash Flow for June 2026');
  await expect(row).toContainText('→ Cash Flow');
  await row.click();
  await expect(page.locator('.nav-item.nav-active')).toContainText('Cash Flow');
});

test('help off in Settings hides the Dashboard\'s help button', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 10 });
  await openDashboard(page);
  await expect(page.getByRole('button', { name: '? How this works' })).toBeVisible();
  await page.locator('.nav-item', { hasText: 'Settings' }).click();
  await page.getByText('Show help toggle').click();
  await page.locator('.nav-item', { hasText: 'Dashboard' }).click();
  await expect(page.locator('.dashboard')).toBeVisible();
  await expect(page.getByRole('button', { name: '? How this works' })).toHaveCount(0);
});

test('a plan with cards, bills and milestones shows whole in both themes: tiles, chart with its tooltip, the quick update', async ({ page, server }) => {
  const errors = pageErrors(page);
  const checking = await create(server, '/accounts', { name: 'Everyday checking', type: 'checking', current_balance: 4200 });
  await create(server, '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 12000 });
  await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 850, cc_payment_type: 'full', cc_payment_account_id: checking.id });
  await create(server, '/accounts', {
    name: 'Store card',
    type: 'credit_card',
    current_balance: 2400,
    interest_rate: 22.9,
    cc_payment_type: 'fixed',
    cc_fixed_amount: 300,
    cc_payment_account_id: checking.id,
  });
  await server.api('POST', '/bills', { label: 'Rent', default_amount: 1800, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
  await server.api('POST', '/income_streams', { scenario_id: 1, label: 'Salary', amount: 5200, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking.id });
  await server.api('POST', '/milestones', { label: 'Trip to Lisbon', planned_month: '2026-07', emoji: '✈️' });
  await server.api('POST', '/milestones', { label: 'New roof', planned_month: '2026-10' });
  mkdirSync(artifactsDir, { recursive: true });
  // The chart draws income beside the checking account (the pill choice is stored, so it stays for Night).
  await page.addInitScript(() => localStorage.setItem('dashboard_active_series', JSON.stringify(['account_1', 'total_income'])));
  for (const theme of ['spring', 'night']) {
    await page.addInitScript((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await openDashboard(page);
    await expect(page.locator('html')).toHaveAttribute('data-theme', theme);
    for (const name of ['Everyday checking', 'Visa', 'Store card']) await expect(page.getByTitle(`Click to update ${name}`)).toBeVisible();
    await expect(page.locator('.chart-card')).toContainText('Trip to Lisbon');
    await expectShownWhole(page, errors, `${theme}: the Dashboard`);
    await page.screenshot({ path: path.join(artifactsDir, `dashboard-${theme}.png`), fullPage: true });
    const box = (await page.locator('.projection-chart').boundingBox())!;
    await page.mouse.move(box.x + box.width * 0.55, box.y + box.height / 2);
    await expect(tooltipMonth(page)).toBeVisible();
    await page.locator('.chart-card').screenshot({ path: path.join(artifactsDir, `dashboard-chart-${theme}.png`) });
    await page.getByTitle('Click to update Visa').click();
    await page.getByPlaceholder('Amount due').fill('600');
    await expect(page.getByPlaceholder('Amount due')).toHaveValue('600');
    await expectShownWhole(page, errors, `${theme}: the quick update of Visa`);
    await page.screenshot({ path: path.join(artifactsDir, `dashboard-update-${theme}.png`) });
    await page.getByRole('button', { name: 'Cancel' }).click();
  }
});

test("a card's update whose pending charges cancel its balance stores 0, which its edit form then saves", async ({ page, server }) => {
  const card = await create(server, '/accounts', { name: 'Travel card', type: 'credit_card', current_balance: 80, cc_payment_type: 'minimum' });
  await openDashboard(page);
  await page.getByTitle('Click to update Travel card').click();
  await page.getByLabel('Posted balance').fill('0.30');
  for (const amount of ['-0.10', '-0.20']) {
    await page.getByRole('button', { name: '+ Add pending charge' }).click();
    await page.getByPlaceholder('0.00').last().fill(amount);
  }
  await expect(page.locator('.pending-total')).toHaveText('$0.30 + -$0.30 pending = $0.00');
  await page.getByRole('button', { name: 'Update to $0.00' }).click();
  await expect(page.locator('.toast')).toContainText('Travel card updated to $0.00');
  expect((await account(server, card.id)).current_balance).toBe(0);

  await openView(page, 'Accounts');
  await rowWith(page, 'Travel card').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Current balance')).toHaveValue('0');
  await page.getByLabel('Account name').fill('Travel Visa');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(page.locator('.toast')).toContainText('Account updated');
  expect(await account(server, card.id)).toMatchObject({ name: 'Travel Visa', current_balance: 0 });
});

test("a pay-in-full card's tile names this month's statement payment, not a monthly one", async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 6000 });
  const card = await create(server, '/accounts', {
    name: 'Visa', type: 'credit_card', current_balance: 1240, cc_payment_type: 'full', cc_payment_account_id: checking.id,
  });
  const window = await server.api('POST', `/accounts/${card.id}/statement_window`, { paid_this_month: false, m1_amount: 800, m2_amount: 300 });
  expect(window.status, JSON.stringify(window.body)).toBe(200);
  // The forecast pays the statement this month, the next one after it, then what the card carries.
  const projection = (await server.api('POST', '/projection', {})).body as { months: Record<string, { bills_applied: Record<string, number> }> };
  const bills = (await server.api('GET', '/bills')).body as { id: number; pay_to_account_id: number | null }[];
  const payment = bills.find((b) => b.pay_to_account_id === card.id)!;
  expect(['2026-03-01', '2026-04-01'].map((m) => projection.months[m].bills_applied[String(payment.id)])).toEqual([800, 300]);

  await openDashboard(page);
  const status = page.getByTitle('Click to update Visa').locator('.tile-status');
  await expect(status).toHaveText('Statement · $800.00 due this month');
  await expect(status).toHaveAttribute('title', "A schedule entry for 2026-03 only is setting this month's payment, not the card's usual rule.");
  await screenshotSizes(page, 'dashboard-statement-tile');
});

test('two accounts of one name are told apart in the pills, the table headers and the pickers', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 1500 });
  await create(server, '/accounts', { name: 'Checking ', type: 'checking', current_balance: 300 });
  await create(server, '/accounts', { name: 'Checking', type: 'savings', current_balance: 8000 });
  await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 200 });
  await openDashboard(page);
  const names = ['Checking (checking, $1,500.00)', 'Checking (checking, $300.00)', 'Checking (savings)'];
  await expect(page.locator('.pill')).toHaveText(['Total income', 'Total expenses', ...names, 'Visa']);
  await expect(page.locator('.balance-forecast .col-head')).toHaveText([...names, /^Visa/]);
  await page.getByRole('button', { name: 'Choose which accounts to show' }).click();
  // In the list's order, by name: the blank the API stored after the second name sorts it last.
  await expect(page.locator('.tiles-dropdown .dropdown-check')).toHaveText([names[0], names[2], names[1], 'Visa']);
  await screenshotSizes(page, 'dashboard-namesakes');
});

test("with only cards, a pay-in-full card's tile says its payment is not made, as the projection never makes it", async ({ page, server }) => {
  // The card is the lowest-id account, so the payment bill that names no paying account would be paid from it.
  const visa = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 1200, interest_rate: 0.2299, cc_payment_type: 'full' });
  await create(server, '/accounts', { name: 'Student line', type: 'line_of_credit', current_balance: 6000, interest_rate: 0.085, loc_payment_type: 'interest_only' });
  const projection = (await server.api('POST', '/projection', {})).body as { months: Record<string, { bills_applied: Record<string, number> }> };
  const bills = (await server.api('GET', '/bills')).body as { id: number; pay_to_account_id: number | null }[];
  const payment = bills.find((b) => b.pay_to_account_id === visa.id)!;
  expect(Object.values(projection.months).some((m) => String(payment.id) in m.bills_applied)).toBe(false);
  await openDashboard(page);
  await expect(page.getByTitle('Click to update Visa').locator('.tile-status')).toHaveText('Not paid: no other account pays it');
  await screenshotSizes(page, 'dashboard-tile-not-paid');
});
