// The Income view against the dev server: each flow read back through the API.
import { expect, test } from './fixture';
import { openView, read, rowWith, screenshotSizes, screenshotThemes, toast, write, type Row } from './viewHelpers';

async function baseline(server: Parameters<typeof read>[0]): Promise<Row> {
  const scenarios = await read(server, '/scenarios');
  return (scenarios.find((s) => s.is_baseline) ?? scenarios[0] ?? (await write(server, 'POST', '/scenarios', { name: 'Base', is_baseline: 1 }))) as Row;
}

test('create, edit and delete a stream', async ({ page, server }) => {
  const scenario = await baseline(server);
  await openView(page, 'Income');
  await expect(page.locator('.section-title')).toHaveText(`Income streams — ${String(scenario.name)}`);
  await page.getByRole('button', { name: '+ Add stream' }).click();
  await page.getByLabel('Label').fill('Salary');
  await page.getByLabel('Base amount').fill('4,000');
  await page.getByLabel('Frequency').selectOption('biweekly');
  await page.getByRole('button', { name: 'Save stream' }).click();
  await expect(toast(page)).toContainText('Income stream added');
  await expect(rowWith(page, 'Salary')).toContainText('Twice a month');
  await expect(rowWith(page, 'Salary')).toContainText('March 2026');
  await expect(rowWith(page, 'Salary')).toContainText('Ongoing');

  await rowWith(page, 'Salary').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Base amount').fill('4200');
  await page.getByRole('button', { name: 'Save stream' }).click();
  await expect(toast(page)).toContainText('Income stream updated');
  const streams = await read(server, `/scenarios/${String(scenario.id)}/income_streams`);
  expect(streams).toMatchObject([{ label: 'Salary', amount: 4200, frequency: 'biweekly', start_month: '2026-03-01', end_month: null }]);

  await rowWith(page, 'Salary').getByRole('button', { name: 'Delete' }).click();
  await expect(page.locator('.confirm-message')).toHaveText('Delete "Salary"?All adjustments will also be deleted.');
  await page.getByRole('button', { name: 'Confirm' }).click();
  await expect(toast(page)).toContainText('Stream deleted');
  expect(await read(server, `/scenarios/${String(scenario.id)}/income_streams`)).toEqual([]);
});

test('adjustments in dollars and as a percentage; the last one deleted leaves the panel open', async ({ page, server }) => {
  const scenario = await baseline(server);
  const stream = await write(server, 'POST', '/income_streams', { scenario_id: scenario.id, label: 'Pension', amount: 4000, start_month: '2026-01-01' });
  await openView(page, 'Income');
  await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
  await expect(page.getByText('No adjustments yet. Add COLA increases, raises, or any change to this income stream.')).toBeVisible();

  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  await page.getByPlaceholder('e.g. 4850 or 2%').fill('4,850');
  await page.getByRole('button', { name: 'Save adjustment' }).click();
  await expect(toast(page)).toContainText('Adjustment saved');

  await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
  await expect(page.locator('.panel-row')).toContainText(['AdjustmentMarch 2026 → $4,850.00/mo']);
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  await page.getByRole('button', { name: 'Effective month' }).click();
  await page.getByRole('button', { name: 'Next year' }).click();
  await page.getByRole('button', { name: 'Mar', exact: true }).click();
  await page.getByPlaceholder('e.g. 4850 or 2%').fill('3%');
  await expect(page.getByText('3% of $4,850.00 → $4,995.50/mo')).toBeVisible();
  await page.getByLabel('Label').fill('COLA yr 1');
  await page.getByRole('button', { name: 'Save adjustment' }).click();
  await expect(toast(page)).toContainText('Adjustment saved');
  // The first save's toast may still be up: wait for the second row to be stored, not for a toast.
  await expect.poll(() => read(server, `/income_streams/${String(stream.id)}/adjustments`)).toMatchObject([
    { effective_month: '2026-03-01', new_amount: 4850, label: null },
    { effective_month: '2027-03-01', new_amount: 4995.5, label: 'COLA yr 1' },
  ]);

  await screenshotThemes(page, 'income', 'Income', async () => {
    await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
    await expect(page.locator('.panel-row')).toHaveCount(2);
  });

  for (const label of ['COLA yr 1', 'Adjustment']) {
    await page.locator('.panel-row', { hasText: label }).getByRole('button', { name: 'Delete' }).click();
    await expect(page.locator('.confirm-message')).toHaveText('Delete this adjustment?');
    await page.getByRole('button', { name: 'Confirm' }).click();
    await expect(toast(page)).toContainText('Adjustment deleted');
  }
  await expect(page.locator('.slide-panel-title')).toHaveText('Adjustments — Pension');
  await expect(page.getByText('No adjustments yet. Add COLA increases, raises, or any change to this income stream.')).toBeVisible();
  expect(await read(server, `/income_streams/${String(stream.id)}/adjustments`)).toEqual([]);
});

test('a percentage raise lands on the cent its exact amount rounds to', async ({ page, server }) => {
  const scenario = await baseline(server);
  const stream = await write(server, 'POST', '/income_streams', { scenario_id: scenario.id, label: 'Pension', amount: 1001, start_month: '2026-01-01' });
  await openView(page, 'Income');
  await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  // 1,001 × 1.025 is 1,026.025 exactly: half a cent, which goes up.
  await page.getByPlaceholder('e.g. 4850 or 2%').fill('2.5%');
  await expect(page.getByText('2.5% of $1,001.00 → $1,026.03/mo')).toBeVisible();
  await page.getByRole('button', { name: 'Save adjustment' }).click();
  await expect(toast(page)).toContainText('Adjustment saved');
  expect(await read(server, `/income_streams/${String(stream.id)}/adjustments`)).toMatchObject([{ new_amount: 1026.03 }]);
});

test('a dollar adjustment is stored as typed, with its preview; another notation is refused and nothing stored', async ({ page, server }) => {
  const scenario = await baseline(server);
  const stream = await write(server, 'POST', '/income_streams', { scenario_id: scenario.id, label: 'Pension', amount: 4000, start_month: '2026-01-01' });
  const stored = () => read(server, `/income_streams/${String(stream.id)}/adjustments`);
  await openView(page, 'Income');
  await rowWith(page, 'Pension').getByRole('button', { name: 'Adjustments' }).click();
  await page.getByRole('button', { name: '+ Add adjustment' }).click();
  const amount = page.getByPlaceholder('e.g. 4850 or 2%');
  const preview = page.locator('.adjustment-preview');
  const save = page.getByRole('button', { name: 'Save adjustment' });

  for (const [typed, refusal] of [
    ['4 850,50', 'Enter a dollar amount or a percentage (e.g. 2%)'],
    ['1.234,56', 'Enter a dollar amount or a percentage (e.g. 2%)'],
    ['1e3', 'Enter a dollar amount or a percentage (e.g. 2%)'],
    ['6,125 %', 'Use a point for decimals: 6.125 %'],
  ]) {
    await amount.fill(typed);
    await expect(preview, typed).toHaveCount(0);
    await save.click();
    await expect(page.locator('.form-error'), typed).toHaveText(refusal);
    expect(await stored(), typed).toEqual([]);
  }

  await amount.fill('$4,850.50');
  await expect(preview).toHaveText('→ $4,850.50/mo');
  await amount.fill('4,850');
  await expect(preview).toHaveText('→ $4,850.00/mo');
  await expect(page.locator('.form-error')).toHaveCount(0);
  await screenshotSizes(page, 'income-adjustment-preview');
  await save.click();
  await expect(toast(page)).toContainText('Adjustment saved');
  expect(await stored()).toMatchObject([{ new_amount: 4850 }]);
});

test('a stream without a label, or ending before it starts, cannot be saved', async ({ page, server }) => {
  const scenario = await baseline(server);
  await openView(page, 'Income');
  await page.getByRole('button', { name: '+ Add stream' }).click();
  const save = page.getByRole('button', { name: 'Save stream' });
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').fill('  ');
  await page.getByLabel('Base amount').fill('4000');
  await expect(save).toBeDisabled();
  await page.getByLabel('Label').fill('Contract work');
  await expect(save).toBeEnabled();

  // The stream starts this month, March 2026; an end in February is before it.
  await page.getByRole('button', { name: /Advanced options/ }).click();
  await page.getByRole('button', { name: 'End month' }).click();
  await page.getByRole('button', { name: 'Feb', exact: true }).click();
  await expect(page.getByText("End month can't be before the start month.")).toBeVisible();
  await expect(save).toBeDisabled();
  await page.getByText("End month can't be before the start month.").scrollIntoViewIfNeeded();
  await screenshotSizes(page, 'income-stream-end-before-start');
  await page.getByRole('button', { name: 'End month' }).click();
  await page.getByRole('button', { name: 'Mar', exact: true }).click();
  await expect(page.getByText("End month can't be before the start month.")).toHaveCount(0);
  await save.click();
  await expect(toast(page)).toContainText('Income stream added');
  expect(await read(server, `/scenarios/${String(scenario.id)}/income_streams`)).toMatchObject([
    { label: 'Contract work', start_month: '2026-03-01', end_month: '2026-03-01' },
  ]);
});

test("an emptied base amount holds the stream's save; a 0 typed is stored as 0", async ({ page, server }) => {
  const scenario = await baseline(server);
  const streams = `/scenarios/${String(scenario.id)}/income_streams`;
  await write(server, 'POST', '/income_streams', { scenario_id: scenario.id, label: 'Salary', amount: 4000, frequency: 'monthly', start_month: '2026-01-01' });
  await openView(page, 'Income');
  const save = page.getByRole('button', { name: 'Save stream' });
  const amountError = page.locator('.record-form .field', { hasText: 'Base amount' }).locator('.field-error');

  await page.getByRole('button', { name: '+ Add stream' }).click();
  await page.getByLabel('Label').fill('Tutoring');
  await expect(save).toBeDisabled();
  await page.getByLabel('Base amount').focus();
  await page.getByLabel('Base amount').press('Tab');
  await expect(amountError).toHaveText('Enter an amount');
  await page.getByRole('button', { name: 'Cancel' }).click();

  await rowWith(page, 'Salary').getByRole('button', { name: 'Edit' }).click();
  await page.getByLabel('Base amount').fill('');
  await expect(amountError).toHaveText('Enter an amount');
  await expect(save).toBeDisabled();
  await page.getByLabel('Base amount').press('Enter');
  await expect(page.locator('.slide-panel')).toHaveCount(1);
  expect((await read(server, streams)).map((s) => [s.label, s.amount])).toEqual([['Salary', 4000]]);

  await page.getByLabel('Base amount').fill('0');
  await save.click();
  await expect(toast(page)).toContainText('Income stream updated');
  expect((await read(server, streams)).map((s) => [s.label, s.amount])).toEqual([['Salary', 0]]);
});
