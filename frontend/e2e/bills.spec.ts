// The Bills view against the dev server: each flow read back through the API.
import type { Page } from '@playwright/test';
import path from 'node:path';
import { artifactsDir, expect, pageUrl, test } from './fixture';
import { monthChange, seedRetiree, type Forecast } from './retireeHousehold';
import { seedStudent } from './studentHousehold';
import { expectShownWhole, expectToggleBesideLabel, openView, pageErrors, read, rowWith, screenshotSizes, screenshotThemes, toast, windowSizes, write, type Row } from './viewHelpers';

const billNamed = async (server: Parameters<typeof read>[0], label: string) => (await read(server, '/bills')).find((b) => b.label === label) as Row;
const bodyLabels = (page: Page) => page.locator('.data-table tbody tr td:first-child').allTextContents();

test('create, edit and delete bills', async ({ page, server }) => {
  await write(server, 'POST', '/bills', { label: 'Gym', default_amount: 30, start_month: '2026-01-01' });
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Water');
  await page.getByLabel('Category').fill('Utilities');
  await page.getByLabel('Amount').fill('40');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await page.getByRole('button', { name: 'End month' }).click();
  await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Jun', exact: true }).click();
  await page.getByLabel('Annual escalation rate (%)').fill('3');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill added');

  const water = await billNamed(server, 'Water');
  expect(water).toMatchObject({ escalation_rate: 0.03, end_month: '2027-06-01', start_month: '2026-03-01', category: 'Utilities' });
  await expect(rowWith(page, 'Water')).toContainText('+3.0%/yr');
  await expect(rowWith(page, 'Water')).toContainText('June 2027');

  await rowWith(page, 'Water').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByLabel('Annual escalation rate (%)')).toHaveValue('3');
  await page.getByLabel('Amount').fill('45');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill updated');
  expect((await billNamed(server, 'Water')).default_amount).toBe(45);

  await rowWith(page, 'Gym').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText(
    'Delete "Gym"?This cannot be undone, and it will disappear from past months too. To stop a bill but keep its history, set an End month instead.',
  );
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Bill deleted');
  expect((await read(server, '/bills')).map((b) => b.label)).toEqual(['Water']);
});

test('the amount sort survives a reload; a schedule entry is removed', async ({ page, server }) => {
  await write(server, 'POST', '/bills', { label: 'Rent', default_amount: 1500, start_month: '2026-01-01' });
  const internet = await write(server, 'POST', '/bills', { label: 'internet', default_amount: 70, start_month: '2026-01-01' });
  await write(server, 'POST', '/bills', { label: 'Phone', default_amount: 45, start_month: '2026-01-01', is_envelope: 1 });
  await write(server, 'POST', '/bill_schedule', { bill_id: internet.id, effective_month: '2026-05-01', amount: 55, label: 'Promo rate' });

  await openView(page, 'Bills');
  expect(await bodyLabels(page)).toEqual(['internet', 'Phone', 'Rent']);
  await page.getByRole('button', { name: 'Amount ↕' }).click();
  expect(await bodyLabels(page)).toEqual(['Phone', 'internet', 'Rent']);
  await page.getByRole('button', { name: 'Amount ↑' }).click();
  expect(await bodyLabels(page)).toEqual(['Rent', 'internet', 'Phone']);
  await page.goto(pageUrl);
  await openView(page, 'Bills');
  await expect(page.getByRole('button', { name: 'Amount ↓' })).toBeVisible();
  expect(await bodyLabels(page)).toEqual(['Rent', 'internet', 'Phone']);

  await screenshotThemes(page, 'bills', 'Bills');

  await rowWith(page, 'internet').getByRole('button', { name: 'Scheduled changes for internet' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Scheduled payment changes — internet');
  const entry = page.locator('.schedule-row');
  await expect(entry).toContainText('Starting May 2026');
  await expect(entry).toContainText('$55.00');
  await expect(entry.locator('.schedule-chip--user')).toHaveText('Your override');
  await expect(entry).toContainText('Promo rate');
  await entry.getByRole('button', { name: 'Remove' }).click();
  await expect(toast(page)).toContainText('Scheduled change removed');
  await expect(page.getByText('No scheduled changes.')).toBeVisible();
  expect(await read(server, '/bill_schedule/all')).toEqual([]);
});

test('a seasonal month cleared goes back to the default amount', async ({ page, server }) => {
  // The month's view costs a bill only when an account pays it.
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 5000 });
  await write(server, 'PATCH', '/settings', { default_account_id: main.id });
  const heating = await write(server, 'POST', '/bills', { label: 'Heating', default_amount: 100, start_month: '2026-01-01', is_seasonal: 1 });
  const july = async () => {
    const doc = await read<{ bills: Row[] }>(server, '/this_month?month=2026-07');
    return doc.bills.find((b) => b.label === 'Heating') as Row;
  };

  await openView(page, 'Bills');
  await rowWith(page, 'Heating').getByRole('button', { name: 'Seasonal amounts' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Seasonal amounts — Heating');
  const julyField = page.getByLabel('July amount');
  await expect(julyField).toHaveAttribute('placeholder', '$100.00');
  const julySave = page.locator('.seasonal-row', { hasText: 'July' }).getByRole('button', { name: 'Save' });
  await julyField.fill('150');
  await julySave.click();
  await expect(toast(page)).toContainText('July override saved');
  expect(await read(server, `/bills/${heating.id}/overrides`)).toMatchObject([{ month_number: 7, amount: 150 }]);
  expect((await july()).display_amount).toBe(150);

  await julyField.fill('');
  await julySave.click();
  await expect(toast(page)).toContainText('July override saved');
  await expect(julyField).toHaveValue('');
  expect(await read(server, `/bills/${heating.id}/overrides`)).toEqual([]);
  expect((await july()).display_amount).toBe(100);
});

test('the bill form\'s toggles sit at the left edge with their labels beside them', async ({ page }) => {
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByRole('button', { name: /Advanced options/ }).click();
  const label = page.getByLabel('Label');
  for (const text of ['Seasonal bill (varies by month of year)', 'Spending envelope — track individual purchases throughout the month', 'Enable amortization tracking']) {
    await expectToggleBesideLabel(page, text, label);
  }
  // Each toggle is one label for one control: clicking its text switches it.
  await page.getByText('Enable amortization tracking').click();
  await expect(page.getByLabel('Enable amortization tracking')).toBeChecked();
  await expect(page.getByLabel('Original principal')).toBeVisible();
  await page.locator('.slide-panel').screenshot({ path: path.join(artifactsDir, 'layout', 'bill-form-toggles.png') });
});

test('an edit that changes only the notes keeps the escalation and loan rates as stored', async ({ page, server }) => {
  const rates = [0.06125, 0.2699, 0.005, 0.01875, 0.0001];
  const shown = ['6.125', '26.99', '0.5', '1.875', '0.01'];
  for (const [i, rate] of rates.entries()) {
    // Each bill's loan rate is the next one of the table, so both fields meet every rate.
    await write(server, 'POST', '/bills', {
      label: `Loan ${i}`, default_amount: 1800, start_month: '2026-01-01', escalation_rate: rate,
      loan_is_amortized: 1, loan_original_principal: 300000, loan_annual_rate: rates[(i + 1) % rates.length], loan_term_months: 360,
    });
  }
  await openView(page, 'Bills');
  for (const [i, rate] of rates.entries()) {
    await rowWith(page, `Loan ${i}`).getByRole('button', { name: 'Edit' }).click();
    await expect(page.getByLabel('Annual escalation rate (%)')).toHaveValue(shown[i]);
    await expect(page.getByLabel('Annual interest rate (%)')).toHaveValue(shown[(i + 1) % rates.length]);
    await page.getByLabel('Notes').fill('Refinanced');
    await page.getByRole('button', { name: 'Save bill' }).click();
    await expect(page.locator('.slide-panel')).toHaveCount(0);
    const bill = await billNamed(server, `Loan ${i}`);
    expect([bill.notes, bill.escalation_rate, bill.loan_annual_rate], `Loan ${i}`).toEqual(['Refinanced', rate, rates[(i + 1) % rates.length]]);
  }
});

test("a pay-in-full card's payment bill is listed only as its notice", async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 5000 });
  await write(server, 'POST', '/accounts', { name: 'Amex', type: 'credit_card', current_balance: 900, cc_payment_type: 'full', cc_payment_account_id: main.id });
  await write(server, 'POST', '/accounts', {
    name: 'Visa', type: 'credit_card', current_balance: 2400, cc_payment_type: 'fixed', cc_fixed_amount: 90, cc_payment_account_id: main.id,
  });
  await write(server, 'POST', '/bills', { label: 'Rent', default_amount: 1500, start_month: '2026-01-01' });
  expect((await read(server, '/bills')).map((b) => b.label).sort()).toEqual(['Amex payment', 'Rent', 'Visa payment']);

  await openView(page, 'Bills');
  expect(await bodyLabels(page)).toEqual(['Rent', 'Visa payment']);
  const notice = page.locator('.bill-card-notice');
  await expect(notice).toHaveCount(1);
  await expect(notice).toContainText('Amex');
  await expect(notice).toContainText('Pays in full');
  await screenshotSizes(page, 'bills-pay-in-full-notice');
});

test('a bill that ends before it starts cannot be saved', async ({ page, server }) => {
  const water = await write(server, 'POST', '/bills', { label: 'Water', default_amount: 40, start_month: '2026-01-01', end_month: '2026-12-01' });
  await openView(page, 'Bills');
  await rowWith(page, 'Water').getByRole('button', { name: 'Edit' }).click();
  const save = page.getByRole('button', { name: 'Save bill' });
  await page.getByRole('button', { name: 'Start month' }).click();
  await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Feb', exact: true }).click();
  await expect(page.getByText("End month can't be before the start month.")).toBeVisible();
  await expect(save).toBeDisabled();
  // Hiding the advanced options would hide the reason; they stay open while it shows.
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await expect(page.getByText("End month can't be before the start month.")).toBeVisible();
  await page.getByText("End month can't be before the start month.").scrollIntoViewIfNeeded();
  await screenshotSizes(page, 'bill-end-before-start');
  await page.getByLabel('Label').fill('   ');
  await page.getByRole('button', { name: 'End month' }).click();
  await page.getByRole('button', { name: 'Clear' }).click();
  await expect(page.getByText("End month can't be before the start month.")).toHaveCount(0);
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').fill('Water');
  await save.click();
  await expect(toast(page)).toContainText('Bill updated');
  expect(await billNamed(server, 'Water')).toMatchObject({ id: water.id, start_month: '2027-02-01', end_month: null });
});

test('a bill deleted elsewhere while its form is open: the form says so in plain words', async ({ page, server }) => {
  const gym = await write(server, 'POST', '/bills', { label: 'Gym', default_amount: 30, start_month: '2026-01-01' });
  await openView(page, 'Bills');
  await rowWith(page, 'Gym').getByRole('button', { name: 'Edit' }).click();
  await write(server, 'DELETE', `/bills/${gym.id}`);
  await page.getByLabel('Amount').fill('35');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(page.locator('.form-error')).toHaveText(`Bill ${gym.id} not found`);
  expect(await read(server, '/bills')).toEqual([]);
});

test("with only cards, the card's own payment bill says no other account pays it", async ({ page, server }) => {
  await seedStudent(server);
  await openView(page, 'Bills');
  await rowWith(page, 'Visa payment').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit bill');
  const payer = page.getByLabel('Pay from account');
  await expect(payer).toHaveValue('');
  await expect(payer.locator('option:checked')).toHaveText('Default account (none set: no other account to pay from)');
  await page.getByRole('button', { name: 'Cancel' }).click();

  // A bill into the line is paid by the Visa; pointed at the Visa, nothing would pay it.
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Apply payment to account (optional)').selectOption({ label: 'Student line' });
  await expect(payer.locator('option:checked')).toHaveText('Default account (none set: Visa is used)');
  await page.getByLabel('Apply payment to account (optional)').selectOption({ label: 'Visa' });
  await expect(payer.locator('option:checked')).toHaveText('Default account (none set: no other account to pay from)');
});

test('a bill amount typed in accounting form, or past the largest the forecast carries, is refused in the field and never sent', async ({ page, server }) => {
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Water');
  const save = page.getByRole('button', { name: 'Save bill' });
  for (const [typed, refusal] of [
    ['(12.50)', 'Enter an amount of 0 or more'],
    ['1,000,000,000,001', 'Enter an amount of at most 1,000,000,000,000'],
  ]) {
    await page.getByLabel('Amount').fill(typed);
    await expect(page.locator('.record-form .field-error')).toHaveText(refusal);
    await expect(save).toBeDisabled();
    await page.getByLabel('Amount').press('Enter');
    await expect(page.locator('.form-error')).toHaveCount(0);
  }
  await screenshotSizes(page, 'bill-amount-past-bound');
  expect(await read(server, '/bills')).toEqual([]);
});

test("a card's payment bill names its card, which cannot be changed, and still saves", async ({ page, server }) => {
  const main = await write(server, 'POST', '/accounts', { name: 'Main', type: 'checking', current_balance: 5000 });
  const visa = await write(server, 'POST', '/accounts', {
    name: 'Visa', type: 'credit_card', current_balance: 2400, cc_payment_type: 'fixed', cc_fixed_amount: 90, cc_payment_account_id: main.id,
  });
  await openView(page, 'Bills');
  await rowWith(page, 'Visa payment').getByRole('button', { name: 'Edit' }).click();
  const payee = page.getByLabel('Apply payment to account (optional)');
  await expect(payee.locator('option:checked')).toHaveText('Visa');
  await expect(payee).toBeDisabled();
  await expect(page.getByText("A payment bill's account can't be changed.")).toBeVisible();
  // Seen in the smaller window too.
  await page.setViewportSize({ width: 900, height: 600 });
  await payee.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'bill-form-payment-bill');

  await page.getByLabel('Amount').fill('120');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill updated');
  const bill = await billNamed(server, 'Visa payment');
  expect(bill).toMatchObject({ default_amount: 120, pay_to_account_id: visa.id, parent_account_id: visa.id });
  // The card still gets its payment: the projection's first month pays it into the card.
  const projection = (await server.api('POST', '/projection', {})).body as { months: Record<string, { bills_applied?: Record<string, number> }> };
  const first = Object.values(projection.months)[0];
  expect(first.bills_applied?.[String(bill.id)]).toBe(120);
});

// The engine's charge of one bill in each month asked for.
async function charged(server: Parameters<typeof read>[0], billId: number, months: readonly string[]): Promise<number[]> {
  const projection = (await write(server, 'POST', '/projection', {})) as { months: Record<string, { bills_applied: Record<string, number> }> };
  return months.map((m) => projection.months[m].bills_applied[String(billId)] ?? 0);
}

const lastMonths = ['2030-03-01', '2030-04-01', '2030-05-01', '2031-05-01'];

test("a mortgage's bill ends with its last payment, filled from the loan's terms", async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Everyday', type: 'checking', current_balance: 5000 });
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Mortgage');
  await page.getByLabel('Amount').fill('1180.67');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await page.getByText('Enable amortization tracking').click();
  await page.getByLabel('Original principal').fill('240000');
  await page.getByLabel('Annual interest rate (%)').fill('4.25');
  await page.getByLabel('Term (months)').fill('360');
  await expect(page.getByRole('button', { name: /^End month, / })).toHaveAccessibleName('End month, Select month');
  await page.getByLabel('Origination date').fill('2000-05-01');
  await expect(page.getByRole('button', { name: /^End month, / })).toHaveAccessibleName('End month, Apr 2030');
  await page.getByRole('button', { name: /^End month, / }).scrollIntoViewIfNeeded();
  await screenshotSizes(page, 'bill-loan-end-filled');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill added');

  const mortgage = await billNamed(server, 'Mortgage');
  expect(mortgage).toMatchObject({ end_month: '2030-04-01', loan_term_months: 360, loan_origination_date: '2000-05-01', loan_annual_rate: 0.0425 });
  expect(await charged(server, mortgage.id as number, lastMonths)).toEqual([1180.67, 1180.67, 0, 0]);
  await expect(rowWith(page, 'Mortgage')).toContainText('April 2030');
  await expect(rowWith(page, 'Mortgage')).not.toContainText('Ongoing');
});

test("a stored loan's bill without an end month shows its last payment; editing the loan fills the end month", async ({ page, server }) => {
  await write(server, 'POST', '/accounts', { name: 'Everyday', type: 'checking', current_balance: 5000 });
  const loan = { loan_is_amortized: 1, loan_original_principal: 240000, loan_annual_rate: 0.0425, loan_term_months: 360, loan_origination_date: '2000-05-01' };
  const mortgage = await write(server, 'POST', '/bills', { label: 'Mortgage', default_amount: 1180.67, start_month: '2026-01-01', ...loan });
  await write(server, 'POST', '/bills', { label: 'Gym', default_amount: 39.99, start_month: '2026-01-01' });
  expect(await charged(server, mortgage.id as number, lastMonths)).toEqual([1180.67, 1180.67, 1180.67, 1180.67]);

  await openView(page, 'Bills');
  await expect(rowWith(page, 'Mortgage').locator('td').nth(5)).toHaveText('Last payment April 2030');
  await expect(rowWith(page, 'Gym').locator('td').nth(5)).toHaveText('Ongoing');
  await screenshotSizes(page, 'bills-loan-last-payment');

  // Opened and saved unchanged: it closes without a word and writes nothing.
  await rowWith(page, 'Mortgage').getByRole('button', { name: 'Edit' }).click();
  await expect(page.getByRole('button', { name: /^End month, / })).toHaveAccessibleName('End month, Select month');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(page.locator('.slide-panel')).toHaveCount(0);
  expect(await toast(page).count()).toBe(0);
  expect((await billNamed(server, 'Mortgage')).end_month).toBeNull();

  await rowWith(page, 'Mortgage').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Term (months)').fill('240');
  await expect(page.getByRole('button', { name: /^End month, / })).toHaveAccessibleName('End month, Apr 2020');
  await page.getByLabel('Term (months)').fill('360');
  await expect(page.getByRole('button', { name: /^End month, / })).toHaveAccessibleName('End month, Apr 2030');
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill updated');
  expect((await billNamed(server, 'Mortgage')).end_month).toBe('2030-04-01');
  expect(await charged(server, mortgage.id as number, lastMonths)).toEqual([1180.67, 1180.67, 0, 0]);
  await expect(rowWith(page, 'Mortgage').locator('td').nth(5)).toHaveText('April 2030');
});

test("an emptied amount holds the bill's save, new or edited; a 0 typed is stored as 0", async ({ page, server }) => {
  await write(server, 'POST', '/bills', { label: 'Water', default_amount: 40, start_month: '2026-01-01' });
  const save = page.getByRole('button', { name: 'Save bill' });
  const amountError = page.locator('.record-form .field', { hasText: 'Amount' }).locator('.field-error');
  await openView(page, 'Bills');

  // A new bill with only its label: leaving the amount empty says so, and nothing is sent.
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Gym');
  await expect(save).toBeDisabled();
  await page.getByLabel('Amount').focus();
  await page.getByLabel('Amount').press('Tab');
  await expect(amountError).toHaveText('Enter an amount');
  await page.getByLabel('Label').press('Enter');
  await page.getByRole('button', { name: 'Cancel' }).click();

  // An edit whose amount is emptied keeps the stored amount until one is typed.
  await rowWith(page, 'Water').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Amount').fill('');
  await expect(amountError).toHaveText('Enter an amount');
  await expect(save).toBeDisabled();
  await screenshotSizes(page, 'bill-amount-emptied');
  await page.getByLabel('Amount').press('Enter');
  await expect(page.locator('.slide-panel')).toHaveCount(1);
  expect((await read(server, '/bills')).map((b) => [b.label, b.default_amount])).toEqual([['Water', 40]]);

  await page.getByLabel('Amount').fill('0');
  await expect(amountError).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Bill updated');
  expect((await billNamed(server, 'Water')).default_amount).toBe(0);
});

test("a loan's term in months is a whole number from 1 to 1,200, and the form says so", async ({ page, server }) => {
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Car loan');
  await page.getByLabel('Amount').fill('410');
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await page.getByText('Enable amortization tracking').click();
  const term = page.getByLabel('Term (months)');
  const termError = page.locator('.record-form .field', { hasText: 'Term (months)' }).locator('.field-error');
  const save = page.getByRole('button', { name: 'Save bill' });
  for (const text of ['12.7', '0', '1201']) {
    await term.fill(text);
    await expect(termError, text).toHaveText('Enter a whole number of months from 1 to 1,200');
    await expect(save, text).toBeDisabled();
  }
  await termError.scrollIntoViewIfNeeded();
  await screenshotSizes(page, 'bill-term-refused');
  await term.fill('60');
  await expect(termError).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Bill added');
  expect(await billNamed(server, 'Car loan')).toMatchObject({ default_amount: 410, loan_term_months: 60 });
});

test('a bill into the default account left on "Default account" is refused in its field, new and edit, and saves from Savings', async ({ page, server }) => {
  const retiree = await seedRetiree(server);
  await openView(page, 'Bills');
  await page.getByRole('button', { name: '+ Add bill' }).click();
  await page.getByLabel('Label').fill('Monthly draw');
  await page.getByLabel('Amount').fill('1500');
  await page.getByLabel('Apply payment to account (optional)').selectOption({ label: 'Checking' });
  const payFrom = page.getByLabel('Pay from account');
  await expect(payFrom).toHaveValue('');
  const error = page.locator('.field', { has: payFrom }).locator('.field-error');
  await expect(error).toHaveText('Default account (Checking) is the account this pays into: choose the account it comes from');
  await expect(payFrom).toHaveAttribute('aria-invalid', 'true');
  const save = page.getByRole('button', { name: 'Save bill' });
  await expect(save).toBeDisabled();
  await payFrom.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'bill-pays-itself-default');
  await payFrom.selectOption({ label: 'Checking' });
  await expect(error).toHaveText('From and To are the same account');
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').press('Enter');
  expect(await read(server, '/bills')).toEqual([]);

  await payFrom.selectOption({ label: 'Savings' });
  await expect(error).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Bill added');
  const bill = await billNamed(server, 'Monthly draw');
  expect(bill).toMatchObject({ default_amount: 1500, pay_from_account_id: retiree.savings, pay_to_account_id: retiree.checking });
  const forecast = (await write(server, 'POST', '/projection', {})) as Forecast;
  const april = (id: number) => monthChange(forecast, '2026-04-01', '2026-03-01', id);
  expect([april(retiree.checking), april(retiree.savings), forecast.months['2026-04-01'].bills_applied?.[String(bill.id)]]).toEqual([2400 + 1500, -1500, 1500]);
  await expect(rowWith(page, 'Monthly draw')).not.toContainText('Not paid');

  await rowWith(page, 'Monthly draw').getByRole('button', { name: 'Edit' }).click();
  await expect(page.locator('.slide-panel-title')).toHaveText('Edit bill');
  await payFrom.selectOption({ value: '' });
  await expect(error).toHaveText('Default account (Checking) is the account this pays into: choose the account it comes from');
  await expect(save).toBeDisabled();
  await page.getByRole('button', { name: 'Cancel' }).click();
  expect(await billNamed(server, 'Monthly draw')).toMatchObject({ pay_from_account_id: retiree.savings });
});

test('with only cards, the row of the payment that nothing pays says so, and its form refuses it until another account pays', async ({ page, server }) => {
  const errors = pageErrors(page);
  const { line } = await seedStudent(server);
  const payment = await billNamed(server, 'Visa payment');
  const forecast = (await write(server, 'POST', '/projection', {})) as Forecast;
  expect(forecast.months['2026-04-01'].bills_applied).not.toHaveProperty(String(payment.id));
  await openView(page, 'Bills');
  const notPaid = 'Not paid: no other account pays it';
  await expect(rowWith(page, 'Visa payment').locator('.bill-not-paid')).toHaveText(notPaid);
  await expect(rowWith(page, 'Books')).not.toContainText(notPaid);
  for (const size of windowSizes) {
    await page.setViewportSize(size);
    await expectShownWhole(page, errors, `the Bills list at ${size.width} x ${size.height}`);
  }
  await screenshotSizes(page, 'bills-not-paid-row');

  await rowWith(page, 'Visa payment').getByRole('button', { name: 'Edit' }).click();
  const payFrom = page.getByLabel('Pay from account');
  const error = page.locator('.field', { has: payFrom }).locator('.field-error');
  await expect(error).toHaveText('Default account (Visa) is the account this pays into: choose the account it comes from');
  await expect(page.getByRole('button', { name: 'Save bill' })).toBeDisabled();
  await payFrom.selectOption({ label: 'Student line' });
  await expect(error).toHaveCount(0);
  await page.getByRole('button', { name: 'Save bill' }).click();
  await expect(toast(page)).toContainText('Bill updated');
  expect(await billNamed(server, 'Visa payment')).toMatchObject({ pay_from_account_id: line });
  await expect(rowWith(page, 'Visa payment')).not.toContainText(notPaid);
  const paid = (await write(server, 'POST', '/projection', {})) as Forecast;
  expect(paid.months['2026-04-01'].bills_applied?.[String(payment.id)]).toBe(60);
});
