// The Events view against the dev server: each flow read back through the API.
import { expect, test } from './fixture';
import { violations } from './a11y';
import { seedCouple } from './coupleHousehold';
import { monthChange, seedRetiree, type Forecast } from './retireeHousehold';
import { openView, read, rowWith, screenshotSizes, screenshotThemes, toast, write, type Row } from './viewHelpers';

test('income events group by year; edit one, delete one', async ({ page, server }) => {
  await write(server, 'POST', '/one_time_income', { label: 'Tax refund', amount: 1200, planned_month: '2026-04-01' });
  await write(server, 'POST', '/one_time_income', { label: 'Bonus', amount: 5000, planned_month: '2026-12-01' });
  await write(server, 'POST', '/one_time_income', { label: 'Inheritance', amount: 20000, planned_month: '2031-06-01' });
  await openView(page, 'Events');

  const groups = page.locator('.year-group-header');
  await expect(groups).toHaveText(['▼ 2026 2 events', '▼ 2031 1 event']);
  await groups.nth(0).click();
  await groups.nth(1).click();
  await expect(groups).toHaveText(['▶ 2026 2 events', '▶ 2031 1 event']);
  await page.getByRole('button', { name: 'Expand all' }).click();
  await expect(page.getByRole('button', { name: 'Collapse all' }).first()).toBeVisible();

  await rowWith(page, 'Bonus').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit income event');
  await page.getByLabel('Amount').fill('6,500');
  await page.getByRole('button', { name: 'Save income' }).click();
  await expect(toast(page)).toContainText('Income event updated');
  const bonus = (await read(server, '/one_time_income')).find((i) => i.label === 'Bonus') as Row;
  expect(bonus.amount).toBe(6500);

  await rowWith(page, 'Tax refund').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText('Delete "Tax refund"?');
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Deleted');
  expect((await read(server, '/one_time_income')).map((i) => i.label)).toEqual(['Bonus', 'Inheritance']);
  await expect(groups).toHaveText(['▼ 2026 1 event', '▼ 2031 1 event']);
});

test('a transfer never goes to the account it leaves', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking' });
  await write(server, 'POST', '/accounts', { name: 'Equity line', type: 'line_of_credit', current_balance: 0 });
  await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', cc_payment_type: 'minimum' });
  await openView(page, 'Events');
  await page.getByRole('button', { name: '+ Add transfer' }).click();
  const to = page.getByLabel('To account');
  await expect(to.locator('option')).toHaveText(['Select account…', 'Equity line (line of credit)', 'Main (checking)', 'Visa (credit card)']);
  await page.getByLabel('From account').selectOption({ label: 'Main (checking)' });
  await expect(to.locator('option')).toHaveText(['Select account…', 'Equity line (line of credit)', 'Visa (credit card)']);
  await to.selectOption({ label: 'Visa (credit card)' });
  await page.getByLabel('Label').fill('Pay down Visa');
  await page.getByLabel('Amount').fill('750');
  await page.getByRole('button', { name: 'Save transfer' }).click();
  await expect(toast(page)).toContainText('Transfer added');
  await expect(rowWith(page, 'Pay down Visa')).toContainText('Main → Visa');
  expect(await read(server, '/one_time_transfers')).toMatchObject([{ label: 'Pay down Visa', amount: 750, planned_month: '2026-03-01' }]);
});

test('a transfer into a deleted card moves nothing, shows no account and must get one to be saved', async ({ page, server }) => {
  const everyday = await write(server, 'POST', '/accounts', { name: 'Everyday', type: 'checking', current_balance: 1000 });
  const savings = await write(server, 'POST', '/accounts', { name: 'Savings', type: 'savings', current_balance: 5000 });
  const visa = await write(server, 'POST', '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 640, cc_payment_type: 'full', cc_payment_account_id: everyday.id });
  await write(server, 'POST', '/one_time_transfers', { label: 'Pay off Visa', amount: 640, planned_month: '2026-05-01', from_account_id: savings.id, to_account_id: visa.id });
  await write(server, 'DELETE', `/accounts/${String(visa.id)}`);

  // A move between one's own accounts never changes net worth; into no account it moves nothing at all.
  const projection = (await write(server, 'POST', '/projection', {})) as { months: Record<string, { net_worth: number; account_balances: Record<string, number> }> };
  for (const month of ['2026-04-01', '2026-05-01']) {
    expect(projection.months[month].net_worth, month).toBe(6000);
    expect(projection.months[month].account_balances[String(savings.id)], month).toBe(5000);
  }

  await openView(page, 'Events');
  await expect(rowWith(page, 'Pay off Visa')).toContainText('Savings → (no account)');
  await rowWith(page, 'Pay off Visa').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit transfer');
  const save = page.getByRole('button', { name: 'Save transfer' });
  await expect(page.getByLabel('To account')).toHaveValue('');
  await expect(save).toBeDisabled();
  await page.getByLabel('To account').selectOption({ label: 'Everyday (checking)' });
  await expect(save).toBeEnabled();
  await page.getByRole('button', { name: 'Cancel' }).click();

  await page.getByRole('button', { name: '+ Add transfer' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('New transfer');
  await page.getByLabel('Label').fill('Top up');
  await page.getByLabel('Amount').fill('200');
  await page.getByLabel('From account').selectOption({ label: 'Everyday (checking)' });
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('New transfer');
  await page.getByLabel('To account').selectOption({ label: 'Savings (savings)' });
  await save.click();
  await expect(toast(page)).toContainText('Transfer added');
  const stored = await read(server, '/one_time_transfers');
  expect(stored.find((t) => t.label === 'Pay off Visa')).toMatchObject({ from_account_id: savings.id, to_account_id: null });
  expect(stored.find((t) => t.label === 'Top up')).toMatchObject({ amount: 200, from_account_id: everyday.id, to_account_id: savings.id });
});

test('a milestone keeps its day for display and needs a label', async ({ page, server }) => {
  await write(server, 'POST', '/one_time_expenses', { label: 'Europe trip', amount: 6000, planned_month: '2027-07-01' });
  await write(server, 'POST', '/one_time_income', { label: 'Car sale', amount: 9000, planned_month: '2026-06-01' });
  await openView(page, 'Events');
  await page.getByRole('button', { name: '+ Add milestone' }).click();
  await page.getByLabel('Label').fill('Retire');
  await page.getByLabel('Date').fill('2030-06-05');
  await page.getByRole('button', { name: '🏖️' }).click();
  await page.getByRole('button', { name: 'Save milestone' }).click();
  await expect(toast(page)).toContainText('Milestone added');
  expect(await read(server, '/milestones')).toMatchObject([{ label: 'Retire', planned_month: '2030-06-01', planned_date: '2030-06-05', emoji: '🏖️' }]);
  await expect(rowWith(page, 'Retire')).toContainText('Jun 5, 2030');
  await expect(rowWith(page, 'Retire')).toContainText('Dashboard');

  const posts: string[] = [];
  page.on('request', (r) => r.method() === 'POST' && posts.push(r.url()));
  await page.getByRole('button', { name: '+ Add milestone' }).click();
  await page.getByLabel('Label').fill('   ');
  await page.getByLabel('Date').fill('2031-01-01');
  await expect(page.getByRole('button', { name: 'Save milestone' })).toBeDisabled();
  await page.getByLabel('Label').press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('New milestone');
  expect(posts).toEqual([]);
  expect(await read(server, '/milestones')).toHaveLength(1);
  await page.getByRole('button', { name: 'Close' }).click();

  await screenshotThemes(page, 'events', 'Events');
});

test('the year groups of a list share one set of column widths', async ({ page, server }) => {
  await write(server, 'POST', '/one_time_income', { label: 'Gift', amount: 50, planned_month: '2026-04-01' });
  await write(server, 'POST', '/one_time_income', { label: 'Sale of the old car — private buyer', amount: 11250.75, planned_month: '2027-05-01' });
  await write(server, 'POST', '/one_time_income', { label: 'Bonus', amount: 900, planned_month: '2028-12-01' });
  await openView(page, 'Events');
  await expect(page.locator('.year-group-header')).toHaveCount(3);
  const edges = async (text: string) => {
    const cells = page.locator('.view-section').first().locator('tbody tr', { hasText: text }).locator('td');
    return cells.evaluateAll((tds) => tds.map((td) => Math.round(td.getBoundingClientRect().right)));
  };
  const gift = await edges('Gift');
  expect(await edges('Sale of the old car')).toEqual(gift);
  expect(await edges('Bonus')).toEqual(gift);
});

test('a one-time item of only blanks for a label cannot be saved', async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking' });
  await write(server, 'POST', '/accounts', { name: 'Savings', type: 'savings' });
  const trip = await write(server, 'POST', '/one_time_expenses', { label: 'Europe trip', amount: 6000, planned_month: '2027-07-01' });
  await openView(page, 'Events');
  for (const [add, save] of [['+ Add income event', 'Save income'], ['+ Add expense', 'Save expense'], ['+ Add transfer', 'Save transfer']] as const) {
    await page.getByRole('button', { name: add }).click();
    await expect(page.getByRole('button', { name: save })).toBeDisabled();
    await page.getByLabel('Label').fill('  ');
    await page.getByLabel('Amount').fill('500');
    if (add === '+ Add transfer') await page.getByLabel('To account').selectOption({ label: 'Savings (savings)' });
    await expect(page.getByRole('button', { name: save })).toBeDisabled();
    await page.getByLabel('Label').fill('Gift');
    await expect(page.getByRole('button', { name: save })).toBeEnabled();
    await page.getByRole('button', { name: 'Close' }).click();
  }
  await rowWith(page, 'Europe trip').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Label').fill(' ');
  await expect(page.getByRole('button', { name: 'Save expense' })).toBeDisabled();
  await screenshotSizes(page, 'events-expense-blank-label');
  await page.getByLabel('Label').press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit planned expense');
  expect((await read(server, '/one_time_expenses')).map((e) => [e.id, e.label])).toEqual([[trip.id, 'Europe trip']]);
  expect(await read(server, '/one_time_income')).toEqual([]);
  expect(await read(server, '/one_time_transfers')).toEqual([]);
});

type Balances = { months: Record<string, { account_balances: Record<string, number> }> };

test('a transfer saved with "Default account" names the account that pays it, as the forecast moves it', async ({ page, server }) => {
  const couple = await seedCouple(server);
  const before = (await write(server, 'POST', '/projection', {})) as Balances;
  await openView(page, 'Events');
  await page.getByRole('button', { name: '+ Add transfer' }).click();
  const from = page.getByLabel('From account');
  await expect(from).toHaveValue('');
  await expect(from.locator('option').first()).toHaveText('Default account (none set: Alex checking is used)');
  await page.getByLabel('To account').selectOption({ label: 'Joint savings (savings)' });
  await page.getByLabel('Label').fill('Top up savings');
  await page.getByLabel('Amount').fill('50');
  await page.getByRole('button', { name: 'Save transfer' }).click();
  await expect(toast(page)).toContainText('Transfer added');
  await expect(rowWith(page, 'Top up savings')).toContainText('Default account (Alex checking) → Joint savings');
  expect((await read(server, '/one_time_transfers')).find((t) => t.label === 'Top up savings')).toMatchObject({ from_account_id: null, to_account_id: couple.savings });

  // The forecast takes the $50 out of Alex's account, the one the route names.
  const after = (await write(server, 'POST', '/projection', {})) as Balances;
  const moved = (id: number) => after.months['2026-03-01'].account_balances[String(id)] - before.months['2026-03-01'].account_balances[String(id)];
  expect([moved(couple.alex), moved(couple.sam), moved(couple.savings)]).toEqual([-50, 0, 50]);

  // Editing keeps the choice and sends no paying account again.
  await rowWith(page, 'Top up savings').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit transfer');
  await expect(from).toHaveValue('');
  await expect(from.locator('option:checked')).toHaveText('Default account (none set: Alex checking is used)');
  await page.getByLabel('Amount').fill('75');
  await page.getByRole('button', { name: 'Save transfer' }).click();
  await expect(toast(page)).toContainText('Transfer updated');
  expect((await read(server, '/one_time_transfers')).find((t) => t.label === 'Top up savings')).toMatchObject({ amount: 75, from_account_id: null });
});

test("an emptied amount holds an item's save, new or edited; a 0 typed is stored as 0", async ({ page, server }) => {
  await write(server, 'POST', '/one_time_expenses', { label: 'Europe trip', amount: 6000, planned_month: '2027-07-01' });
  const amountError = page.locator('.record-form .field', { hasText: 'Amount' }).locator('.field-error');
  await openView(page, 'Events');

  await page.getByRole('button', { name: '+ Add income event' }).click();
  await page.getByLabel('Label').fill('Gift');
  await expect(page.getByRole('button', { name: 'Save income' })).toBeDisabled();
  await page.getByLabel('Amount').focus();
  await page.getByLabel('Amount').press('Tab');
  await expect(amountError).toHaveText('Enter an amount');
  await page.getByLabel('Label').press('Enter');
  await page.getByRole('button', { name: 'Close' }).click();

  await rowWith(page, 'Europe trip').getByRole('button', { name: 'Edit' }).click();
  const save = page.getByRole('button', { name: 'Save expense' });
  await page.getByLabel('Amount').fill('');
  await expect(amountError).toHaveText('Enter an amount');
  await expect(save).toBeDisabled();
  await page.getByLabel('Amount').press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit planned expense');
  expect((await read(server, '/one_time_expenses')).map((e) => [e.label, e.amount])).toEqual([['Europe trip', 6000]]);
  expect(await read(server, '/one_time_income')).toEqual([]);

  await page.getByLabel('Amount').fill('0');
  await save.click();
  await expect(toast(page)).toContainText('Expense updated');
  expect((await read(server, '/one_time_expenses')).map((e) => [e.label, e.amount])).toEqual([['Europe trip', 0]]);
});

test("items after the forecast's last month are marked, and saving one says so", async ({ page, server }) => {
  await write(server, 'PATCH', '/settings', { projection_end_year: 2031 });
  const months = ['2031-01', '2031-02', '2031-03', '2031-04', '2031-05', '2031-06', '2031-07'];
  for (const [i, month] of months.entries()) {
    await write(server, 'POST', '/one_time_income', { label: `Invoice ${i}`, amount: 900, planned_month: `${month}-01` });
  }
  await write(server, 'POST', '/one_time_expenses', { label: 'New roof', amount: 14000, planned_month: '2030-09-01' });
  // The forecast's months end with January 2031: the later invoices count in none of them.
  const projected = Object.keys(((await write(server, 'POST', '/projection', {})) as Balances).months);
  expect(projected.at(-1)).toBe('2031-01-01');

  await openView(page, 'Events');
  const mark = 'After the forecast ends (January 2031)';
  await expect(rowWith(page, 'Invoice 0')).not.toContainText(mark);
  for (let i = 1; i < months.length; i++) await expect(rowWith(page, `Invoice ${i}`)).toContainText(mark);
  await expect(rowWith(page, 'New roof')).not.toContainText(mark);
  await expect(page.getByText(mark)).toHaveCount(6);
  for (const theme of ['spring', 'night']) {
    await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
    expect(await violations(page, '.events-view'), theme).toEqual([]);
  }

  await page.getByRole('button', { name: '+ Add income event' }).click();
  await page.getByLabel('Label').fill('Invoice 7');
  await page.getByLabel('Amount').fill('900');
  await page.getByRole('button', { name: 'Planned month' }).click();
  for (let i = 0; i < 5; i++) await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Aug', exact: true }).click();
  await page.getByRole('button', { name: 'Save income' }).click();
  await expect(toast(page)).toContainText('Income event added — after the forecast ends (January 2031)');
  await expect(rowWith(page, 'Invoice 7')).toContainText(mark);

  // Moved past the end, the expense says so too; moved back, it is saved as ever.
  await rowWith(page, 'New roof').getByRole('button', { name: 'Edit' }).click();
  await page.getByRole('button', { name: 'Planned month' }).click();
  await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Mar', exact: true }).click();
  await page.getByRole('button', { name: 'Save expense' }).click();
  await expect(toast(page)).toContainText('Expense updated — after the forecast ends (January 2031)');
  await expect(rowWith(page, 'New roof')).toContainText(mark);
  expect((await read(server, '/one_time_expenses')).map((e) => e.planned_month)).toEqual(['2031-03-01']);
  await screenshotSizes(page, 'events-after-forecast');
});

test('a transfer into the default account left on "Default account" is refused in its field, new and edit, and saves from Savings', async ({ page, server }) => {
  const retiree = await seedRetiree(server);
  await openView(page, 'Events');
  await page.getByRole('button', { name: '+ Add transfer' }).click();
  await page.getByLabel('Label').fill('Draw from savings');
  await page.getByLabel('Amount').fill('20000');
  await page.getByRole('button', { name: /Planned month/ }).click();
  for (let i = 0; i < 5; i++) await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Jun', exact: true }).click();
  await page.getByLabel('To account').selectOption({ label: 'Checking (checking)' });
  const from = page.getByLabel('From account');
  await expect(from).toHaveValue('');
  const refusal = 'Default account (Checking) is the account this pays into: choose the account it comes from';
  await expect(page.locator('.field', { has: from }).locator('.field-error')).toHaveText(refusal);
  await expect(from).toHaveAttribute('aria-invalid', 'true');
  const save = page.getByRole('button', { name: 'Save transfer' });
  await expect(save).toBeDisabled();
  await from.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'events-transfer-pays-itself');

  await from.selectOption({ label: 'Savings (savings)' });
  await expect(page.locator('.field', { has: from }).locator('.field-error')).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Transfer added');
  const stored = (await read(server, '/one_time_transfers')).find((t) => t.label === 'Draw from savings')!;
  expect(stored).toMatchObject({ amount: 20000, planned_month: '2031-06-01', from_account_id: retiree.savings, to_account_id: retiree.checking });
  const forecast = (await write(server, 'POST', '/projection', {})) as Forecast;
  const june = (id: number) => monthChange(forecast, '2031-06-01', '2031-05-01', id);
  expect([june(retiree.checking), june(retiree.savings)]).toEqual([2400 + 20000, -20000]);

  // Put back on "Default account" in its edit, it is refused again and nothing is sent.
  await rowWith(page, 'Draw from savings').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit transfer');
  await from.selectOption({ value: '' });
  await expect(page.locator('.field', { has: from }).locator('.field-error')).toHaveText(refusal);
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').press('Enter');
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit transfer');
  await page.getByRole('button', { name: 'Cancel' }).click();
  expect((await read(server, '/one_time_transfers')).find((t) => t.id === stored.id)).toMatchObject({ from_account_id: retiree.savings });
});
