// What a form shows is what is stored: a paycheck's adjustment named per payment, an emptied field cleared, an
// edit that keeps another page's save, milestones and one-time items put into a scenario or moved between it
// and the live forecast on edit, and the scenario forms' required fields.
import type { Page, Request } from '@playwright/test';
import { create, expect, test, type DevServer } from './fixture';
import { openView, read, rowWith, toast } from './viewHelpers';

interface Projection {
  months: Record<string, { total_income: number; one_time_expenses: { label: string }[] }>;
}

async function project(server: DevServer, body: object = {}): Promise<Projection> {
  const answer = await server.api('POST', '/projection', body);
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body as Projection;
}

const scenarioId = async (server: DevServer) => ((await server.api('GET', '/scenarios')).body as { id: number }[])[0].id;

async function pickMonth(page: Page, picker: string, month: string) {
  await page.getByRole('button', { name: picker }).click();
  await page.getByRole('button', { name: month, exact: true }).click();
}

// The body of the next update the page sends to `path`.
async function sentBody(page: Page, method: string, path: string, save: () => Promise<void>): Promise<unknown> {
  const request: Promise<Request> = page.waitForRequest((r) => r.method() === method && new URL(r.url()).pathname === path);
  await save();
  return (await request).postDataJSON();
}

test("a twice-a-month paycheck's adjustment speaks of the amount per payment, as the projection pays it", async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 1000 });
  const stream = await create(server, '/income_streams', {
    scenario_id: await scenarioId(server),
    label: 'Pay',
    amount: 2100,
    frequency: 'biweekly',
    start_month: '2026-01-01',
  });
  await openView(page, 'Income');
  await rowWith(page, 'Pay').getByRole('button', { name: 'Adjustments' }).click();
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  await pickMonth(page, 'Effective month', 'Jun');
  const field = page.getByLabel('New amount per payment');
  await field.fill('4,500');
  await expect(page.locator('.adjustment-preview')).toHaveText('→ $4,500.00 per payment');
  // A cut below nothing is refused in the field; a cut to nothing is allowed.
  await field.fill('-150%');
  await expect(page.getByText("A cut can't take the income below $0.00")).toBeVisible();
  await expect(page.getByRole('button', { name: 'Save adjustment' })).toBeDisabled();
  await field.fill('-100%');
  await expect(page.locator('.adjustment-preview')).toHaveText('-100% of $2,100.00 → $0.00 per payment');
  await field.fill('4,500');
  await page.getByRole('button', { name: 'Save adjustment' }).click();
  await expect(toast(page)).toContainText('Adjustment saved');

  await rowWith(page, 'Pay').getByRole('button', { name: 'Adjustments' }).click();
  await expect(page.locator('.panel-row')).toContainText(['AdjustmentJune 2026 → $4,500.00 per payment']);
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  await pickMonth(page, 'Effective month', 'Jul');
  await page.getByLabel('New amount per payment').fill('2%');
  await expect(page.locator('.adjustment-preview')).toHaveText('2% of $4,500.00 → $4,590.00 per payment');

  const projection = await project(server);
  expect(projection.months['2026-06-01'].total_income).toBe(9000);
  expect((await read(server, `/income_streams/${stream.id}/adjustments`)).map((a) => a.new_amount)).toEqual([4500]);
});

test('a monthly stream keeps its monthly texts, and a cut below nothing is refused there too', async ({ page, server }) => {
  await create(server, '/income_streams', { scenario_id: await scenarioId(server), label: 'Pension', amount: 4000, start_month: '2026-01-01' });
  await openView(page, 'Income');
  await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  const field = page.getByLabel('New monthly amount');
  await field.fill('-150%');
  await expect(page.getByText("A cut can't take the income below $0.00")).toBeVisible();
  await expect(page.getByRole('button', { name: 'Save adjustment' })).toBeDisabled();
  await field.fill('-100%');
  await expect(page.locator('.adjustment-preview')).toHaveText('-100% of $4,000.00 → $0.00/mo');
});

test("a bill's emptied fields and its pay-from account set back to the default are cleared", async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 5000 });
  const bill = await create(server, '/bills', {
    label: 'Rent',
    category: 'Housing',
    notes: 'Paid on the 1st',
    default_amount: 2400,
    start_month: '2026-01-01',
    escalation_rate: 0.03,
    pay_from_account_id: checking.id,
  });
  await openView(page, 'Bills');
  await rowWith(page, 'Rent').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Category').fill('');
  await page.getByLabel('Pay from account').selectOption('');
  await page.getByLabel('Annual escalation rate (%)').fill('');
  await page.getByLabel('Notes').fill('');
  const body = await sentBody(page, 'PATCH', `/bills/${bill.id}`, () => page.getByRole('button', { name: 'Save bill' }).click());
  // Only what changed is sent; an emptied field as null.
  expect(body).toEqual({ category: null, pay_from_account_id: null, escalation_rate: null, notes: null });
  await expect(toast(page)).toContainText('Bill updated');

  // The stored bill and the reopened form (these need the command layer to read null as "clear").
  const stored = (await read(server, '/bills')).find((b) => b.id === bill.id)!;
  expect(stored).toMatchObject({ category: null, notes: null, escalation_rate: null, pay_from_account_id: null });
  await rowWith(page, 'Rent').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Category')).toHaveValue('');
  await expect(page.getByLabel('Pay from account')).toHaveValue('');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await expect(page.getByLabel('Annual escalation rate (%)')).toHaveValue('');
  await expect(page.getByLabel('Notes')).toHaveValue('');
});

test("an edit form open on one page keeps what another page saved since", async ({ page, server, context }) => {
  const bill = await create(server, '/bills', { label: 'Mortgage', default_amount: 1850, start_month: '2026-01-01' });
  await openView(page, 'Bills');
  await rowWith(page, 'Mortgage').getByRole('button', { name: 'Edit' }).click();

  const other = await context.newPage();
  await other.clock.setFixedTime(new Date(2026, 2, 15, 12));
  await openView(other, 'Bills');
  await rowWith(other, 'Mortgage').getByRole('button', { name: 'Edit' }).click();
  await other.getByLabel('Label').fill('Home loan');
  await other.getByLabel('Amount').fill('1,875');
  await other.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(other)).toContainText('Bill updated');

  await page.getByRole('button', { name: /Advanced options/ }).click();
  await page.getByLabel('Notes').fill('Fixed rate until 2031');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill updated');
  const stored = (await read(server, '/bills')).find((b) => b.id === bill.id)!;
  expect(stored).toMatchObject({ label: 'Home loan', default_amount: 1875, notes: 'Fixed rate until 2031' });
});

test('a milestone and a planned expense put into a scenario show and count there only', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 5000 });
  await create(server, '/sandboxes', { label: 'Stay renting', color: null });
  const sandbox = await create(server, '/sandboxes', { label: 'Sell the house', color: null });
  const listed = ((await server.api('GET', '/sandboxes')).body as { label: string }[]).map((s) => s.label);
  await openView(page, 'Events');

  await page.getByRole('button', { name: '+ Add milestone' }).click();
  await expect(page.getByLabel('Show on').locator('option')).toHaveText(['Global (Dashboard)', ...listed.map((l) => `${l} (Rudider)`)]);
  await page.getByLabel('Label').fill('Move to the coast');
  await page.getByLabel('Date').fill('2027-06-05');
  await page.getByLabel('Show on').selectOption({ label: 'Sell the house (Rudider)' });
  await page.getByRole('button', { name: 'Save milestone' }).click();
  await expect(toast(page)).toContainText('Milestone added');
  await expect(rowWith(page, 'Move to the coast')).toContainText('Sell the house');
  expect(await read(server, '/milestones')).toMatchObject([{ label: 'Move to the coast', sandbox_session_id: sandbox.id }]);
  // A rename keeps the scenario.
  await rowWith(page, 'Move to the coast').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Show on')).toHaveValue(String(sandbox.id));
  await page.getByLabel('Label').fill('Move to the sea');
  await page.getByRole('button', { name: 'Save milestone' }).click();
  await expect(toast(page)).toContainText('Milestone updated');
  expect(await read(server, '/milestones')).toMatchObject([{ label: 'Move to the sea', sandbox_session_id: sandbox.id }]);

  await page.getByRole('button', { name: '+ Add expense' }).click();
  await page.getByLabel('Label').fill('Moving van');
  await page.getByLabel('Amount').fill('3,000');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await expect(page.getByLabel('Workspace').locator('option')).toHaveText(['Live forecast', ...listed]);
  await page.getByLabel('Workspace').selectOption({ label: 'Sell the house' });
  await page.getByRole('button', { name: 'Save expense' }).click();
  await expect(toast(page)).toContainText('Expense added');
  await expect(rowWith(page, 'Moving van')).toContainText('Sandbox');
  const expenses = await read(server, `/one_time_expenses?sandbox_id=${sandbox.id}`);
  expect(expenses).toMatchObject([{ label: 'Moving van', amount: 3000, sandbox_session_id: sandbox.id }]);
  const labels = (p: Projection) => p.months['2026-03-01'].one_time_expenses.map((e) => e.label);
  expect(labels(await project(server, { sandbox_id: sandbox.id }))).toEqual(['Moving van']);
  expect(labels(await project(server))).toEqual([]);

  await openView(page, 'Dashboard');
  await expect(page.locator('.projection-chart')).toBeVisible();
  await expect(page.locator('.chart-milestone')).toHaveCount(0);
  await page.locator('.nav-item[data-view="rudider"]').click();
  await page.locator('.rudider-scenario', { hasText: 'Sell the house' }).click();
  await expect(page.getByRole('heading', { name: 'Sell the house' })).toBeVisible();
  await expect(page.locator('.compare-milestone')).toHaveCount(1);
  await page.locator('.rudider-scenario', { hasText: 'Stay renting' }).click();
  await expect(page.getByRole('heading', { name: 'Stay renting' })).toBeVisible();
  await expect(page.locator('.compare-milestone')).toHaveCount(0);
});

test('a live expense edited into a scenario leaves the live forecast, and edited back returns to it', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 5000 });
  await create(server, '/sandboxes', { label: 'Stay renting', color: null });
  const sandbox = await create(server, '/sandboxes', { label: 'Sell the house', color: null });
  const van = await create(server, '/one_time_expenses', { label: 'Moving van', amount: 3000, planned_month: '2026-03-01' });
  const labels = (p: Projection) => p.months['2026-03-01'].one_time_expenses.map((e) => e.label);
  const stored = async () => (await read(server, `/one_time_expenses?sandbox_id=${sandbox.id}`)).find((e) => e.id === van.id);
  expect(labels(await project(server))).toEqual(['Moving van']);
  await openView(page, 'Events');

  await rowWith(page, 'Moving van').getByRole('button', { name: 'Edit' }).click();
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await expect(page.getByLabel('Workspace')).toHaveValue('');
  await page.getByLabel('Workspace').selectOption({ label: 'Sell the house' });
  const save = () => page.getByRole('button', { name: 'Save expense' }).click();
  expect(await sentBody(page, 'PATCH', `/one_time_expenses/${van.id}`, save)).toEqual({ sandbox_session_id: sandbox.id });
  await expect(toast(page)).toContainText('Expense updated');
  await expect(rowWith(page, 'Moving van')).toContainText('Sandbox');
  expect(await stored()).toMatchObject({ label: 'Moving van', amount: 3000, sandbox_session_id: sandbox.id });
  expect(labels(await project(server, { sandbox_id: sandbox.id }))).toEqual(['Moving van']);
  expect(labels(await project(server))).toEqual([]);

  await rowWith(page, 'Moving van').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Workspace')).toHaveValue(String(sandbox.id));
  await page.getByLabel('Workspace').selectOption({ label: 'Live forecast' });
  expect(await sentBody(page, 'PATCH', `/one_time_expenses/${van.id}`, save)).toEqual({ sandbox_session_id: null });
  await expect(toast(page)).toContainText('Expense updated');
  await expect(rowWith(page, 'Moving van')).not.toContainText('Sandbox');
  expect(await stored()).toMatchObject({ sandbox_session_id: null });
  expect(labels(await project(server))).toEqual(['Moving van']);
});

test("a scenario's expense is saved only with its start month, and one gone elsewhere is said so", async ({ page, server }) => {
  const sandbox = await create(server, '/sandboxes', { label: 'Retire early', color: null });
  await openView(page, 'Rudider');
  await expect(page.getByRole('heading', { name: 'Retire early' })).toBeVisible();
  await page.getByRole('button', { name: 'Add expense', exact: true }).click();
  const panel = page.getByRole('dialog');
  await panel.getByLabel('Label').fill('Medicare premium');
  await panel.getByLabel('Amount').fill('180');
  await expect(panel.getByRole('button', { name: 'Add expense' })).toBeDisabled();
  await pickMonth(page, 'Start month', 'Jun');
  await expect(panel.getByRole('button', { name: 'Add expense' })).toBeEnabled();

  expect((await server.api('DELETE', `/sandboxes/${sandbox.id}`)).status).toBe(200);
  await panel.getByRole('button', { name: 'Add expense' }).click();
  await expect(page.getByText('This scenario no longer exists').first()).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Retire early' })).toHaveCount(0);
});

// A name pasted from a bank's page brings blanks around it: each form that names a record stores it without
// them, so it neither sorts first nor reads as a second name.
const pastedNames: { view: string; add: string; save: string; amount?: string; date?: string; list: string | ((server: DevServer) => Promise<string>); done: string }[] = [
  { view: 'Accounts', add: '+ Add account', save: 'Save account', list: '/accounts', done: 'Account created' },
  { view: 'Bills', add: '+ Add bill', save: 'Save bill', amount: 'Amount', list: '/bills', done: 'Bill added' },
  { view: 'Income', add: '+ Add stream', save: 'Save stream', amount: 'Base amount', list: async (server) => `/scenarios/${await scenarioId(server)}/income_streams`, done: 'Income stream added' },
  { view: 'Events', add: '+ Add income event', save: 'Save income', amount: 'Amount', list: '/one_time_income', done: 'Income event added' },
  { view: 'Events', add: '+ Add expense', save: 'Save expense', amount: 'Amount', list: '/one_time_expenses', done: 'Expense added' },
  { view: 'Events', add: '+ Add milestone', save: 'Save milestone', date: '2030-06-05', list: '/milestones', done: 'Milestone added' },
];

test('a name pasted with blanks around it is stored without them, in every form that names a record', async ({ page, server }) => {
  await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 1000 });
  for (const form of pastedNames) {
    await openView(page, form.view);
    await page.getByRole('button', { name: form.add }).click();
    await page.getByLabel(form.view === 'Accounts' ? 'Account name' : 'Label').fill('  \u00a0Rainy day\t  ');
    if (form.amount) await page.getByLabel(form.amount).fill('25');
    if (form.date) await page.getByLabel('Date').fill(form.date);
    await page.getByRole('button', { name: form.save }).click();
    await expect(toast(page)).toContainText(form.done);
    const list = typeof form.list === 'string' ? form.list : await form.list(server);
    expect((await read(server, list)).map((r) => r.name ?? r.label), form.add).toContain('Rainy day');
  }
});
