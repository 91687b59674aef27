// The what-if sandboxes against the dev server: create, duplicate and delete a sandbox, stop the live income
// stream in one and see its line beside the live plan's, which stays as it was; the comparison drawn line by line
// as the projections answer.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { apiUrl, artifactsDir, create, expect, pageUrl, test, type DevServer } from './fixture';
import { screenshotSizes } from './viewHelpers';

test.use({ today: '2026-12-10' });

async function seedPlan(server: DevServer) {
  const checking = await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 8000 });
  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  await create(server, '/income_streams', {
    scenario_id: scenarios[0].id,
    label: 'Salary',
    amount: 4800,
    frequency: 'monthly',
    start_month: '2026-01-01',
    deposit_account_id: checking.id,
  });
  await create(server, '/bills', {
    label: 'Rent',
    default_amount: 1900,
    frequency: 'monthly',
    start_month: '2026-01-01',
    pay_from_account_id: checking.id,
  });
  await create(server, '/milestones', { label: 'Kid starts college', planned_month: '2029-09', emoji: '🎓' });
}

// The live projection's answer exactly as the server writes it.
async function liveProjectionText(): Promise<string> {
  const response = await fetch(`${apiUrl}/projection`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: '{}',
  });
  expect(response.status).toBe(200);
  return response.text();
}

async function openRudider(page: Page) {
  await page.goto(pageUrl);
  await page.locator('.nav-item[data-view="rudider"]').click();
  await expect(page.getByRole('heading', { name: 'Compare Plans' })).toBeVisible();
}

async function shoot(page: Page, name: string) {
  mkdirSync(artifactsDir, { recursive: true });
  await page.screenshot({ path: path.join(artifactsDir, name), fullPage: true });
}

async function createSandbox(page: Page, label: string) {
  await page.getByRole('button', { name: '+ New' }).click();
  await page.getByPlaceholder('e.g. Retire 2030').fill(label);
  await page.getByRole('button', { name: 'Create', exact: true }).click();
  await expect(page.getByRole('heading', { name: label })).toBeVisible();
}

test('create, duplicate and delete a sandbox; stop income in one', async ({ page, server }) => {
  await seedPlan(server);
  const before = await liveProjectionText();
  await openRudider(page);
  await expect(page.getByText('No scenarios yet.')).toBeVisible();
  await expect(page.getByText('Select a scenario — projection runs automatically')).toBeVisible();

  await createSandbox(page, 'Retire 2030');
  await page.getByRole('button', { name: 'Duplicate', exact: true }).click();
  await expect(page.getByRole('textbox', { name: 'New name:' })).toHaveValue('Retire 2030 (copy)');
  await page.getByRole('button', { name: 'Create copy' }).click();
  await expect(page.locator('.toast')).toContainText('"Retire 2030 (copy)" created');
  await expect(page.getByRole('heading', { name: 'Retire 2030 (copy)' })).toBeVisible();
  const listed = (await server.api('GET', '/sandboxes')).body as { label: string; color: string }[];
  // Each takes the first palette colour that no listed sandbox has.
  expect(Object.fromEntries(listed.map((s) => [s.label, s.color]))).toEqual({
    'Retire 2030': '#D97706',
    'Retire 2030 (copy)': '#C2410C',
  });

  await page.getByRole('button', { name: 'Delete', exact: true }).click();
  await expect(page.getByText('Delete "Retire 2030 (copy)"? This removes all scenario data.')).toBeVisible();
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(page.locator('.rudider-scenario')).toHaveCount(1);
  await expect(page.getByRole('heading', { name: 'Retire 2030' })).toBeVisible();

  // Stop the salary from July 2030 in the remaining sandbox.
  await page.locator('.rudider-section').filter({ hasText: 'Stop existing income' }).getByRole('button', { name: 'Add income stop' }).click();
  await page.getByRole('dialog').getByRole('combobox').selectOption({ label: 'Salary' });
  await page.getByRole('dialog').getByRole('button', { name: /Stop from month/ }).click();
  for (let i = 0; i < 4; i++) await page.getByRole('button', { name: 'Next year', exact: true }).click();
  await page.getByRole('button', { name: 'Jul', exact: true }).click();
  await page.getByRole('button', { name: 'Add cutoff' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.locator('.rudider-item')).toContainText('Salary');
  await expect(page.locator('.rudider-item')).toContainText('ends July 2030');

  const sandbox = (await server.api('GET', '/sandboxes')).body as { id: number }[];
  const cutoffs = (await server.api('GET', `/sandboxes/${sandbox[0].id}/cutoffs`)).body as { effective_month: string }[];
  expect(cutoffs.map((c) => c.effective_month)).toEqual(['2030-07-01']);

  await page.getByRole('button', { name: '10Y' }).click();
  await expect(page.locator('.series-pill')).toHaveText(['Live', 'Retire 2030']);
  // Stored as #D97706, drawn in the darker shade of its hue that reads on the spring page.
  await expect(page.locator('path[data-series="Retire 2030"]')).toHaveAttribute('stroke', '#A35B0F');
  expect(await liveProjectionText()).toBe(before);
  await shoot(page, 'rudider-spring.png');
});

test('night theme with two sandboxes and a milestone', async ({ page, server }) => {
  await seedPlan(server);
  const a = await create(server, '/sandboxes', { label: 'Part-time at 60', color: '#B91C1C' });
  await create(server, '/sandboxes', { label: 'Sell the house', color: null });
  const streams = (await server.api('GET', '/income_streams')).body as { id: number }[];
  await create(server, `/sandboxes/${a.id}/cutoffs`, { income_stream_id: streams[0].id, cutoff_month: '2028-01-01' });
  await create(server, `/sandboxes/${a.id}/income_streams`, {
    label: 'Part-time work',
    amount: 1800,
    frequency: 'monthly',
    start_month: '2028-01-01',
    escalation_rate: 0.02,
  });
  await create(server, '/milestones', { label: 'Start part-time', planned_month: '2028-01', emoji: '🌿', sandbox_session_id: a.id });
  await create(server, '/milestones', { label: 'Downsize and move to the coast', planned_month: '2028-01', sandbox_session_id: a.id });
  await page.addInitScript(() => localStorage.setItem('quillmarsh_theme', 'night'));
  await openRudider(page);
  await page.getByRole('button', { name: '10Y' }).click();
  await page.locator('.rudider-scenario').filter({ hasText: 'Part-time at 60' }).click();
  await expect(page.locator('.rudider-item')).toHaveCount(2);
  await expect(page.locator('.compare-milestone')).toHaveCount(1);
  const svg = page.locator('.compare-chart-svg');
  const box = (await svg.boundingBox())!;
  await page.mouse.move(box.x + box.width * 0.45, box.y + box.height * 0.5);
  await expect(page.locator('.compare-tooltip')).toBeVisible();
  await shoot(page, 'rudider-night.png');
});

test('an edit of a sandbox stream that changes only its amount keeps its stored COLA', async ({ page, server }) => {
  await seedPlan(server);
  const sandbox = await create(server, '/sandboxes', { label: 'Retire early', color: null });
  const rates = [
    { rate: 0.06125, shown: '6.125' },
    { rate: 0.2699, shown: '26.99' },
    { rate: 0.005, shown: '0.5' },
    { rate: 0.01875, shown: '1.875' },
    { rate: 0.0001, shown: '0.01' },
  ];
  for (const [i, r] of rates.entries()) {
    await create(server, `/sandboxes/${sandbox.id}/income_streams`, { label: `Pension ${i}`, amount: 1000, start_month: '2030-01-01', escalation_rate: r.rate });
  }
  await openRudider(page);
  await expect(page.locator('.rudider-item')).toHaveCount(rates.length);
  for (const [i, r] of rates.entries()) {
    await page.getByRole('button', { name: `Edit Pension ${i}` }).click();
    await expect(page.getByLabel('Annual COLA %')).toHaveValue(r.shown);
    await page.getByRole('dialog').getByLabel('Amount').fill('1100');
    await page.getByRole('button', { name: 'Save changes' }).click();
    await expect(page.getByRole('dialog')).toHaveCount(0);
    const streams = (await server.api('GET', `/sandboxes/${sandbox.id}/income_streams`)).body as { label: string; amount: number; escalation_rate: number }[];
    const stream = streams.find((s) => s.label === `Pension ${i}`)!;
    expect([stream.amount, stream.escalation_rate], `Pension ${i}`).toEqual([1100, r.rate]);
  }
});

test("a sandbox's own income and expense need a label and an end no earlier than their start", async ({ page, server }) => {
  await seedPlan(server);
  const sandbox = await create(server, '/sandboxes', { label: 'Retire early', color: null });
  await openRudider(page);
  for (const [section, open, add] of [['Add new income', 'Add income stream', 'Add stream'], ['Add new expenses', 'Add expense', 'Add expense']] as const) {
    await page.locator('.rudider-section').filter({ hasText: section }).getByRole('button', { name: open, exact: true }).click();
    const dialog = page.getByRole('dialog');
    const save = dialog.getByRole('button', { name: add });
    await expect(save).toBeDisabled();
    await dialog.getByLabel('Label').fill('   ');
    await dialog.getByLabel('Amount').fill('1200');
    await dialog.getByRole('button', { name: /Start month/ }).click();
    await page.getByRole('button', { name: 'Next year', exact: true }).click();
    await page.getByRole('button', { name: 'Jun', exact: true }).click();
    await expect(save).toBeDisabled();
    await dialog.getByLabel('Label').fill('Pension');
    await expect(save).toBeEnabled();
    await dialog.getByRole('button', { name: /Advanced options/ }).click();
    await dialog.getByRole('button', { name: /End month/ }).click();
    await page.getByRole('button', { name: 'Jan', exact: true }).click();
    await expect(dialog.getByText("End month can't be before the start month.")).toBeVisible();
    await expect(save).toBeDisabled();
    if (add === 'Add stream') {
      await dialog.getByText("End month can't be before the start month.").scrollIntoViewIfNeeded();
      await screenshotSizes(page, 'rudider-stream-end-before-start');
    }
    await dialog.getByRole('button', { name: /End month/ }).click();
    await page.getByRole('button', { name: 'Next year', exact: true }).click();
    await page.getByRole('button', { name: 'Dec', exact: true }).click();
    await save.click();
    await expect(dialog).toHaveCount(0);
  }
  const streams = (await server.api('GET', `/sandboxes/${sandbox.id}/income_streams`)).body as Record<string, unknown>[];
  const bills = (await server.api('GET', `/sandboxes/${sandbox.id}/bills`)).body as Record<string, unknown>[];
  expect(streams).toMatchObject([{ label: 'Pension', start_month: '2027-06-01', end_month: '2027-12-01' }]);
  expect(bills).toMatchObject([{ label: 'Pension', start_month: '2027-06-01', end_month: '2027-12-01' }]);
});

test("each sandbox's line comes with its projection; a failed one leaves the others", async ({ page, server }) => {
  await seedPlan(server);
  const slow = await create(server, '/sandboxes', { label: 'Slow to answer', color: '#D97706' });
  await create(server, '/sandboxes', { label: 'Quick to answer', color: '#C2410C' });
  const failing = await create(server, '/sandboxes', { label: 'Fails to answer', color: '#CA8A04' });
  let release = () => {};
  const released = new Promise<void>((resolve) => (release = resolve));
  await page.route(`${apiUrl}/projection`, async (route) => {
    const asked = (route.request().postDataJSON() ?? {}) as { sandbox_id?: number };
    if (asked.sandbox_id === failing.id) return route.fulfill({ status: 400, json: { detail: 'project: database is locked' } });
    if (asked.sandbox_id === slow.id) await released;
    return route.continue();
  });
  // The answers are read into their lines off the page's thread, by one worker of the page's own origin.
  const workers: string[] = [];
  page.on('worker', (worker) => workers.push(worker.url()));
  await openRudider(page);
  await page.getByRole('button', { name: '10Y' }).click();
  await expect(page.locator('.rudider-scenario')).toHaveCount(3);
  await expect(page.locator('.series-pill')).toHaveText(['Live', 'Quick to answer']);
  await expect(page.locator('path[data-series="Quick to answer"]')).toBeVisible();
  await expect(page.locator('.toast')).toContainText('Projection failed: Database is locked');
  await shoot(page, 'rudider-loading.png');
  release();
  await expect(page.locator('.series-pill')).toHaveText(['Live', 'Slow to answer', 'Quick to answer']);
  await expect(page.locator('path[data-series="Slow to answer"]')).toHaveAttribute('stroke', '#A35B0F');
  await expect(page.locator('.rudider-chart-header .spinner')).toHaveCount(0);
  expect(workers).toEqual([expect.stringMatching(/^http:\/\/127\.0\.0\.1:8001\/assets\/netWorthWorker-[\w-]+\.js$/)]);
});

// Two pages on one plan: a scenario deleted in one is dropped from the other's comparison once that page lists
// its scenarios again (here after a save there finds the scenario gone), the last one as any other.
for (const others of [[], ['Move house']]) {
  test(`a scenario deleted in another page leaves this page's comparison${others.length ? ' while others remain' : ' when it was the last'}`, async ({ page, server }) => {
    await seedPlan(server);
    for (const label of others) await create(server, '/sandboxes', { label, color: '#C2410C' });
    await create(server, '/sandboxes', { label: 'Hire helper', color: '#D97706' });
    const other = await page.context().newPage();
    for (const p of [page, other]) {
      await openRudider(p);
      await p.locator('.rudider-scenario').filter({ hasText: 'Hire helper' }).click();
      await expect(p.locator('.series-pill')).toHaveText(['Live', ...others, 'Hire helper']);
    }

    await page.getByRole('button', { name: 'Delete', exact: true }).click();
    await page.getByRole('button', { name: 'Confirm' }).click();
    await expect(page.locator('.rudider-scenario')).toHaveCount(others.length);

    // The other page still shows it, until its save finds it gone.
    await expect(other.locator('path[data-series="Hire helper"]')).toHaveCount(1);
    await other.getByRole('button', { name: 'Add expense', exact: true }).click();
    await other.getByRole('dialog').getByLabel('Label').fill('Helper');
    await other.getByRole('dialog').getByLabel('Amount').fill('1200');
    await other.getByRole('dialog').getByRole('button', { name: /Start month/ }).click();
    await other.getByRole('button', { name: 'Jun', exact: true }).click();
    await other.getByRole('dialog').getByRole('button', { name: 'Add expense' }).click();
    await expect(other.locator('.toast')).toContainText('This scenario no longer exists');
    await expect(other.locator('.rudider-scenario')).toHaveCount(others.length);
    await expect(other.locator('path[data-series="Hire helper"]')).toHaveCount(0);
    if (others.length === 0) {
      await expect(other.getByText('No scenarios yet.')).toBeVisible();
      await expect(other.getByText('Select a scenario — projection runs automatically')).toBeVisible();
      await expect(other.locator('.series-pill')).toHaveCount(0);
      await screenshotSizes(other, 'rudider-last-scenario-deleted-elsewhere');
    } else {
      await expect(other.locator('.series-pill')).toHaveText(['Live', ...others]);
    }
    await other.close();
  });
}
