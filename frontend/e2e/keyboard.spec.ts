// Tasks done with the keyboard alone: once the page is open, no test here touches the mouse. The names the
// controls are found by are the names a screen reader says.
import type { Page } from '@playwright/test';
import { create, expect, test, type DevServer } from './fixture';
import { read as get, tabTo } from './viewHelpers';
import { groceriesEnvelope } from './household';

type Rec = Record<string, unknown>;

test.use({ baseURL: 'http://127.0.0.1:8001/' });

async function openByKeyboard(page: Page, view: string): Promise<void> {
  await tabTo(page, page.locator(`.nav-item[data-view="${view}"]`));
  await page.keyboard.press('Enter');
}

async function plan(server: DevServer) {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 3000 });
  const savings = await create(server, '/accounts', { name: 'Rainy Day', type: 'savings', current_balance: 5000 });
  const rent = await create(server, '/bills', { label: 'Rent', default_amount: 1200, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: checking.id });
  const food = await groceriesEnvelope(server, checking.id);
  await create(server, '/income_streams', { scenario_id: 1, label: 'Salary', amount: 2500, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking.id });
  await create(server, '/one_time_expenses', { label: 'Dentist', amount: 180, planned_month: '2026-03-01', pay_from_account_id: checking.id });
  await create(server, '/one_time_transfers', { label: 'Savings move', amount: 250, planned_month: '2026-03-01', from_account_id: checking.id, to_account_id: savings.id });
  return { checking, savings, rent, food };
}

async function openCashFlow(page: Page) {
  await page.goto('/');
  await expect(page.locator('.dashboard')).toBeVisible();
  await openByKeyboard(page, 'cashflow');
  await expect(page.locator('.cashflow[data-loaded="2026-03-01"]')).toBeVisible();
}

const focused = (page: Page) => page.locator(':focus');

test.describe('Cash Flow, Dashboard and Accounts by keyboard', () => {
  test("Escape closes the Dashboard's pickers and gives the focus back to their buttons", async ({ page, server }) => {
    await plan(server);
    await page.goto('/');
    await expect(page.locator('.projection-chart')).toBeVisible();
    for (const [button, group] of [
      ['Choose which accounts to show', 'Accounts shown as tiles'],
      ['Choose table columns', 'Table columns'],
    ]) {
      const opener = page.getByRole('button', { name: button, exact: true });
      await tabTo(page, opener);
      await page.keyboard.press('Enter');
      await expect(page.getByRole('group', { name: group })).toBeVisible();
      await page.keyboard.press('Tab');
      await page.keyboard.press('Escape');
      await expect(page.getByRole('group', { name: group })).toHaveCount(0);
      await expect(opener).toBeFocused();
    }
  });

  test('adds a savings account', async ({ page, server }) => {
    await plan(server);
    await page.goto('/');
    await expect(page.locator('.dashboard')).toBeVisible();
    await openByKeyboard(page, 'accounts');
    await tabTo(page, page.getByRole('button', { name: '+ Add account', exact: true }));
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog');
    await expect(focused(page)).toHaveAccessibleName(/^Account name/);
    await page.keyboard.type('Holiday fund');
    await tabTo(page, dialog.getByLabel('Type'));
    await page.keyboard.press('ArrowDown');
    await expect(dialog.getByLabel('Type')).toHaveValue('savings');
    await tabTo(page, dialog.getByLabel('Current balance'));
    await page.keyboard.type('1250.5');
    await tabTo(page, dialog.getByRole('button', { name: 'Save account', exact: true }));
    await page.keyboard.press('Enter');
    await expect(dialog).toHaveCount(0);
    const stored = (await get(server, '/accounts')).find((a) => a.name === 'Holiday fund');
    expect(stored).toMatchObject({ type: 'savings', current_balance: 1250.5 });
  });

  test('updates a balance from its Dashboard tile', async ({ page, server }) => {
    const { checking } = await plan(server);
    await page.goto('/');
    await expect(page.locator('.projection-chart')).toBeVisible();
    await tabTo(page, page.getByRole('button', { name: 'Everyday, $3,000.00, Tended to today: update balance', exact: true }));
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Update Everyday' });
    await expect(dialog).toBeVisible();
    await expect(focused(page)).toHaveAccessibleName('Current balance');
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.type('3456.78');
    await page.keyboard.press('Enter');
    await expect(dialog).toHaveCount(0);
    const stored = (await get(server, '/accounts')).find((a) => a.id === checking.id)!;
    expect(stored.current_balance).toBe(3456.78);
  });

  test('marks a Cash Flow bill complete and back', async ({ page, server }) => {
    const { rent } = await plan(server);
    await openCashFlow(page);
    const box = page.getByRole('checkbox', { name: 'Mark Rent complete', exact: true });
    await tabTo(page, box);
    await page.keyboard.press('Space');
    const undo = page.getByRole('checkbox', { name: 'Mark Rent incomplete', exact: true });
    await expect(undo).toBeChecked();
    await expect(undo).toBeFocused();
    const doc = await get<Rec>(server, '/this_month?month=2026-03-01');
    expect((doc.bills as Rec[]).find((b) => b.id === rent.id)!.completed).toBe(true);
    await page.keyboard.press('Space');
    await expect(box).not.toBeChecked();
  });

  test('logs envelope spending from its Cash Flow row', async ({ page, server }) => {
    const { food } = await plan(server);
    await openCashFlow(page);
    await tabTo(page, page.getByRole('button', { name: /^Groceries, Spending, .*: log spending$/ }));
    await page.keyboard.press('Enter');
    const panel = page.getByRole('dialog');
    await expect(panel.locator('.slide-panel-title')).toHaveText('Groceries — Spending');
    await expect(focused(page)).toHaveAccessibleName('Amount spent');
    await page.keyboard.type('42.50');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Market');
    await page.keyboard.press('Enter');
    await expect(panel.locator('.cf-spend-row')).toHaveCount(1);
    const list = await get(server, `/bills/${food.id}/spending?month=2026-03-01`);
    expect(list.map((e) => [e.amount, e.label])).toEqual([[42.5, 'Market']]);
    await page.keyboard.press('Escape');
    await expect(panel).toHaveCount(0);
    await expect(page.locator('.cf-row[data-kind="bill"]', { hasText: 'Groceries' })).toContainText('$357.50 of $400.00 remaining');
  });

  test('every kind of Cash Flow row opens its panel with Enter and with Space', async ({ page, server }) => {
    await plan(server);
    await openCashFlow(page);
    const rows = [
      { name: 'Rent, −$1,200.00: edit', title: 'Edit bill', key: 'Enter' },
      { name: 'Salary, +$2,500.00: edit', title: 'Edit income stream', key: 'Space' },
      { name: 'Dentist, one-time, −$180.00: edit', title: 'Edit expense', key: 'Enter' },
      { name: 'Savings move, one-time, Everyday → Rainy Day, $250.00: edit', title: 'Edit transfer', key: 'Space' },
    ];
    for (const row of rows) {
      await tabTo(page, page.getByRole('button', { name: row.name, exact: true }));
      await page.keyboard.press(row.key);
      await expect(page.locator('.slide-panel-title'), row.name).toHaveText(row.title);
      await page.keyboard.press('Escape');
      await expect(page.locator('.slide-panel')).toHaveCount(0);
    }
  });

  test('opens Cash Flow from a Dashboard balance row', async ({ page, server }) => {
    await plan(server);
    await page.goto('/');
    await expect(page.locator('.projection-chart')).toBeVisible();
    await tabTo(page, page.getByRole('button', { name: 'May 2026, Cash Flow: view Cash Flow for May 2026', exact: true }));
    await page.keyboard.press('Enter');
    await expect(page.locator('.cashflow[data-loaded="2026-05-01"]')).toBeVisible();
    await openByKeyboard(page, 'dashboard');
    await tabTo(page, page.getByRole('button', { name: 'Actual, Today: view Cash Flow for March 2026', exact: true }));
    await page.keyboard.press('Space');
    await expect(page.locator('.cashflow[data-loaded="2026-03-01"]')).toBeVisible();
  });

  test('scrolls the balance table sideways with the arrow keys', async ({ page, server }) => {
    await page.setViewportSize({ width: 900, height: 600 });
    for (let i = 1; i <= 12; i++) await create(server, '/accounts', { name: `Account number ${i}`, type: 'savings', current_balance: 1000 * i });
    await page.goto('/');
    await expect(page.locator('.projection-chart')).toBeVisible();
    const region = page.getByRole('region', { name: 'Balance forecast' });
    const scrolled = () => region.evaluate((el) => el.scrollLeft);
    const room = await region.evaluate((el) => el.scrollWidth - el.clientWidth);
    expect(room).toBeGreaterThan(100);
    await tabTo(page, region);
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowRight');
    await expect.poll(scrolled).toBeGreaterThan(0);
    await page.keyboard.press('End');
    for (let i = 0; i < 60; i++) await page.keyboard.press('ArrowRight');
    await expect.poll(scrolled).toBeGreaterThanOrEqual(room - 1);
    for (let i = 0; i < 60; i++) await page.keyboard.press('ArrowLeft');
    await expect.poll(scrolled).toBe(0);
  });

  test('Accounts names each row button by its account', async ({ page, server }) => {
    const { checking } = await plan(server);
    await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 900, cc_payment_type: 'minimum', cc_payment_account_id: checking.id });
    await server.api('PATCH', '/settings', { default_account_id: checking.id });
    await page.goto('/');
    await openByKeyboard(page, 'accounts');
    await expect(page.locator('.accounts-view')).toBeVisible();
    const names = [
      'Update balance of Everyday',
      'Update balance of Visa',
      'Change mode of Visa',
      'Edit Everyday',
      'Edit Rainy Day',
      'Delete Everyday',
      'Delete Visa',
      'Set default account to Rainy Day',
      'Default account: Everyday',
    ];
    for (const name of names) await expect(page.getByRole('button', { name, exact: true }), name).toHaveCount(1);
    await tabTo(page, page.getByRole('button', { name: 'Update balance of Rainy Day', exact: true }));
    await page.keyboard.press('Enter');
    await expect(page.locator('.slide-panel')).toBeVisible();
  });

  test('Dashboard icon buttons and column handles say what they do', async ({ page, server }) => {
    await plan(server);
    await page.goto('/');
    await expect(page.locator('.projection-chart')).toBeVisible();
    const tilesButton = page.getByRole('button', { name: 'Choose which accounts to show', exact: true });
    await tabTo(page, tilesButton);
    await expect(tilesButton).toHaveAttribute('aria-expanded', 'false');
    await page.keyboard.press('Enter');
    await expect(tilesButton).toHaveAttribute('aria-expanded', 'true');
    await expect(page.getByRole('group', { name: 'Accounts shown as tiles' }).getByRole('checkbox', { name: 'Everyday', exact: true })).toBeChecked();
    const columnsButton = page.getByRole('button', { name: 'Choose table columns', exact: true });
    await tabTo(page, columnsButton);
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: 'Drag to reorder Everyday', exact: true })).toHaveCount(1);
    await expect(page.getByRole('button', { name: 'Drag to reorder Rainy Day', exact: true })).toHaveCount(1);
  });

  test('Cash Flow names its small buttons, its account picker and its month picker by what they do', async ({ page, server }) => {
    const { checking } = await plan(server);
    const card = await create(server, '/accounts', { name: 'Visa', type: 'credit_card', current_balance: 900, cc_payment_type: 'minimum', cc_payment_account_id: checking.id });
    const payment = (await get(server, '/bills')).find((b) => b.pay_to_account_id === card.id)!;
    const label = String(payment.label);
    await openCashFlow(page);
    const names = [
      'Add one-time income',
      'Add one-time expense',
      'Add transfer',
      'Delete Dentist',
      `Pay a different amount for ${label} this month`,
      'A-Z, ascending: sort by name',
      '$: sort by amount',
    ];
    for (const name of names) await expect(page.getByRole('button', { name, exact: true }), name).toHaveCount(1);

    const picker = page.getByRole('button', { name: 'Accounts in summary: Everyday', exact: true });
    await tabTo(page, picker);
    await expect(picker).toHaveAttribute('aria-expanded', 'false');
    await page.keyboard.press('Enter');
    await expect(page.getByRole('menu')).toHaveCount(0);
    const group = page.getByRole('group', { name: 'Accounts in summary' });
    await expect(group.getByRole('checkbox')).toHaveCount(2);
    await page.keyboard.press('Tab');
    await expect(focused(page)).toHaveAccessibleName('Everyday');
    await page.keyboard.press('Tab');
    await expect(focused(page)).toHaveAccessibleName('Rainy Day');
    await page.keyboard.press('Space');
    await expect(group.getByRole('checkbox', { name: 'Everyday', exact: true })).toBeChecked();
    await page.keyboard.press('Escape');
    await expect(group).toHaveCount(0);
    await expect(page.getByRole('button', { name: 'Accounts in summary: Everyday, Rainy Day', exact: true })).toBeFocused();

    await tabTo(page, page.getByRole('button', { name: 'Dentist, one-time, −$180.00: edit', exact: true }));
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: 'Planned month, Mar 2026', exact: true })).toHaveCount(1);
  });
});
