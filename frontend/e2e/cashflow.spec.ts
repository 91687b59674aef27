// The month checklist in the browser: a fresh plan per test, made through the API, read back after each flow.
import type { Page } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, create, expect, test, type DevServer } from './fixture';
import { expectShownWhole, pageErrors, screenshotSizes } from './viewHelpers';
import { seedCouple } from './coupleHousehold';
import { seedRetiree, type Forecast } from './retireeHousehold';
import { groceriesEnvelope } from './household';

type Rec = Record<string, unknown>;

test.use({ baseURL: 'http://127.0.0.1:8001/' });

async function get<T = Rec[]>(server: DevServer, apiPath: string): Promise<T> {
  const answer = await server.api('GET', apiPath);
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body as T;
}

async function openCashFlow(page: Page, month = '2026-03-01') {
  await page.goto('/');
  await page.locator('.nav-item[data-view="cashflow"]').click();
  await expect(page.locator(`.cashflow[data-loaded="${month}"]`)).toBeVisible();
}

const rowOf = (page: Page, label: string) => page.locator('.cf-row', { has: page.locator('.cf-row-label', { hasText: label }) });
const monthSelect = (page: Page) => page.getByLabel('Month', { exact: true });
const yearSelect = (page: Page) => page.getByLabel('Year', { exact: true });

async function basicPlan(server: DevServer) {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const rent = await create(server, '/bills', { label: 'Rent', default_amount: 1200, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
  const stream = await create(server, '/income_streams', {
    scenario_id: 1,
    label: 'Salary',
    amount: 1000,
    frequency: 'biweekly',
    start_month: '2026-01-01',
    deposit_account_id: checking.id,
  });
  return { checking, rent, stream };
}

test('steps across a year boundary and back, then Today', async ({ page, server }) => {
  await basicPlan(server);
  await openCashFlow(page);
  for (let i = 0; i < 10; i++) await page.getByLabel('Next month').click();
  await expect(page.locator('.cashflow[data-loaded="2027-01-01"]')).toBeVisible();
  await expect(monthSelect(page)).toHaveValue('0');
  await expect(yearSelect(page)).toHaveValue('2027');
  await page.getByLabel('Previous month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-12-01"]')).toBeVisible();
  await expect(page.locator('.cf-status')).toHaveText('🌸 Forecast for December 2026 — click any event to edit');
  await page.getByRole('button', { name: 'Today' }).click();
  await expect(page.locator('.cashflow[data-loaded="2026-03-01"]')).toBeVisible();
  await page.getByLabel('Previous month').click();
  await expect(page.locator('.cf-status')).toHaveText('◷ Historical record for February 2026');
  await expect(page.locator('.cf-dot').first()).toBeVisible();
});

test('marks a bill and a paycheck complete and back in the current month', async ({ page, server }) => {
  const { rent, stream } = await basicPlan(server);
  await openCashFlow(page);
  await expect(page.locator('.cf-status')).toContainText('0 of 3 settled');
  const doc = async () => get<Rec>(server, '/this_month?month=2026-03-01');
  await rowOf(page, 'Rent').getByRole('checkbox').click();
  await expect(rowOf(page, 'Rent').getByRole('checkbox')).toBeChecked();
  await rowOf(page, 'Salary — Paycheck 2').getByRole('checkbox').click();
  await expect(rowOf(page, 'Salary — Paycheck 2').getByRole('checkbox')).toBeChecked();
  await expect(page.locator('.cf-status')).toContainText('2 of 3 settled');
  let d = await doc();
  expect((d.bills as Rec[]).find((b) => b.id === rent.id)!.completed).toBe(true);
  expect((d.income_streams as Rec[]).map((e) => [e.id, e.completed])).toEqual([
    [stream.id * 10 + 1, false],
    [stream.id * 10 + 2, true],
  ]);
  await rowOf(page, 'Rent').getByRole('checkbox').click();
  await expect(rowOf(page, 'Rent').getByRole('checkbox')).not.toBeChecked();
  await rowOf(page, 'Salary — Paycheck 2').getByRole('checkbox').click();
  await expect(rowOf(page, 'Salary — Paycheck 2').getByRole('checkbox')).not.toBeChecked();
  await expect(page.locator('.cf-status')).toContainText('0 of 3 settled');
  d = await doc();
  expect([...(d.bills as Rec[]), ...(d.income_streams as Rec[])].every((e) => e.completed === false)).toBe(true);
});

test('a later month stays locked until unlocked, asks inline, and locks again after leaving', async ({ page, server }) => {
  const { rent } = await basicPlan(server);
  await openCashFlow(page);
  await page.getByLabel('Next month').click();
  await expect(rowOf(page, 'Rent').getByRole('checkbox')).toBeVisible();
  await page.getByLabel('Next month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-05-01"]')).toBeVisible();
  await expect(rowOf(page, 'Rent').locator('.cf-dot')).toBeVisible();
  await expect(page.locator('.cf-banner')).toContainText('Checkboxes are locked for months beyond next month.');
  await page.getByRole('button', { name: 'Unlock completions for May 2026' }).click();
  await expect(page.locator('.cf-banner')).toContainText('Completions unlocked for May 2026 — checkboxes are active.');
  await rowOf(page, 'Rent').getByRole('checkbox').click();
  await expect(page.locator('.cf-ask')).toContainText('Mark "Rent" as already paid?');
  await page.locator('.cf-ask').getByRole('button', { name: 'Yes' }).click();
  await expect(rowOf(page, 'Rent').locator('.badge', { hasText: 'Early' })).toBeVisible();
  const may = await get<Rec>(server, '/this_month?month=2026-05-01');
  expect((may.bills as Rec[]).find((b) => b.id === rent.id)!.completed).toBe(true);
  await page.getByLabel('Next month').click();
  await page.getByLabel('Previous month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-05-01"]')).toBeVisible();
  await expect(rowOf(page, 'Rent').locator('.cf-dot')).toBeVisible();
});

test('logs spending against an envelope and deletes an entry', async ({ page, server }) => {
  const { checking } = await basicPlan(server);
  const food = await groceriesEnvelope(server, checking.id);
  await openCashFlow(page);
  await rowOf(page, 'Groceries').locator('.cf-row-main').click({ position: { x: 200, y: 10 } });
  const panel = page.locator('.slide-panel');
  await expect(panel.locator('.slide-panel-title')).toHaveText('Groceries — Spending');
  await panel.getByLabel('Amount spent').fill('120.50');
  await panel.getByLabel('Note').fill('  Market  ');
  await panel.getByLabel('Note').press('Enter');
  await expect(panel.locator('.cf-spend-row')).toHaveCount(1);
  await panel.getByLabel('Amount spent').fill('30');
  await panel.getByRole('button', { name: '+ Add' }).click();
  await expect(panel.locator('.cf-spend-row')).toHaveCount(2);
  await expect(panel.locator('.cf-spend-row').nth(1)).toContainText('Purchase');
  await expect(panel).toContainText('$150.50 spent');
  await expect(panel).toContainText('$249.50 remaining of $400.00');
  let list = await get(server, `/bills/${food.id}/spending?month=2026-03-01`);
  expect(list.map((e) => [e.amount, e.label])).toEqual([
    [120.5, 'Market'],
    [30, null],
  ]);
  await panel.locator('.cf-spend-row').nth(0).getByRole('button', { name: 'Delete entry' }).click();
  await expect(panel.locator('.cf-spend-row')).toHaveCount(1);
  list = await get(server, `/bills/${food.id}/spending?month=2026-03-01`);
  expect(list.map((e) => e.amount)).toEqual([30]);
  await panel.getByRole('button', { name: 'Done' }).click();
  await expect(rowOf(page, 'Groceries')).toContainText('$370.00 of $400.00 remaining');
});

test('pays a minimum-mode card differently: confirmation, fixed mode, one-month entry', async ({ page, server }) => {
  const { checking } = await basicPlan(server);
  const card = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 2000, cc_payment_type: 'minimum', cc_payment_account_id: checking.id, interest_rate: 0.2 });
  const bill = (await get(server, '/bills')).find((b) => b.pay_to_account_id === card.id)!;
  await create(server, '/bill_schedule', { bill_id: bill.id, effective_month: '2026-03-01', amount: 150, label: null });
  const entries = async () => (await get(server, '/bill_schedule/all')).filter((e) => e.bill_id === bill.id);
  expect(await entries()).toHaveLength(1);

  await openCashFlow(page);
  const row = rowOf(page, String(bill.label));
  await row.getByTitle('Pay a different amount this month').click();
  const panel = page.locator('.slide-panel');
  await expect(panel.locator('.slide-panel-title')).toHaveText(`Pay different amount — ${String(bill.label)}`);
  await panel.getByLabel('Amount this month').fill('175');
  await panel.getByRole('button', { name: 'Fixed amount going forward' }).click();
  const dialog = page.locator('.confirm-dialog');
  await expect(dialog).toContainText('Switching away from your applied Prune plan deletes its future scheduled amounts. Continue?');
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  await expect(dialog).toHaveCount(0);
  expect((await get(server, '/accounts')).find((a) => a.id === card.id)!.cc_payment_type).toBe('minimum');
  expect(await entries()).toHaveLength(1);

  await panel.getByRole('button', { name: 'Fixed amount going forward' }).click();
  await dialog.getByRole('button', { name: 'Confirm' }).click();
  await expect(page.locator('.toast')).toContainText('Payment updated');
  const stored = (await get(server, '/accounts')).find((a) => a.id === card.id)!;
  expect([stored.cc_payment_type, stored.cc_fixed_amount]).toEqual(['fixed', 175]);
  expect(await entries()).toHaveLength(0);

  // A fixed-mode card no longer has a computed bill; a minimum-mode one takes a one-month amount.
  await server.api('PATCH', `/accounts/${card.id}/cc_mode`, { mode: 'minimum' });
  await page.reload();
  await page.locator('.nav-item[data-view="cashflow"]').click();
  await rowOf(page, String(bill.label)).getByTitle('Pay a different amount this month').click();
  await panel.getByLabel('Amount this month').fill('90');
  await panel.getByRole('button', { name: 'Just this month' }).click();
  await expect(page.locator('.toast')).toContainText('Payment updated');
  const written = await entries();
  expect(written.map((e) => [e.effective_month, e.amount, e.one_month])).toEqual([['2026-03-01', 90, 1]]);
});

test('adds a one-time expense for the shown month and deletes it with ✕', async ({ page, server }) => {
  await basicPlan(server);
  await openCashFlow(page);
  await page.getByLabel('Next month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-04-01"]')).toBeVisible();
  await page.getByRole('button', { name: '＋ Add a one-time expense' }).click();
  const panel = page.locator('.slide-panel');
  await expect(panel).toContainText('Adding a one-time expense to April 2026. You can change the month after saving from the Events page.');
  await expect(panel.getByRole('button', { name: 'Add event' })).toBeDisabled();
  await panel.getByLabel('Label').fill('Car repair');
  await panel.getByLabel('Amount').fill('250');
  await panel.getByRole('button', { name: 'Add event' }).click();
  await expect(page.locator('.toast')).toContainText('Event added');
  const items = await get(server, '/one_time_expenses');
  expect(items.map((e) => [e.label, e.amount, e.planned_month])).toEqual([['Car repair', 250, '2026-04-01']]);
  await rowOf(page, 'Car repair').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-dialog')).toContainText('Delete "Car repair"? This cannot be undone.');
  await page.locator('.confirm-dialog').getByRole('button', { name: 'Confirm' }).click();
  await expect(page.locator('.toast')).toContainText('Deleted');
  expect(await get(server, '/one_time_expenses')).toEqual([]);
  await expect(rowOf(page, 'Car repair')).toHaveCount(0);
});

test('a zero amount carries no sign in the rows and the status strip', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  await create(server, '/income_streams', { scenario_id: 1, label: 'Salary', amount: 1000, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking.id });
  // Paid in full this month, the card owes nothing in the months after.
  const card = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 400, cc_payment_type: 'full', cc_payment_account_id: checking.id });
  const bill = (await get(server, '/bills')).find((b) => b.pay_to_account_id === card.id)!;
  await openCashFlow(page);
  await rowOf(page, String(bill.label)).getByRole('checkbox').click();
  await expect(rowOf(page, String(bill.label)).getByRole('checkbox')).toBeChecked();
  // Only income is left: nothing goes out.
  await expect(page.locator('.cf-status-sums')).toHaveText('+$1,000.00 · $0.00 pending');
  await screenshotSizes(page, 'cashflow-zero-pending');

  await page.getByLabel('Next month').click();
  await page.getByLabel('Next month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-05-01"]')).toBeVisible();
  await expect(rowOf(page, String(bill.label)).locator('.cf-row-amount')).toHaveText('$0.00');
  await expect(page.locator('.cashflow')).not.toContainText('−$0.00');
  await expect(page.locator('.cashflow')).not.toContainText('+$0.00');
  await screenshotSizes(page, 'cashflow-zero-row');
});

test('the add-transfer panel marks To and Amount as required', async ({ page, server }) => {
  await basicPlan(server);
  await openCashFlow(page);
  await page.getByRole('button', { name: '＋ Add a transfer' }).click();
  const panel = page.locator('.slide-panel');
  const requiredLabels = panel.locator('.field-label', { has: page.locator('.field-required') });
  await expect(requiredLabels).toHaveText(['Amount*', 'To account*']);
  await expect(panel.getByRole('button', { name: 'Add transfer' })).toBeDisabled();
  await screenshotSizes(page, 'cashflow-add-transfer');
});

test('a transfer added with "Default account" names the account that pays it in its row and its edit panel', async ({ page, server }) => {
  const couple = await seedCouple(server);
  await openCashFlow(page);
  await page.getByRole('button', { name: '＋ Add a transfer' }).click();
  const panel = page.locator('.slide-panel');
  const from = panel.getByLabel('From account');
  await expect(from).toHaveValue('');
  await expect(from.locator('option').first()).toHaveText('Default account (none set: Alex checking is used)');
  await panel.getByLabel('To account').selectOption({ label: 'Joint savings' });
  await panel.getByLabel('Label').fill('Top up savings');
  await panel.getByLabel('Amount').fill('50');
  await panel.getByRole('button', { name: 'Add transfer' }).click();
  await expect(page.locator('.toast')).toContainText('Transfer added');
  await expect(rowOf(page, 'Top up savings').locator('.cf-row-under')).toHaveText('Default account (Alex checking) → Joint savings');
  const stored = (await get(server, '/one_time_transfers')).find((t) => t.label === 'Top up savings')!;
  expect(stored).toMatchObject({ amount: 50, from_account_id: null, to_account_id: couple.savings });

  await page.locator('.cf-row-label', { hasText: 'Top up savings' }).click();
  await expect(panel.locator('.slide-panel-title')).toHaveText('Edit transfer');
  await expect(from.locator('option:checked')).toHaveText('Default account (none set: Alex checking is used)');
  await panel.getByLabel('Amount').fill('75');
  await panel.getByRole('button', { name: 'Save changes' }).click();
  await expect(page.locator('.toast')).toContainText('Transfer updated');
  expect((await get(server, '/one_time_transfers')).find((t) => t.id === stored.id)).toMatchObject({ amount: 75, from_account_id: null });
});

test('a transfer into the default account is refused in its paying field, new and edit, until Savings pays it', async ({ page, server }) => {
  const retiree = await seedRetiree(server);
  await openCashFlow(page);
  await page.getByRole('button', { name: '＋ Add a transfer' }).click();
  const panel = page.locator('.slide-panel');
  const from = panel.getByLabel('From account');
  const error = panel.locator('.field', { has: page.getByLabel('From account') }).locator('.field-error');
  await panel.getByLabel('Label').fill('Draw from savings');
  await panel.getByLabel('Amount').fill('20000');
  await panel.getByLabel('To account').selectOption({ label: 'Checking' });
  const refusal = 'Default account (Checking) is the account this pays into: choose the account it comes from';
  await expect(error).toHaveText(refusal);
  await expect(from).toHaveAttribute('aria-invalid', 'true');
  const add = panel.getByRole('button', { name: 'Add transfer' });
  await expect(add).toBeDisabled();
  await screenshotSizes(page, 'cashflow-transfer-pays-itself');
  await from.selectOption({ label: 'Checking' });
  await expect(error).toHaveText('From and To are the same account');
  await expect(add).toBeDisabled();
  await from.selectOption({ label: 'Savings' });
  await expect(error).toHaveCount(0);
  await add.click();
  await expect(page.locator('.toast')).toContainText('Transfer added');
  const stored = (await get(server, '/one_time_transfers')).find((t) => t.label === 'Draw from savings')!;
  expect(stored).toMatchObject({ amount: 20000, planned_month: '2026-03-01', from_account_id: retiree.savings, to_account_id: retiree.checking });
  const forecast = (await server.api('POST', '/projection', {})).body as Forecast;
  const march = (id: number) => forecast.months['2026-03-01'].account_balances[String(id)];
  expect([march(retiree.checking), march(retiree.savings)]).toEqual([6000 + 2400 + 20000, 250000 - 20000]);

  await page.locator('.cf-row-label', { hasText: 'Draw from savings' }).click();
  await expect(panel.locator('.slide-panel-title')).toHaveText('Edit transfer');
  await from.selectOption({ value: '' });
  await expect(error).toHaveText(refusal);
  await expect(panel.getByRole('button', { name: 'Save changes' })).toBeDisabled();
  await panel.getByRole('button', { name: 'Cancel' }).click();
  expect((await get(server, '/one_time_transfers')).find((t) => t.id === stored.id)).toMatchObject({ from_account_id: retiree.savings });
});

test('a transfer into a deleted account is saved from its panel only once To account is chosen', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const savings = await create(server, '/accounts', { name: 'Savings', type: 'savings', current_balance: 5000 });
  const visa = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 640, cc_payment_type: 'full', cc_payment_account_id: checking.id });
  const transfer = await create(server, '/one_time_transfers', { label: 'Pay off Visa', amount: 640, planned_month: '2026-03-01', from_account_id: savings.id, to_account_id: visa.id });
  expect((await server.api('DELETE', `/accounts/${String(visa.id)}`)).status).toBe(200);
  await openCashFlow(page);
  await page.locator('.cf-row-label', { hasText: 'Pay off Visa' }).click();
  const panel = page.locator('.slide-panel');
  await expect(panel.locator('.slide-panel-title')).toHaveText('Edit transfer');
  const save = panel.getByRole('button', { name: 'Save changes' });
  await expect(save).toBeDisabled();
  await panel.getByLabel('To account').selectOption({ label: 'Everyday' });
  await save.click();
  await expect(page.locator('.toast')).toContainText('Transfer updated');
  expect((await get(server, '/one_time_transfers')).find((t) => t.id === transfer.id)).toMatchObject({ from_account_id: savings.id, to_account_id: checking.id });
});

test('renaming a bill leaves its amount alone; a changed amount writes one month', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const bill = await create(server, '/bills', {
    label: 'Insurance',
    default_amount: 100,
    frequency: 'monthly',
    start_month: '2024-03-01',
    escalation_rate: 0.03,
    pay_from_account_id: checking.id,
  });
  const entries = async () => (await get(server, '/bill_schedule/all')).filter((e) => e.bill_id === bill.id);
  await openCashFlow(page);
  await expect(rowOf(page, 'Insurance').locator('.cf-row-amount')).toHaveText('−$106.09');
  const panel = page.locator('.slide-panel');

  for (const [button, label] of [
    ['From March 2026 forward →', 'Insurance A'],
    ['This month only', 'Insurance B'],
  ]) {
    await page.locator('.cf-row-label', { hasText: 'Insurance' }).click();
    await expect(panel.locator('.slide-panel-title')).toHaveText('Edit bill');
    await panel.getByLabel('Label').fill(label);
    await panel.getByRole('button', { name: button }).click();
    await expect(page.locator('.toast')).toContainText('Changes saved');
    await expect(panel).toHaveCount(0);
    expect(await entries()).toEqual([]);
    expect((await get(server, '/bills')).find((b) => b.id === bill.id)!.label).toBe(label);
    await expect(rowOf(page, label).locator('.cf-row-amount')).toHaveText('−$106.09');
  }

  await page.locator('.cf-row-label', { hasText: 'Insurance B' }).click();
  await panel.getByLabel('Amount').fill('120');
  await panel.getByRole('button', { name: 'This month only' }).click();
  await expect(panel).toHaveCount(0);
  const written = await entries();
  expect(written.map((e) => [e.effective_month, e.amount, e.one_month])).toEqual([['2026-03-01', 120, 1]]);
  await expect(rowOf(page, 'Insurance B').locator('.cf-row-amount')).toHaveText('−$120.00');
});

test('a current, a future and a past month show whole in both themes', async ({ page, server }) => {
  const errors = pageErrors(page);
  const { checking } = await basicPlan(server);
  const savings = await create(server, '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 12000, interest_rate: 0.04 });
  await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 900, cc_payment_type: 'minimum', cc_payment_account_id: checking.id });
  await create(server, '/bills', { label: 'Groceries', default_amount: 400, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id, is_envelope: 1, category: 'Food' });
  await create(server, '/bills', { label: 'Internet', default_amount: 65, frequency: 'monthly', start_month: '2025-01-01', pay_from_account_id: checking.id, category: 'Utilities' });
  for (const month of ['2026-03-01', '2026-06-01', '2026-01-01']) {
    await create(server, '/one_time_expenses', { label: 'Dentist', amount: 180, planned_month: month, pay_from_account_id: checking.id });
    await create(server, '/one_time_transfers', { label: 'Savings move', amount: 250, planned_month: month, from_account_id: checking.id, to_account_id: savings.id });
  }
  mkdirSync(artifactsDir, { recursive: true });
  for (const theme of ['spring', 'night']) {
    await page.goto('/');
    await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await openCashFlow(page);
    await expect(page.locator('html')).toHaveAttribute('data-theme', theme);
    await expect(page.getByText('Remaining this month')).toBeVisible();
    await expect(rowOf(page, 'Dentist')).toBeVisible();
    await expectShownWhole(page, errors, `${theme}: the current month`);
    await page.screenshot({ path: path.join(artifactsDir, `cashflow-current-${theme}.png`), fullPage: true });
    await yearSelect(page).selectOption('2026');
    await monthSelect(page).selectOption('5');
    await expect(page.locator('.cashflow[data-loaded="2026-06-01"]')).toBeVisible();
    await expect(rowOf(page, 'Dentist')).toBeVisible();
    await expectShownWhole(page, errors, `${theme}: a future month`);
    await page.screenshot({ path: path.join(artifactsDir, `cashflow-future-${theme}.png`), fullPage: true });
    await monthSelect(page).selectOption('0');
    await expect(page.locator('.cashflow[data-loaded="2026-01-01"]')).toBeVisible();
    await expect(rowOf(page, 'Dentist')).toBeVisible();
    await expectShownWhole(page, errors, `${theme}: a past month`);
    await page.screenshot({ path: path.join(artifactsDir, `cashflow-past-${theme}.png`), fullPage: true });
  }
});

// The summary card's lines as signed amounts: "+ " adds, "− " takes away, "⇄ " moves money between two chosen
// accounts and changes nothing.
async function summaryFigures(page: Page) {
  const lines = await page.locator('.cf-summary .cf-sum-line').evaluateAll((els) =>
    els.map((el) => [el.children[0]?.textContent ?? '', el.children[1]?.textContent ?? '']),
  );
  const cents = (text: string) => Math.round(Number(text.replace(/[$,]/g, '')) * 100);
  const starting = cents(lines.find(([label]) => label === 'Starting balance')![1]);
  const closing = cents(lines.find(([label]) => label === 'Projected closing')![1]);
  let sum = starting;
  const shown: Record<string, number> = {};
  for (const [label, amount] of lines) {
    if (label === 'Starting balance' || label === 'Projected closing') continue;
    const sign = label.startsWith('+ ') ? 1 : label.startsWith('− ') ? -1 : 0;
    expect(sign !== 0 || label.startsWith('⇄ '), `the sign of "${label}"`).toBe(true);
    sum += sign * cents(amount);
    shown[label] = sign * cents(amount) + 0;
  }
  return { starting, closing, sum, shown };
}

async function chooseSummaryAccounts(page: Page, names: readonly string[], all: readonly string[]) {
  await page.locator('.cf-account-picker').click();
  const menu = page.locator('.cf-account-menu');
  // Ticks first, so that the last chosen account is never the one left to untick.
  for (const name of names) {
    const box = menu.getByLabel(name);
    if (!(await box.isChecked())) await box.check();
  }
  for (const name of all.filter((n) => !names.includes(n))) {
    const box = menu.getByLabel(name);
    if (await box.isChecked()) await box.uncheck();
  }
  await page.locator('.cf-summary-head').click();
  const picker = page.locator('.cf-account-picker');
  for (const name of all) {
    if (names.includes(name)) await expect(picker).toContainText(name);
    else await expect(picker).not.toContainText(name);
  }
}

test('the summary of chosen accounts counts what moves them and adds up to the projected closing', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const savings = await create(server, '/accounts', { name: 'Holiday fund', type: 'savings', current_balance: 1000 });
  const brokerage = await create(server, '/accounts', { name: 'Brokerage', type: 'investment', current_balance: 10000, interest_rate: 0.06 });
  const visa = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 1200, interest_rate: 0.2299, cc_payment_type: 'minimum', cc_payment_account_id: checking.id });
  const monthly = { frequency: 'monthly', start_month: '2026-01-01' };
  await create(server, '/income_streams', { scenario_id: 1, label: 'Salary', amount: 2500, ...monthly, deposit_account_id: checking.id });
  // No account named: the default account takes it, as the projection does.
  await create(server, '/income_streams', { scenario_id: 1, label: 'Side job', amount: 400, ...monthly });
  await create(server, '/bills', { label: 'Rent', default_amount: 1200, ...monthly, pay_from_account_id: checking.id });
  await create(server, '/bills', { label: 'Gym', default_amount: 40, ...monthly });
  await create(server, '/bills', { label: 'Holiday top-up', default_amount: 200, ...monthly, pay_from_account_id: checking.id, pay_to_account_id: savings.id });
  const april = { planned_month: '2026-04-01' };
  await create(server, '/one_time_income', { label: 'Gift', amount: 300, ...april, deposit_account_id: savings.id });
  await create(server, '/one_time_income', { label: 'Dividend', amount: 1000, ...april, deposit_account_id: brokerage.id });
  await create(server, '/one_time_expenses', { label: 'Flights', amount: 180, ...april, pay_from_account_id: savings.id });
  await create(server, '/one_time_expenses', { label: 'Phone repair', amount: 90, ...april });
  await create(server, '/one_time_transfers', { label: 'Move to holidays', amount: 250, ...april, from_account_id: checking.id, to_account_id: savings.id });
  const projection = (await server.api('POST', '/projection', {})).body as {
    months: Record<string, { account_balances: Record<string, number>; bills_applied: Record<string, number> }>;
  };
  const visaBill = (await get(server, '/bills')).find((b) => b.pay_to_account_id === visa.id)!;
  const projected = (month: string, ids: readonly number[]) => Math.round(ids.reduce((s, id) => s + projection.months[month].account_balances[String(id)], 0) * 100);

  await openCashFlow(page);
  await page.getByLabel('Next month').click();
  await expect(page.locator('.cashflow[data-loaded="2026-04-01"]')).toBeVisible();
  const names = ['Everyday', 'Holiday fund', 'Brokerage'];

  await chooseSummaryAccounts(page, ['Everyday'], names);
  let figures = await summaryFigures(page);
  expect(figures.closing).toBe(projected('2026-04-01', [checking.id]));
  expect(figures.sum).toBe(figures.closing);
  expect(figures.shown['+ Regular income']).toBe(290000);
  expect(figures.shown['− One-time expenses']).toBe(-9000);
  // Rent, the gym on the default account, the top-up that leaves for savings, and the card's payment.
  const visaPayment = Math.round(projection.months['2026-04-01'].bills_applied[String(visaBill.id)] * 100);
  expect((figures.shown['− Regular bills'] ?? 0) + (figures.shown['− Credit card payments'] ?? 0)).toBe(-144000 - visaPayment);
  expect(figures.shown['− Move to holidays']).toBe(-25000);
  expect(figures.shown['+ One-time income']).toBeUndefined();

  await chooseSummaryAccounts(page, ['Holiday fund'], names);
  await screenshotSizes(page, 'cashflow-summary-savings');
  figures = await summaryFigures(page);
  expect(figures.closing).toBe(projected('2026-04-01', [savings.id]));
  expect(figures.sum).toBe(figures.closing);
  expect(figures.shown).toEqual({
    '+ Regular income': 0,
    '+ One-time income': 30000,
    '− Regular bills': 0,
    '− One-time expenses': -18000,
    '+ Holiday top-up': 20000,
    '+ Move to holidays': 25000,
  });

  await chooseSummaryAccounts(page, names, names);
  await screenshotSizes(page, 'cashflow-summary-all');
  figures = await summaryFigures(page);
  expect(figures.closing).toBe(projected('2026-04-01', [checking.id, savings.id, brokerage.id]));
  expect(figures.sum).toBe(figures.closing);
  expect(figures.shown['+ One-time income']).toBe(130000);
  expect(figures.shown['− One-time expenses']).toBe(-27000);
  expect(figures.shown['⇄ Move to holidays']).toBe(0);
  expect(figures.shown['⇄ Holiday top-up']).toBe(0);
  // Month-end growth on what the brokerage holds after the dividend: 0.5 % of $11,050.00.
  expect(figures.shown['+ Interest earned']).toBe(5525);

  // The current month starts from today's balances.
  await page.getByRole('button', { name: 'Today' }).click();
  await expect(page.locator('.cashflow[data-loaded="2026-03-01"]')).toBeVisible();
  figures = await summaryFigures(page);
  expect(figures.starting).toBe(1400000);
  expect(figures.closing).toBe(projected('2026-03-01', [checking.id, savings.id, brokerage.id]));
  expect(figures.sum).toBe(figures.closing);
});

test("the checklist's edit panels keep a label of only blanks from being saved", async ({ page, server }) => {
  const { checking } = await basicPlan(server);
  await create(server, '/one_time_expenses', { label: 'Dentist', amount: 180, planned_month: '2026-03-01', pay_from_account_id: checking.id });
  await openCashFlow(page);
  const panel = page.locator('.slide-panel');
  for (const [row, title, buttons] of [
    ['Rent', 'Edit bill', ['From March 2026 forward →', 'This month only']],
    ['Salary — Paycheck 1', 'Edit income stream', ['Save changes']],
    ['Dentist', 'Edit expense', ['Save changes']],
  ] as const) {
    await page.locator('.cf-row-label', { hasText: row }).click();
    await expect(panel.locator('.slide-panel-title')).toHaveText(title);
    await panel.getByLabel('Label').fill('   ');
    for (const name of buttons) await expect(panel.getByRole('button', { name })).toBeDisabled();
    if (row === 'Rent') await screenshotSizes(page, 'cashflow-bill-blank-label');
    await panel.getByRole('button', { name: 'Cancel' }).click();
    await expect(panel).toHaveCount(0);
  }
  expect((await get(server, '/bills')).map((b) => b.label)).toEqual(['Rent']);
  expect((await get(server, '/income_streams')).map((s) => s.label)).toEqual(['Salary']);
  expect((await get(server, '/one_time_expenses')).map((e) => e.label)).toEqual(['Dentist']);
});

test('a payment typed in accounting form is refused in the field by both of its buttons, and nothing is sent', async ({ page, server }) => {
  const { checking } = await basicPlan(server);
  const card = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 3200, cc_payment_type: 'minimum', cc_payment_account_id: checking.id, interest_rate: 0.2 });
  const bill = (await get(server, '/bills')).find((b) => b.pay_to_account_id === card.id)!;

  await openCashFlow(page);
  await rowOf(page, String(bill.label)).getByTitle('Pay a different amount this month').click();
  const panel = page.locator('.slide-panel');
  await panel.getByLabel('Amount this month').fill('(300)');
  await expect(panel.locator('.field-error')).toHaveText('Enter an amount of 0 or more');
  await expect(panel.getByRole('button', { name: 'Just this month' })).toBeDisabled();
  await expect(panel.getByRole('button', { name: 'Fixed amount going forward' })).toBeDisabled();

  const stored = (await get(server, '/accounts')).find((a) => a.id === card.id)!;
  expect([stored.cc_payment_type, stored.cc_fixed_amount]).toEqual(['minimum', null]);
  expect((await get(server, '/bill_schedule/all')).filter((e) => e.bill_id === bill.id)).toEqual([]);
});

// The engine's charge of one bill in each month asked for.
async function charged(server: DevServer, billId: number, months: readonly string[]): Promise<number[]> {
  const projection = (await server.api('POST', '/projection', {})).body as { months: Record<string, { bills_applied: Record<string, number> }> };
  return months.map((m) => projection.months[m].bills_applied[String(billId)] ?? 0);
}

async function showMonth(page: Page, month: string) {
  await monthSelect(page).selectOption({ label: formatMonthName(month) });
  await expect(page.locator(`.cashflow[data-loaded="${month}"]`)).toBeVisible();
}

const formatMonthName = (month: string) => new Date(Number(month.slice(0, 4)), Number(month.slice(5, 7)) - 1, 1).toLocaleString('en-US', { month: 'long' });

// Types an amount as a user does, key by key over the emptied field.
async function typeAmount(panel: ReturnType<Page['locator']>, text: string) {
  const field = panel.getByLabel('Amount');
  await field.fill('');
  await field.pressSequentially(text);
}

// Counts the writes the page sends while `work` runs.
async function writesDuring(page: Page, work: () => Promise<void>): Promise<string[]> {
  const sent: string[] = [];
  const listen = (request: { method(): string; url(): string }) => {
    if (request.method() !== 'GET' && !request.url().endsWith('/projection') && !request.url().includes('/this_month')) sent.push(`${request.method()} ${request.url()}`);
  };
  page.on('request', listen);
  await work();
  page.off('request', listen);
  return sent;
}

const usualAmountCases = [
  // button, the bill, its own amount, the month edited, the amount in force there (an entry from an earlier month, or none)
  ['From … forward', 'Gym', 39.99, '2026-09-01', { from: '2026-05-01', amount: 0 }],
  ['From … forward', 'Rent', 1150, '2026-08-01', { from: '2026-07-01', amount: 1195 }],
  ['From … forward', 'Rent', 1150, '2026-08-01', null],
  ['This month only', 'Gym', 39.99, '2026-09-01', { from: '2026-05-01', amount: 0 }],
  ['This month only', 'Rent', 1150, '2026-08-01', { from: '2026-07-01', amount: 1195 }],
  ['This month only', 'Rent', 1150, '2026-08-01', null],
] as const;

for (const [button, label, usual, month, entry] of usualAmountCases) {
  test(`"${button}" with the usual amount typed under ${entry ? `a set of ${entry.amount}` : 'no entry'} charges it; a save with nothing typed sends nothing`, async ({ page, server }) => {
    const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
    const bill = await create(server, '/bills', { label, default_amount: usual, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
    if (entry) await create(server, '/bill_schedule', { bill_id: bill.id, effective_month: entry.from, amount: entry.amount, label: null });
    const inForce = entry ? entry.amount : usual;
    const after = [month, `2026-${String(Number(month.slice(5, 7)) + 1).padStart(2, '0')}-01`, '2027-03-01'];
    const entries = async () => (await get(server, '/bill_schedule/all')).map((e) => [e.effective_month, e.amount, e.one_month]);
    const before = await entries();
    expect(await charged(server, bill.id, after)).toEqual([inForce, inForce, inForce]);

    await openCashFlow(page);
    await showMonth(page, month);
    const name = button === 'This month only' ? button : `From ${formatMonthName(month)} 2026 forward →`;
    const panel = page.locator('.slide-panel');

    // Opened and saved with nothing typed: it closes without a word and writes nothing.
    await page.locator('.cf-row-label', { hasText: label }).click();
    const quiet = await writesDuring(page, async () => {
      await panel.getByRole('button', { name }).click();
      await expect(panel).toHaveCount(0);
    });
    expect(quiet).toEqual([]);
    // The toast would come with the panel's closing, in the same redraw.
    expect(await page.locator('.toast').count()).toBe(0);
    expect(await entries()).toEqual(before);

    await page.locator('.cf-row-label', { hasText: label }).click();
    await typeAmount(panel, String(usual));
    await panel.getByRole('button', { name }).click();
    await expect(page.locator('.toast')).toContainText('Changes saved');
    await expect(panel).toHaveCount(0);
    await expect(rowOf(page, label).locator('.cf-row-amount')).toHaveText(`−$${usual.toLocaleString('en-US', { minimumFractionDigits: 2 })}`);
    const forward = button !== 'This month only';
    expect(await charged(server, bill.id, after)).toEqual([usual, forward ? usual : inForce, forward ? usual : inForce]);
    expect(await entries()).toEqual([...before, [month, usual, forward ? 0 : 1]].sort((a, b) => String(a[0]).localeCompare(String(b[0]))));
  });
}

test('a gym paused from May and typed back in September, with a detour, is charged again from September', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const gym = await create(server, '/bills', { label: 'Gym', default_amount: 39.99, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
  const months = ['2026-04-01', '2026-05-01', '2026-08-01', '2026-09-01', '2026-10-01'];
  const panel = page.locator('.slide-panel');
  const setFrom = async (month: string, amount: string) => {
    await showMonth(page, month);
    await page.locator('.cf-row-label', { hasText: 'Gym' }).click();
    await typeAmount(panel, amount);
    await panel.getByRole('button', { name: `From ${formatMonthName(month)} 2026 forward →` }).click();
    await expect(panel).toHaveCount(0);
  };

  await openCashFlow(page);
  await setFrom('2026-05-01', '0');
  expect(await charged(server, gym.id, months)).toEqual([39.99, 0, 0, 0, 0]);
  await showMonth(page, '2026-09-01');
  await expect(rowOf(page, 'Gym').locator('.cf-row-amount')).toHaveText('$0.00');
  await setFrom('2026-09-01', '39.99');
  expect(await charged(server, gym.id, months)).toEqual([39.99, 0, 0, 39.99, 39.99]);
  await expect(rowOf(page, 'Gym').locator('.cf-row-amount')).toHaveText('−$39.99');

  // A detour: a cent less, then the usual amount again.
  await setFrom('2026-09-01', '39.98');
  expect(await charged(server, gym.id, months)).toEqual([39.99, 0, 0, 39.98, 39.98]);
  await setFrom('2026-09-01', '39.99');
  expect(await charged(server, gym.id, months)).toEqual([39.99, 0, 0, 39.99, 39.99]);
  await expect(rowOf(page, 'Gym').locator('.cf-row-amount')).toHaveText('−$39.99');
});

test('rent raised from July is set back to its own amount for August alone', async ({ page, server }) => {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const rent = await create(server, '/bills', { label: 'Rent', default_amount: 1150, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
  await create(server, '/bill_schedule', { bill_id: rent.id, effective_month: '2026-07-01', amount: 1195, label: null });
  const months = ['2026-06-01', '2026-07-01', '2026-08-01', '2026-09-01'];
  await openCashFlow(page);
  await showMonth(page, '2026-08-01');
  await expect(rowOf(page, 'Rent').locator('.cf-row-amount')).toHaveText('−$1,195.00');
  await page.locator('.cf-row-label', { hasText: 'Rent' }).click();
  const panel = page.locator('.slide-panel');
  await typeAmount(panel, '1,150');
  await screenshotSizes(page, 'cashflow-bill-month-amount');
  await panel.getByRole('button', { name: 'This month only' }).click();
  await expect(panel).toHaveCount(0);
  await expect(rowOf(page, 'Rent').locator('.cf-row-amount')).toHaveText('−$1,150.00');
  expect(await charged(server, rent.id, months)).toEqual([1150, 1195, 1150, 1195]);
});

test('a save that changes nothing says nothing, in every panel of the checklist', async ({ page, server }) => {
  const { checking } = await basicPlan(server);
  await create(server, '/one_time_expenses', { label: 'Dentist', amount: 180, planned_month: '2026-03-01', pay_from_account_id: checking.id });
  const savings = await create(server, '/accounts', { name: 'Savings', type: 'savings', current_balance: 100 });
  await create(server, '/one_time_transfers', { label: 'To savings', amount: 50, planned_month: '2026-03-01', from_account_id: checking.id, to_account_id: savings.id });
  await openCashFlow(page);
  const panel = page.locator('.slide-panel');
  const cases = [
    ['Rent', 'From March 2026 forward →', '2026-03-01'],
    ['Rent', 'Save changes', '2026-02-01'],
    ['Salary — Paycheck 1', 'Save changes', '2026-03-01'],
    ['Dentist', 'Save changes', '2026-03-01'],
    ['To savings', 'Save changes', '2026-03-01'],
  ] as const;
  for (const [row, button, month] of cases) {
    await showMonth(page, month);
    await page.locator('.cf-row-label', { hasText: row }).click();
    await expect(panel.getByRole('button', { name: button })).toBeEnabled();
    const sent = await writesDuring(page, async () => {
      await panel.getByRole('button', { name: button }).click();
      await expect(panel).toHaveCount(0);
    });
    expect(sent, `${row}: ${button}`).toEqual([]);
    expect(await page.locator('.toast').count(), `${row}: ${button}`).toBe(0);
  }
});
