// The Accounts view against the dev server: each flow read back through the API.
import type { Page } from '@playwright/test';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { seedCouple, seedMergedCouple } from './coupleHousehold';
import { seedStudent } from './studentHousehold';
import { expect, localNoon, test, type DevServer } from './fixture';
import { expectShownWhole, expectToggleBesideLabel, openView, pageErrors, read, rowWith, screenshotSizes, screenshotThemes, toast, write, type Row } from './viewHelpers';

const accountNamed = async (server: Parameters<typeof read>[0], name: string) =>
  (await read(server, '/accounts')).find((a) => a.name === name) as Row;

// The rows of a query on the server's file, read-only, one "a|b" text a row.
async function fileRows(server: DevServer, sql: string): Promise<string[]> {
  const { stdout } = await promisify(execFile)('sqlite3', ['-readonly', server.dbPath, sql]);
  return stdout.split('\n').filter((line) => line !== '');
}

async function startAccount(page: Page, name: string, typeLabel?: string) {
  await page.getByRole('button', { name: '+ Add account' }).click();
  await page.getByLabel('Account name').fill(name);
  if (typeLabel) await page.getByLabel('Type').selectOption({ label: typeLabel });
}

test('the first checking account becomes the default; rename one, delete another', async ({ page, server }) => {
  await openView(page, 'Accounts');
  await expect(page.getByText('Plant your first seed — add a checking account to begin.')).toBeVisible();

  await startAccount(page, 'Main checking');
  await page.getByLabel('Current balance').fill('1500');
  const defaultToggle = page.getByRole('checkbox', { name: 'Use as default account for bill pay' });
  await expect(defaultToggle).toBeChecked();
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account created');
  const main = await accountNamed(server, 'Main checking');
  expect((await read<Row>(server, '/settings')).default_account_id).toBe(main.id);
  await expect(rowWith(page, 'Main checking').getByRole('button', { name: 'Default account: Main checking' })).toBeDisabled();

  await startAccount(page, 'Old savings', 'Savings');
  await expect(defaultToggle).not.toBeChecked();
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(rowWith(page, 'Old savings')).toBeVisible();

  await rowWith(page, 'Main checking').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Type')).toBeDisabled();
  await page.getByLabel('Account name').fill('Household checking');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  expect((await accountNamed(server, 'Household checking')).current_balance).toBe(1500);

  await rowWith(page, 'Old savings').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    'Delete "Old savings"?This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to your default account.',
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');
  expect((await read(server, '/accounts')).map((a) => a.name)).toEqual(['Household checking']);
});

test('a fixed-payment card opens its payment bill at 2% of the balance', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  await openView(page, 'Accounts');
  await startAccount(page, 'Visa', 'Credit card');
  await expect(page.getByRole('button', { name: 'Add card →' })).toBeDisabled();
  await page.getByRole('button', { name: /Fixed monthly payment/ }).click();
  await expect(page.locator('.cc-wizard-tile--active')).toContainText('Fixed monthly payment');
  await page.getByLabel('Current balance').fill('3000');
  await page.getByLabel('Interest rate / APR (%)').fill('24.99');
  await page.getByRole('button', { name: 'Add card →' }).click();

  await expect(page.locator('.slide-panel-title')).toHaveText('Set up payment bill');
  await expect(page.getByLabel('Monthly payment amount')).toHaveValue('60');
  await expect(page.getByLabel('Pay from')).toHaveValue(String((await accountNamed(server, 'Main')).id));
  await page.getByRole('button', { name: 'Create payment bill' }).click();
  await expect(toast(page)).toContainText('Payment bill updated');

  const card = await accountNamed(server, 'Visa');
  expect(card.interest_rate).toBeCloseTo(0.2499, 10);
  const bill = (await read(server, '/bills')).find((b) => b.pay_to_account_id === card.id) as Row;
  expect(bill.default_amount).toBe(60);
});

test("a suggested card payment below the month's interest says so under the field", async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  await openView(page, 'Accounts');
  await startAccount(page, 'Visa', 'Credit card');
  await page.getByRole('button', { name: /Fixed monthly payment/ }).click();
  await page.getByLabel('Current balance').fill('3000');
  await page.getByLabel('Interest rate / APR (%)').fill('26.99');
  await page.getByRole('button', { name: 'Add card →' }).click();

  const amount = page.getByLabel('Monthly payment amount');
  await expect(amount).toHaveValue('60');
  const field = page.locator('.field', { has: amount });
  const warning = 'This payment does not cover the monthly interest of $67.48 — the balance would never come down.';
  await expect(field).toContainText(warning);
  await screenshotSizes(page, 'accounts-payment-below-interest');
  await amount.fill('67.48');
  await expect(field).not.toContainText('monthly interest');
  await amount.fill('67');
  await expect(field).toContainText(warning);
  await amount.fill('90');
  await expect(field).not.toContainText('monthly interest');
  await page.getByRole('button', { name: 'Create payment bill' }).click();
  await expect(toast(page)).toContainText('Payment bill updated');
  const card = await accountNamed(server, 'Visa');
  const bill = (await read(server, '/bills')).find((b) => b.pay_to_account_id === card.id) as Row;
  expect(bill.default_amount).toBe(90);
});

test('a pay-in-full card with a balance goes on to its statement', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  await openView(page, 'Accounts');
  await startAccount(page, 'Amex', 'Credit card');
  await page.getByRole('button', { name: /Pay it off each month/ }).click();
  await expect(page.getByRole('button', { name: 'Add card →' })).toBeDisabled();
  await page.getByLabel('Autopay from').selectOption({ label: 'Main' });
  await page.getByLabel('Current balance').fill('800');
  await page.getByRole('button', { name: 'Add card →' }).click();

  await expect(page.locator('.slide-panel-title')).toHaveText('Statement setup');
  await page.getByLabel('March 2026 amount due').fill('300');
  await page.getByLabel('April 2026 amount').fill('200');
  await expect(page.getByText('→ carries to May 2026')).toBeVisible();
  await page.getByRole('button', { name: 'Done' }).click();
  await expect(toast(page)).toContainText('Statement set up');

  const card = await accountNamed(server, 'Amex');
  const window = await read<Row>(server, `/accounts/${card.id}/statement_window`);
  expect(window).toMatchObject({ paid_this_month: false, m1_amount: 300, m2_amount: 200 });
});

test('changing the mode of a card with scheduled amounts asks first', async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking' });
  const card = await write(server, 'POST', '/accounts', {
    name: 'Store card', type: 'credit_card', current_balance: 1200, cc_payment_type: 'fixed', cc_fixed_amount: 100, cc_payment_account_id: main.id,
  });
  const bill = (await read(server, '/bills')).find((b) => b.pay_to_account_id === card.id) as Row;
  await write(server, 'POST', '/bill_schedule', { bill_id: bill.id, effective_month: '2026-03-01', amount: 150 });

  await openView(page, 'Accounts');
  await rowWith(page, 'Store card').getByRole('button', { name: 'Change mode' }).click();
  await expect(page.getByRole('dialog').getByLabel('Payment mode')).toHaveValue('fixed');
  await expect(page.getByRole('textbox', { name: 'Fixed monthly payment' })).toHaveValue('100');
  await page.getByRole('dialog').getByLabel('Payment mode').selectOption('minimum');
  await page.getByRole('dialog').getByRole('button', { name: 'Change mode' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    'Switching away from your applied Prune plan deletes its future scheduled amounts. Continue?',
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Payment mode updated');

  const entries = (await read(server, '/bill_schedule/all')).filter((e) => e.bill_id === bill.id && e.is_terminator === 0);
  expect(entries).toEqual([]);
  expect((await accountNamed(server, 'Store card')).cc_payment_type).toBe('minimum');
});

test('a card balance is posted plus pending', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 100, cc_payment_type: 'minimum' });
  await openView(page, 'Accounts');
  await rowWith(page, 'Visa').getByRole('button', { name: 'Update balance' }).click();
  await page.getByLabel('Posted balance').fill('500');
  await page.getByRole('button', { name: '+ Add pending transactions' }).click();
  await page.getByLabel('Pending transactions').fill('40');
  await expect(page.locator('.balance-summary-total')).toHaveText('Total balance$540.00');
  await page.getByRole('dialog').getByRole('button', { name: 'Update balance' }).click();
  await expect(toast(page)).toContainText('Balance updated');
  expect((await accountNamed(server, 'Visa')).current_balance).toBe(540);
  await expect(rowWith(page, 'Visa').locator('.money')).toHaveText('−$540.00');
});

test("a card's posted balance and pending typed with the bank's minus add up to what it owes", async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 100, cc_payment_type: 'minimum' });
  await openView(page, 'Accounts');
  await rowWith(page, 'Visa').getByRole('button', { name: 'Update balance' }).click();
  const posted = page.getByLabel('Posted balance');
  await posted.fill('-400');
  await page.getByRole('button', { name: '+ Add pending transactions' }).click();
  await page.getByLabel('Pending transactions').fill('-50');
  await expect(page.locator('.field', { has: posted })).toContainText('Stored as $450.00 owed');
  await expect(page.locator('.balance-summary')).toHaveText('Posted$400.00Pending$50.00Total balance$450.00');
  await page.getByRole('dialog').getByRole('button', { name: 'Update balance' }).click();
  await expect(toast(page)).toContainText('Balance updated');
  const visa = await accountNamed(server, 'Visa');
  expect(visa.current_balance).toBe(450);
  expect(await fileRows(server, `SELECT balance FROM balance_history WHERE account_id = ${String(visa.id)}`)).toEqual(['450.0']);
  await expect(rowWith(page, 'Visa').locator('.money')).toHaveText('−$450.00');
});

test('a retry after a refused default update saves the same account', async ({ page, server }) => {
  let refused = false;
  await page.route('**/settings', async (route) => {
    if (route.request().method() !== 'PATCH' || refused) return route.continue();
    refused = true;
    await route.fulfill({
      status: 400,
      headers: { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' },
      body: JSON.stringify({ detail: 'update_settings: sqlite: database is locked' }),
    });
  });
  await openView(page, 'Accounts');
  await startAccount(page, 'Main checking');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(page.locator('.form-error')).toHaveText('Sqlite: database is locked');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account created');

  const accounts = await read(server, '/accounts');
  expect(accounts.map((a) => a.name)).toEqual(['Main checking']);
  expect((await read<Row>(server, '/settings')).default_account_id).toBe(accounts[0].id);
});

test('an overdrawn account keeps its sign through a rename', async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Overdrawn', type: 'checking', current_balance: -200 });
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 500, cc_payment_type: 'minimum', interest_rate: 0.2 });
  await write(server, 'POST', '/accounts', { name: 'Brokerage', type: 'investment', current_balance: 25000, interest_rate: 0.07 });
  await write(server, 'POST', '/accounts', { name: 'HELOC', type: 'line_of_credit', current_balance: 3000, loc_payment_type: 'interest_only' });
  await openView(page, 'Accounts');
  await expect(rowWith(page, 'Overdrawn').locator('.money')).toHaveText('-$200.00');
  await expect(rowWith(page, 'Overdrawn').locator('.money')).toHaveClass(/negative/);

  await rowWith(page, 'Overdrawn').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Current balance')).toHaveValue('-200');
  await page.getByLabel('Account name').fill('Overdrawn checking');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  const stored = (await read(server, '/accounts')).find((a) => a.id === main.id) as Row;
  expect(stored).toMatchObject({ name: 'Overdrawn checking', current_balance: -200 });

  await screenshotThemes(page, 'accounts', 'Accounts');
});

test('the default-account toggle sits at the left edge with its label beside it', async ({ page }) => {
  await openView(page, 'Accounts');
  await startAccount(page, 'Main checking');
  await expectToggleBesideLabel(page, 'Use as default account for bill pay', page.getByLabel('Account name'));
});

test('a click on a row opens its account for editing; its buttons keep their own panels', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  await write(server, 'POST', '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 900 });
  await openView(page, 'Accounts');
  await rowWith(page, 'Rainy day').locator('td').first().click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit account');
  await expect(page.getByLabel('Account name')).toHaveValue('Rainy day');
  await page.getByRole('button', { name: 'Close' }).click();

  await rowWith(page, 'Main').getByRole('button', { name: 'Update balance' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText(['Update balance']);
  await page.getByRole('button', { name: 'Close' }).click();
  await rowWith(page, 'Rainy day').getByRole('button', { name: 'Set default account to Rainy day' }).click();
  await expect(toast(page)).toContainText('Rainy day set as default account');
  await expect(page.locator('.slide-panel')).toHaveCount(0);
});

for (const size of [{ width: 900, height: 600 }, { width: 1280, height: 800 }]) {
  test(`at ${size.width} x ${size.height} a toast covers none of the open panel`, async ({ page, server }) => {
    await page.setViewportSize(size);
    await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
    await openView(page, 'Accounts');
    await startAccount(page, 'Visa', 'Credit card');
    await page.getByRole('button', { name: /Fixed monthly payment/ }).click();
    await page.getByLabel('Current balance').fill('3000');
    await page.getByRole('button', { name: 'Add card →' }).click();
    // The card is made and the panel for its payment bill opens while "Account created" shows.
    await expect(page.locator('.slide-panel-title')).toHaveText('Set up payment bill');
    await expect(toast(page)).toContainText('Account created');
    await page.locator('.slide-panel').evaluate((el) => Promise.all(el.getAnimations().map((a) => a.finished)));
    const panel = (await page.locator('.slide-panel').boundingBox())!;
    const shown = (await toast(page).boundingBox())!;
    expect(shown.x + shown.width, 'the toast\'s right edge against the panel\'s left edge').toBeLessThanOrEqual(panel.x);
    expect(shown.x).toBeGreaterThanOrEqual(0);
  });
}

test("a rename opened before another page's balance update keeps that balance", async ({ page, server, browser }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 1500 });
  await openView(page, 'Accounts');
  await rowWith(page, 'Main').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Current balance')).toHaveValue('1500');

  const other = await browser.newContext();
  try {
    const pageB = await other.newPage();
    await pageB.clock.setFixedTime(localNoon(server.today));
    await openView(pageB, 'Accounts');
    await rowWith(pageB, 'Main').getByRole('button', { name: 'Update balance' }).click();
    await pageB.getByLabel('Current balance').fill('1750.25');
    await pageB.getByRole('dialog').getByRole('button', { name: 'Update balance' }).click();
    await expect(toast(pageB)).toContainText('Balance updated');
  } finally {
    await other.close();
  }

  await page.getByLabel('Account name').fill('Household checking');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  expect(await accountNamed(server, 'Household checking')).toMatchObject({ id: main.id, current_balance: 1750.25 });
  expect((await fileRows(server, `SELECT balance FROM balance_history WHERE account_id = ${main.id} ORDER BY id`)).at(-1)).toBe('1750.25');
  await expect(rowWith(page, 'Household checking').locator('.money')).toHaveText('$1,750.25');
});

// Stored rates with the shown percentage each must keep: an edit that changes only the name sends every rate
// back exactly as stored.
const storedRates = [
  { kind: 'savings', field: 'Annual interest rate (%)', rate: 0.06125, shown: '6.125' },
  { kind: 'investment', field: 'Expected annual growth rate (%)', rate: 0.2699, shown: '26.99' },
  { kind: 'credit_card', field: 'Annual interest rate / APR (%)', rate: 0.005, shown: '0.5' },
  { kind: 'line_of_credit', field: 'Annual interest rate (%)', rate: 0.01875, shown: '1.875' },
  { kind: 'savings', field: 'Annual interest rate (%)', rate: 0.0001, shown: '0.01' },
] as const;

test('an edit that changes only the name keeps every stored rate', async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  for (const [i, r] of storedRates.entries()) {
    await write(server, 'POST', '/accounts', {
      name: `Rated ${i}`, type: r.kind, current_balance: 1000, interest_rate: r.rate, cc_payment_type: r.kind === 'credit_card' ? 'minimum' : 'full',
      cc_payment_account_id: main.id, loc_payment_type: r.kind === 'line_of_credit' ? 'interest_only' : null,
    });
  }
  await openView(page, 'Accounts');
  for (const [i, r] of storedRates.entries()) {
    await rowWith(page, `Rated ${i}`).getByRole('button', { name: 'Edit' }).click();
    await expect(page.getByLabel(r.field)).toHaveValue(r.shown);
    await page.getByLabel('Account name').fill(`Kept ${i}`);
    await page.getByRole('button', { name: 'Save account' }).click();
    await expect(page.locator('.slide-panel')).toHaveCount(0);
    expect((await accountNamed(server, `Kept ${i}`)).interest_rate, `${r.kind} at ${r.rate}`).toBe(r.rate);
  }
});

test('a typed percentage is stored as its fraction, without float noise', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 5000 });
  await openView(page, 'Accounts');
  for (const [typed, stored] of [['1.88', 0.0188], ['1.875', 0.01875], ['26.99', 0.2699]] as const) {
    await rowWith(page, 'Rainy day').getByRole('button', { name: 'Edit' }).click();
    const advanced = page.getByRole('button', { name: /Advanced options/ });
    if ((await advanced.getAttribute('aria-expanded')) === 'false') await advanced.click();
    await page.getByLabel('Annual interest rate (%)').fill(typed);
    await page.getByRole('button', { name: 'Save account' }).click();
    await expect(page.locator('.slide-panel')).toHaveCount(0);
    expect((await accountNamed(server, 'Rainy day')).interest_rate, typed).toBe(stored);
  }
});

test("a line of credit's interest bill goes when its form says No and comes back with Yes", async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 4000 });
  const line = await write(server, 'POST', '/accounts', {
    name: 'HELOC', type: 'line_of_credit', current_balance: 5000, interest_rate: 0.085, loc_payment_type: 'interest_only', cc_payment_account_id: main.id,
  });
  const interestBills = async () => (await read(server, '/bills')).filter((b) => b.parent_account_id === line.id);
  expect(await interestBills()).toHaveLength(1);

  await openView(page, 'Accounts');
  await expect(rowWith(page, 'HELOC')).toContainText('Interest only');
  await rowWith(page, 'HELOC').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Auto-generate interest bill').selectOption({ label: "No — I'll manage payments via Bills" });
  await expect(page.getByLabel('Pay interest from')).toHaveCount(0);
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  expect((await accountNamed(server, 'HELOC')).loc_payment_type).toBeNull();
  expect(await interestBills()).toEqual([]);
  await expect(rowWith(page, 'HELOC')).not.toContainText('Interest only');

  await rowWith(page, 'HELOC').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Auto-generate interest bill')).toHaveValue('');
  await page.getByLabel('Auto-generate interest bill').selectOption({ label: 'Yes — add monthly interest bill automatically' });
  await page.getByLabel('Pay interest from').selectOption({ label: 'Main' });
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(page.locator('.slide-panel')).toHaveCount(0);
  expect((await accountNamed(server, 'HELOC')).loc_payment_type).toBe('interest_only');
  expect(await interestBills()).toMatchObject([{ label: 'HELOC payment', pay_from_account_id: main.id, pay_to_account_id: line.id }]);
  await expect(rowWith(page, 'HELOC')).toContainText('Interest only');
});

test('a name of only blanks cannot be saved, new or edited', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 2000 });
  await openView(page, 'Accounts');
  await page.getByRole('button', { name: '+ Add account' }).click();
  const save = page.getByRole('button', { name: 'Save account' });
  await expect(save).toBeDisabled();
  await page.getByLabel('Account name').fill('   ');
  await expect(save).toBeDisabled();
  await page.getByLabel('Type').selectOption({ label: 'Credit card' });
  await page.getByRole('button', { name: /Pay it off each month/ }).click();
  await page.getByLabel('Autopay from').selectOption({ label: 'Main' });
  await expect(page.getByRole('button', { name: 'Add card →' })).toBeDisabled();
  await page.getByLabel('Account name').fill('Amex');
  await expect(page.getByRole('button', { name: 'Add card →' })).toBeEnabled();
  await page.getByRole('button', { name: 'Close' }).click();

  await rowWith(page, 'Main').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Account name').fill(' ');
  await expect(save).toBeDisabled();
  await screenshotSizes(page, 'account-blank-name');
  await page.keyboard.press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit account');
  expect((await read(server, '/accounts')).map((a) => a.name)).toEqual(['Main']);
});

const deleteText = 'This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to your default account.';

test('deleting a card names the bill that will stay an expense and the transfer that will no longer move money', async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main checking', type: 'checking', current_balance: 3000 });
  const savings = await write(server, 'POST', '/accounts', { name: 'Savings', type: 'savings', current_balance: 8000 });
  await write(server, 'PATCH', '/settings', { default_account_id: main.id });
  // Its own payment bill goes with the card, so the confirmation does not list it.
  const card = await write(server, 'POST', '/accounts', {
    name: 'Visa', type: 'credit_card', current_balance: 1200, cc_payment_type: 'minimum', cc_monthly_payment: 35, cc_payment_account_id: main.id,
  });
  const topUp = await write(server, 'POST', '/bills', { label: 'Visa top-up', default_amount: 100, start_month: '2026-03-01', pay_from_account_id: main.id, pay_to_account_id: card.id });
  await write(server, 'POST', '/bills', { label: 'Rent', default_amount: 1500, start_month: '2026-03-01', pay_from_account_id: main.id });
  const payDown = await write(server, 'POST', '/one_time_transfers', { label: 'Pay down Visa', amount: 640, planned_month: '2026-05-01', from_account_id: savings.id, to_account_id: card.id });
  await write(server, 'POST', '/one_time_transfers', { label: 'Bonus to savings', amount: 900, planned_month: '2026-06-01', from_account_id: main.id, to_account_id: savings.id });

  await openView(page, 'Accounts');
  await rowWith(page, 'Visa').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    `Delete "Visa"?${deleteText}Bills that pay into it will stay as expenses: Visa top-up.Transfers into it will no longer move money: Pay down Visa.`,
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');
  expect((await read(server, '/bills')).find((b) => b.id === topUp.id)).toMatchObject({ pay_to_account_id: null, is_active: 1 });
  expect((await read(server, '/one_time_transfers')).find((t) => t.id === payDown.id)).toMatchObject({ to_account_id: null });
});

type Balances = { months: Record<string, { account_balances: Record<string, number>; bills_applied?: Record<string, number> }> };

// What the forecast's May did to an account: its May balance less its April one.
const mayChange = (p: Balances, id: number) => p.months['2026-05-01'].account_balances[String(id)] - p.months['2026-04-01'].account_balances[String(id)];

test("deleting Sam's account names the transfers that Alex's account will pay, and Events then shows them so", async ({ page, server }) => {
  const couple = await seedCouple(server);
  const before = (await write(server, 'POST', '/projection', {})) as Balances;
  // Alex: salary 4,200 less rent 1,800, the allowance 200 and the 300 to Sam; Sam's 500 comes out of Sam's own.
  expect([mayChange(before, couple.alex), mayChange(before, couple.savings)]).toEqual([1900, 500]);

  await openView(page, 'Accounts');
  await rowWith(page, 'Sam checking').getByRole('button', { name: 'Delete' }).click();
  const takeOver = 'Alex checking, the first checking account';
  await expect(page.locator('.confirm-message')).toHaveText(
    'Delete "Sam checking"?' +
      `This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to ${takeOver}.` +
      `Transfers from it will be paid from ${takeOver}: Sam to savings.` +
      'Bills that pay into it will stay as expenses: Allowance for Sam.' +
      'Transfers into it will no longer move money: Alex to Sam.',
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');

  // Sam's salary, phone bill and the 500 to savings now go through Alex's account; the 300 to Sam moves nothing.
  const after = (await write(server, 'POST', '/projection', {})) as Balances;
  expect([mayChange(after, couple.alex), mayChange(after, couple.savings)]).toEqual([4200 + 3100 - 1800 - 65 - 200 - 500, 500]);

  await openView(page, 'Events');
  await expect(rowWith(page, 'Sam to savings')).toContainText('Default account (Alex checking) → Joint savings');
  await expect(rowWith(page, 'Alex to Sam')).toContainText('Alex checking → (no account)');
});

test('a couple merging two plans: each delete names what will stop moving money and what the next account will pay', async ({ page, server }) => {
  const couple = await seedMergedCouple(server);
  const forecast = async () => (await write(server, 'POST', '/projection', {})) as Balances;
  const aprilChange = (p: Balances, id: number) => p.months['2026-04-01'].account_balances[String(id)] - p.months['2026-03-01'].account_balances[String(id)];
  // Joint: Riley's 500 in, the rent and the allowance out.
  expect(aprilChange(await forecast(), couple.joint)).toBe(500 - 1800 - 200);

  await openView(page, 'Accounts');
  await rowWith(page, 'Riley checking').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    `Delete "Riley checking"?${deleteText}These will no longer move money (they would be paid from the account they pay into): Riley to joint.`,
  );
  await screenshotSizes(page, 'accounts-delete-stops');
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');
  // Riley's salary now goes to Joint, and Riley's 500 would come out of Joint into Joint: it moves nothing.
  const afterRiley = await forecast();
  expect(aprilChange(afterRiley, couple.joint)).toBe(3000 - 1800 - 200);
  const rileyToJoint = (await read(server, '/bills')).find((b) => b.label === 'Riley to joint')!;
  expect(afterRiley.months['2026-04-01'].bills_applied).not.toHaveProperty(String(rileyToJoint.id));

  // The Bills row says so; the couple deletes the bill.
  await openView(page, 'Bills');
  await expect(rowWith(page, 'Riley to joint')).toContainText('Not paid: no other account pays it');
  await rowWith(page, 'Riley to joint').getByRole('button', { name: 'Delete' }).click();
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(rowWith(page, 'Riley to joint')).toHaveCount(0);

  await openView(page, 'Accounts');
  await rowWith(page, 'Joint checking').getByRole('button', { name: 'Delete' }).click();
  const takeOver = 'Sam checking, the first checking account';
  await expect(page.locator('.confirm-message')).toHaveText(
    'Delete "Joint checking"?' +
      `This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to ${takeOver}.` +
      `Transfers and bills from it will be paid from ${takeOver}: Sam to savings, Top up savings and Rent.` +
      'These will no longer move money (they would be paid from the account they pay into): Allowance for Sam.',
  );
  await screenshotSizes(page, 'accounts-delete-default');
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');
  // Sam's account takes both salaries and pays the rent and the two transfers; the allowance moves nothing.
  const afterJoint = await forecast();
  expect([aprilChange(afterJoint, couple.sam), mayChange(afterJoint, couple.sam), mayChange(afterJoint, couple.savings)]).toEqual([
    2800 + 3000 - 1800,
    2800 + 3000 - 1800 - 500 - 50,
    550,
  ]);
});

test('a long list in the delete confirmation is cut to five and shown whole', async ({ page, server }) => {
  const errors = pageErrors(page);
  const main = await write(server, 'POST', '/accounts', { name: 'Main checking', type: 'checking', current_balance: 3000 });
  await write(server, 'PATCH', '/settings', { default_account_id: main.id });
  const card = await write(server, 'POST', '/accounts', { name: 'Household rewards card', type: 'credit_card', current_balance: 900, cc_payment_type: 'full' });
  const bills = ['Groceries top-up for the household card', 'Streaming services', 'Kids’ school lunches', 'Fuel for both cars', 'Pharmacy', 'Gym', 'Holiday fund'];
  for (const label of bills) {
    await write(server, 'POST', '/bills', { label, default_amount: 50, start_month: '2026-03-01', pay_from_account_id: main.id, pay_to_account_id: card.id });
  }
  for (const [label, month] of [['Pay down the rewards card after the tax refund arrives', '2026-05-01'], ['Year-end bonus', '2026-12-01']]) {
    await write(server, 'POST', '/one_time_transfers', { label, amount: 500, planned_month: month, from_account_id: main.id, to_account_id: card.id });
  }

  await openView(page, 'Accounts');
  await rowWith(page, 'Household rewards card').getByRole('button', { name: 'Delete' }).click();
  // The bills list in their listed order: by sort order, then label.
  await expect(page.locator('.confirm-message')).toContainText(
    'Bills that pay into it will stay as expenses: Fuel for both cars, Groceries top-up for the household card, Gym, Holiday fund, Kids’ school lunches and 2 more.',
  );
  await expect(page.locator('.confirm-message')).toContainText(
    'Transfers into it will no longer move money: Pay down the rewards card after the tax refund arrives and Year-end bonus.',
  );
  for (const size of [{ width: 900, height: 600 }, { width: 1280, height: 800 }]) {
    await page.setViewportSize(size);
    await expectShownWhole(page, errors, `the confirmation at ${size.width} x ${size.height}`);
  }
  await screenshotSizes(page, 'accounts-delete-long-list');
});

test('deleting the default account names the account that takes over, and the forms name it too', async ({ page, server }) => {
  const emergency = await write(server, 'POST', '/accounts', { name: 'Emergency fund', type: 'savings', current_balance: 12000 });
  const joint = await write(server, 'POST', '/accounts', { name: 'Joint checking', type: 'checking', current_balance: 2500 });
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 400, cc_payment_type: 'full' });
  await write(server, 'PATCH', '/settings', { default_account_id: joint.id });
  await write(server, 'POST', '/bills', { label: 'Rent', default_amount: 1500, start_month: '2026-03-01' });

  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  const payFrom = page.getByLabel('Pay from account');
  await expect(payFrom.locator('option').first()).toHaveText('Default account');
  await page.getByRole('button', { name: 'Cancel' }).click();

  await openView(page, 'Accounts');
  await rowWith(page, 'Joint checking').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    'Delete "Joint checking"?This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to Emergency fund, the first remaining account.' +
      // The rent and the Visa's own payment name no paying account: the default paid them.
      'Bills from it will be paid from Emergency fund, the first remaining account: Rent and Visa payment.',
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Account deleted');
  expect((await read<Row>(server, '/settings')).default_account_id).toBeNull();
  expect((await read(server, '/accounts')).map((a) => a.id)).toContain(emergency.id);

  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await expect(payFrom.locator('option').first()).toHaveText('Default account (none set: Emergency fund is used)');
  await expect(payFrom).toHaveAttribute('title', 'Default account (none set: Emergency fund is used)');
  await payFrom.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'bill-form-no-default');
});

test('a balance pasted in accounting form, or with a true minus sign, is stored negative', async ({ page, server }) => {
  await openView(page, 'Accounts');
  await startAccount(page, 'Joint checking');
  await page.getByLabel('Current balance').fill('(500)');
  await expect(page.getByLabel('Current balance')).toHaveValue('(500)');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account created');
  expect((await accountNamed(server, 'Joint checking')).current_balance).toBe(-500);
  await expect(rowWith(page, 'Joint checking').locator('.money')).toHaveText('-$500.00');

  await rowWith(page, 'Joint checking').getByRole('button', { name: 'Update balance' }).click();
  await page.getByLabel('Current balance').fill('−1,250.75');
  await page.getByRole('button', { name: 'Update balance' }).last().click();
  await expect(toast(page)).toContainText('Balance updated');
  expect((await accountNamed(server, 'Joint checking')).current_balance).toBe(-1250.75);
});

test('a decimal comma in a percent field is refused there, and nothing is stored until it is a point', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 5000, interest_rate: 0.04 });
  await openView(page, 'Accounts');
  const save = page.getByRole('button', { name: 'Save account' });
  const rate = page.getByLabel('Annual interest rate (%)');
  const refusal = page.locator('.field', { has: rate }).getByRole('alert');

  await startAccount(page, 'Holiday fund', 'Savings');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await rate.fill('6,125');
  await expect(rate).toHaveValue('6,125');
  await expect(refusal).toHaveText('Use a point for decimals: 6.125');
  await expect(rate).toHaveAttribute('aria-describedby', (await refusal.getAttribute('id'))!);
  await expect(save).toBeDisabled();
  await rate.press('Enter');
  await screenshotSizes(page, 'account-percent-comma');
  expect((await read(server, '/accounts')).map((a) => a.name)).toEqual(['Rainy day']);
  await rate.fill('6.125');
  await expect(refusal).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Account created');
  expect((await accountNamed(server, 'Holiday fund')).interest_rate).toBe(0.06125);

  // In an edit the same text would have stored 6,125 %.
  await rowWith(page, 'Rainy day').getByRole('button', { name: 'Edit' }).click();
  await rate.fill('6,125');
  await expect(refusal).toHaveText('Use a point for decimals: 6.125');
  await expect(save).toBeDisabled();
  await rate.press('Enter');
  await page.getByRole('button', { name: 'Close' }).click();
  expect((await accountNamed(server, 'Rainy day')).interest_rate).toBe(0.04);
});

test("a new account's rate of 100% or more is stored as its field showed it", async ({ page, server }) => {
  await openView(page, 'Accounts');
  await startAccount(page, 'Store card', 'Credit card');
  await page.getByRole('button', { name: /Minimum payment/ }).click();
  await page.getByLabel('Current balance').fill('300');
  await page.getByLabel('Interest rate / APR (%)').fill('150');
  await page.getByRole('button', { name: 'Add card →' }).click();
  await expect(toast(page)).toContainText('Account created');
  expect((await accountNamed(server, 'Store card')).interest_rate).toBe(1.5);
  await rowWith(page, 'Store card').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Annual interest rate / APR (%)')).toHaveValue('150');
});

test("a line of credit's interest with no account chosen names the account that pays it", async ({ page, server }) => {
  const { line } = await seedStudent(server);
  await openView(page, 'Accounts');
  await rowWith(page, 'Student line').getByRole('button', { name: 'Edit' }).click();
  const payer = page.getByLabel('Pay interest from');
  await expect(payer).toHaveValue('');
  await expect(payer.locator('option')).toHaveText(['Default account (none set: Visa is used)']);
  await page.getByLabel('Account name').fill('Student line of credit');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  expect((await read(server, '/accounts')).find((a) => a.id === line)).toMatchObject({ name: 'Student line of credit', cc_payment_account_id: null });
});

test("a card's fixed payment typed in accounting form is refused in the field, and the mode stays", async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking' });
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 3200, cc_payment_type: 'minimum', cc_payment_account_id: main.id, interest_rate: 0.2 });

  await openView(page, 'Accounts');
  await rowWith(page, 'Visa').getByRole('button', { name: 'Change mode' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByLabel('Payment mode').selectOption('fixed');
  await dialog.getByRole('textbox', { name: 'Fixed monthly payment' }).fill('(300)');
  await expect(dialog.locator('.field-error')).toHaveText('Enter an amount of 0 or more');
  await expect(dialog.getByRole('button', { name: 'Change mode' })).toBeDisabled();
  await dialog.getByRole('textbox', { name: 'Fixed monthly payment' }).press('Enter');

  const card = await accountNamed(server, 'Visa');
  expect([card.cc_payment_type, card.cc_fixed_amount]).toEqual(['minimum', null]);
});

type ProjectionDocument = { months: Record<string, { account_balances: Record<string, number>; bills_applied?: Record<string, number> }> };

// The first projected month with the account at 0 after owing, and what the projection pays on a bill this month.
async function projectedPayoff(server: DevServer, accountId: unknown, billId: unknown) {
  const projection = (await server.api('POST', '/projection', {})).body as ProjectionDocument;
  const months = Object.keys(projection.months);
  const paidOff = months.find((m) => projection.months[m].account_balances[String(accountId)] === 0);
  return { paidOff: paidOff ?? null, payment: projection.months[months[0]].bills_applied?.[String(billId)] ?? null };
}

const monthName = (month: string, style: 'long' | 'short') => {
  const [y, m] = month.split('-').map(Number);
  return `${new Date(y, m - 1, 1).toLocaleString('en-US', { month: style })} ${y}`;
};
const dollars = (x: number) => `$${x.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;

test('a card balance typed with a minus, as a bank shows it, is stored as owed and paid alike in every view', async ({ page, server }) => {
  const checking = await write(server, 'POST', '/accounts', { name: 'Student checking', type: 'checking', current_balance: 600 });
  await write(server, 'POST', '/income_streams', { scenario_id: 1, label: 'Campus job', amount: 700, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking.id });
  await openView(page, 'Accounts');
  await startAccount(page, 'Store card', 'Credit card');
  await page.getByRole('button', { name: /Minimum payment/ }).click();
  const balance = page.getByLabel('Current balance');
  await balance.fill('−450.00');
  await expect(page.locator('.field', { has: balance })).toContainText('Stored as $450.00 owed');
  await page.getByLabel('Interest rate / APR (%)').fill('24.99');
  await page.getByRole('button', { name: 'Add card →' }).click();
  await expect(toast(page)).toContainText('Account created');
  const card = await accountNamed(server, 'Store card');
  expect(card.current_balance).toBe(450);

  const bill = (await read(server, '/bills')).find((b) => b.pay_to_account_id === card.id) as Row;
  const listed = bill.display_amount as number;
  const before = await projectedPayoff(server, card.id, bill.id);
  expect(before.paidOff).not.toBeNull();
  expect(listed).toBeGreaterThan(0);
  expect(listed).toBe(before.payment);

  await openView(page, 'Bills');
  await expect(rowWith(page, String(bill.label))).toContainText(dollars(listed));
  await openView(page, 'Cash Flow');
  await expect(page.locator('.cf-row', { hasText: String(bill.label) }).locator('.cf-row-amount')).toHaveText(`−${dollars(listed)}`);
  await openView(page, 'Dashboard');
  await expect(page.getByTitle('Click to update Store card')).toContainText(`Paid off ${monthName(before.paidOff!, 'short')}`);

  await openView(page, 'Prune');
  const tile = page.locator('.prune-tile', { hasText: 'Store card' });
  await expect(tile.locator('.prune-tile-balance')).toHaveText('$450.00');
  await expect(tile.locator('.prune-tile-pace-month')).toContainText(monthName(before.paidOff!, 'long'));
  await page.getByRole('button', { name: 'Preview' }).click();
  await page.getByRole('button', { name: 'Apply strategy' }).click();
  await expect(toast(page)).toContainText('Strategy applied — charts updated');
  const after = await projectedPayoff(server, card.id, bill.id);
  await expect(page.locator('.prune-applied')).toContainText(`Projected debt-free: ${monthName(after.paidOff!, 'long')}.`);
});

test('a card balance an older version stored negative is read as the amount owed', async ({ page, server }) => {
  const checking = await write(server, 'POST', '/accounts', { name: 'Student checking', type: 'checking', current_balance: 600 });
  const card = await write(server, 'POST', '/accounts', {
    name: 'Store card', type: 'credit_card', current_balance: 450, interest_rate: 0.2499, cc_payment_type: 'minimum', cc_payment_account_id: checking.id,
  });
  const bill = (await read(server, '/bills')).find((b) => b.pay_to_account_id === card.id) as Row;
  const payment = bill.display_amount as number;
  expect(payment).toBeGreaterThan(0);
  await promisify(execFile)('sqlite3', [server.dbPath, `UPDATE accounts SET current_balance = -450 WHERE id = ${String(card.id)}`]);

  await openView(page, 'Accounts');
  await expect(rowWith(page, 'Store card')).toContainText('−$450.00');
  await rowWith(page, 'Store card').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Current balance')).toHaveValue('450');
  await page.getByLabel('Account name').fill('Campus store card');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');
  expect(Math.abs((await accountNamed(server, 'Campus store card')).current_balance as number)).toBe(450);

  await openView(page, 'Prune');
  await expect(page.locator('.prune-tile', { hasText: 'Campus store card' }).locator('.prune-tile-balance')).toHaveText('$450.00');

  // The bill list computes the payment from the amount owed too.
  const listed = (await read(server, '/bills')).find((b) => b.id === bill.id) as Row;
  expect(listed.display_amount).toBe(payment);
  await openView(page, 'Bills');
  await expect(rowWith(page, String(bill.label))).toContainText(dollars(payment));
});

test("a card's credit limit typed negative, its balance or rate past the largest the forecast carries, is refused in the field and nothing is sent", async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 3200, credit_limit: 5000, cc_payment_type: 'minimum', interest_rate: 0.2 });
  const sent: string[] = [];
  page.on('request', (r) => r.method() === 'PATCH' && sent.push(new URL(r.url()).pathname));
  await openView(page, 'Accounts');
  await rowWith(page, 'Visa').getByRole('button', { name: 'Edit' }).click();
  const save = page.getByRole('button', { name: 'Save account' });
  const limit = page.getByLabel('Credit limit');
  await limit.fill('-5000');
  await expect(page.locator('.record-form .field-error')).toHaveText('Enter an amount of 0 or more');
  await expect(save).toBeDisabled();
  await screenshotSizes(page, 'account-credit-limit-negative');
  await limit.press('Enter');
  await limit.fill('6000');
  // A balance takes a sign, and its bound says so.
  const balance = page.getByLabel('Current balance');
  await balance.fill('-1,000,000,000,000.01');
  await expect(page.locator('.record-form .field-error')).toHaveText('Enter an amount from -1,000,000,000,000 to 1,000,000,000,000');
  await expect(save).toBeDisabled();
  await balance.fill('3200');
  const rate = page.getByLabel('Annual interest rate / APR (%)');
  await rate.fill('500.01');
  await expect(page.locator('.record-form .field-error')).toHaveText('Enter a rate from -500% to 500%');
  await expect(save).toBeDisabled();
  // Seen in the smaller window too.
  await page.setViewportSize({ width: 900, height: 600 });
  await rate.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'account-rate-past-bound');
  await rate.press('Enter');
  expect(sent).toEqual([]);
  expect(await accountNamed(server, 'Visa')).toMatchObject({ credit_limit: 5000, interest_rate: 0.2 });

  await rate.fill('500');
  await save.click();
  await expect(toast(page)).toContainText('Account updated');
  expect(await accountNamed(server, 'Visa')).toMatchObject({ credit_limit: 6000, interest_rate: 5 });
});

test('a second account of a name already used is noted, saved, and told apart wherever accounts are offered', async ({ page, server }) => {
  const first = await write(server, 'POST', '/accounts', { name: 'Checking', type: 'checking', current_balance: 1500 });
  await openView(page, 'Accounts');
  await startAccount(page, ' checking ');
  const name = page.getByLabel('Account name');
  const note = page.locator('.field', { has: name }).locator('.field-hint');
  await expect(note).toHaveText('Another account is already named Checking');
  await name.fill('Checking two');
  await expect(note).toHaveCount(0);
  await name.fill('Checking');
  await expect(note).toHaveText('Another account is already named Checking');
  await page.getByLabel('Current balance').fill('300');
  await screenshotSizes(page, 'accounts-namesake-note');
  // A note, not a refusal: two plans merged may keep two accounts of one name.
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account created');
  const second = (await read(server, '/accounts')).find((a) => a.id !== first.id) as Row;
  expect(second).toMatchObject({ name: 'Checking', current_balance: 300 });

  // An account is no namesake of itself.
  await write(server, 'POST', '/accounts', { name: 'Rainy day', type: 'savings', current_balance: 50 });
  await page.reload();
  await openView(page, 'Accounts');
  await rowWith(page, 'Rainy day').getByRole('button', { name: 'Edit' }).click();
  await expect(note).toHaveCount(0);
  await name.fill('CHECKING');
  await expect(note).toHaveText('Another account is already named Checking');
  await page.getByRole('button', { name: 'Cancel' }).click();

  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  const payFrom = page.getByLabel('Pay from account');
  await expect(payFrom.locator('option')).toHaveText([/^Default account/, 'Checking (checking, $1,500.00)', 'Checking (checking, $300.00)', 'Rainy day']);
  await page.getByLabel('Label').fill('Rent');
  await page.getByLabel('Amount').fill('900');
  await payFrom.selectOption({ label: 'Checking (checking, $300.00)' });
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill added');
  expect((await read(server, '/bills')).find((b) => b.label === 'Rent')).toMatchObject({ pay_from_account_id: second.id });

  await openView(page, 'Events');
  await page.getByRole('button', { name: '+ Add transfer' }).click();
  await expect(page.getByLabel('From account').locator('option')).toHaveText([
    /^Default account/, 'Checking (checking, $1,500.00)', 'Checking (checking, $300.00)', 'Rainy day (savings)',
  ]);
});

test('a line of credit that no bill pays says it grows by its interest, in its form and on its tile', async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 4000 });
  const line = await write(server, 'POST', '/accounts', {
    name: 'HELOC', type: 'line_of_credit', current_balance: 12000, interest_rate: 0.085, loc_payment_type: 'interest_only', cc_payment_account_id: main.id,
  });
  const grows = 'No bill pays this line: it grows by its interest each month';
  await openView(page, 'Accounts');
  await rowWith(page, 'HELOC').getByRole('button', { name: 'Edit' }).click();
  const choice = page.getByLabel('Auto-generate interest bill');
  const field = page.locator('.field', { has: choice });
  await expect(field).not.toContainText(grows);
  await choice.selectOption({ label: "No — I'll manage payments via Bills" });
  await expect(field.locator('.field-hint')).toHaveText(grows);
  await screenshotSizes(page, 'accounts-line-unpaid');
  await page.getByRole('button', { name: 'Save account' }).click();
  await expect(toast(page)).toContainText('Account updated');

  // Unpaid, the line owes a month's interest more at each month's end.
  const projection = (await server.api('POST', '/projection', {})).body as ProjectionDocument;
  const owed = ['2026-03-01', '2026-04-01', '2026-05-01'].map((m) => projection.months[m].account_balances[String(line.id)]);
  expect(owed).toEqual([-12085, -12170.6, -12256.81]);

  await rowWith(page, 'HELOC').getByRole('button', { name: 'Edit' }).click();
  await expect(field.locator('.field-hint')).toHaveText(grows);
  await page.getByRole('button', { name: 'Cancel' }).click();
  await openView(page, 'Dashboard');
  await page.getByRole('button', { name: 'Choose which accounts to show' }).click();
  await page.getByRole('checkbox', { name: 'HELOC' }).check();
  await page.getByRole('button', { name: 'Choose which accounts to show' }).click();
  const tile = page.getByTitle('Click to update HELOC');
  await expect(tile.locator('.tile-status')).toHaveText(grows);
  await screenshotSizes(page, 'dashboard-line-unpaid');

  // A bill of the user's own that pays the line: the line is paid, and neither says so any more.
  await write(server, 'POST', '/bills', { label: 'HELOC paydown', default_amount: 200, start_month: '2026-03-01', pay_from_account_id: main.id, pay_to_account_id: line.id });
  await page.reload();
  await expect(page.getByTitle('Click to update HELOC').locator('.tile-status')).not.toHaveText(grows);
  await openView(page, 'Accounts');
  await rowWith(page, 'HELOC').getByRole('button', { name: 'Edit' }).click();
  await expect(field).not.toContainText(grows);
});
