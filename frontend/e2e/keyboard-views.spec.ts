// Tasks done with the keyboard alone in the planning views, and the names a screen reader hears for each
// control, on the realistic household. Once the page is open the flows use page.keyboard only.
import type { Page } from '@playwright/test';
import { expect, pageUrl, test } from './fixture';
import { seedHousehold } from './household';
import { openView, read, tabTo, toast, type Row } from './viewHelpers';

const sidebarItem = (page: Page, label: string) => page.locator('.sidebar').getByRole('button', { name: label });

test.describe('Rudider, Prune, Bills, Income, Events and Settings by keyboard', () => {
  test.beforeEach(async ({ server }) => {
    await seedHousehold(server);
  });

  test('a bill is added, and its row found by name, with the keyboard alone', async ({ page, server }) => {
    await page.goto(pageUrl);
    await tabTo(page, sidebarItem(page, 'Bills'));
    await page.keyboard.press('Enter');
    await tabTo(page, page.getByRole('button', { name: '+ Add bill' }));
    await page.keyboard.press('Enter');
    const panel = page.getByRole('dialog');
    await tabTo(page, panel.getByLabel('Label'));
    await page.keyboard.type('Water');
    await tabTo(page, panel.getByLabel('Amount'));
    await page.keyboard.type('40');
    // The picker says what it holds, not only what it is for.
    await tabTo(page, panel.getByRole('button', { name: 'Start month, Mar 2026', exact: true }));
    await tabTo(page, panel.getByRole('button', { name: 'Save bill' }));
    await page.keyboard.press('Enter');
    await expect(toast(page)).toContainText('Bill added');
    const water = ((await read(server, '/bills')) as Row[]).find((b) => b.label === 'Water');
    expect(water).toMatchObject({ default_amount: 40, start_month: '2026-03-01' });

    await tabTo(page, page.getByRole('button', { name: 'Edit Water', exact: true }));
    await page.keyboard.press('Enter');
    await expect(page.locator('.slide-panel-title')).toHaveText('Edit bill');
    await expect(page.getByRole('dialog').getByLabel('Label')).toHaveValue('Water');
  });

  test('a sandbox is chosen from the list with Enter and with Space', async ({ page }) => {
    await page.goto(pageUrl);
    await tabTo(page, sidebarItem(page, 'Rudider'));
    await page.keyboard.press('Enter');
    const title = page.locator('.rudider-sandbox-title');
    await expect(title).toHaveText('Sam goes part-time');
    const list = page.locator('.rudider-scenarios');

    const sell = list.getByRole('button', { name: 'Sell the house', exact: true });
    await tabTo(page, sell);
    await page.keyboard.press('Enter');
    await expect(title).toHaveText('Sell the house');
    await expect(sell).toHaveAttribute('aria-current', 'true');

    const sam = list.getByRole('button', { name: 'Sam goes part-time', exact: true });
    await tabTo(page, sam, 'Shift+Tab');
    await page.keyboard.press('Space');
    await expect(title).toHaveText('Sam goes part-time');
    await expect(sam).toHaveAttribute('aria-current', 'true');
    await expect(sell).not.toHaveAttribute('aria-current', 'true');
  });

  // Each view's repeated and icon-only controls, by the name that says what they do and to what.
  const named: { view: string; ready: string; open?: (page: Page) => Promise<void>; buttons: string[] }[] = [
    {
      view: 'Bills',
      ready: 'Mortgage',
      buttons: ['Edit Mortgage', 'Delete Mortgage', 'Seasonal amounts for Gas & heating', 'Scheduled changes for Internet & phone'],
    },
    { view: 'Income', ready: 'Freelance design', buttons: ['Edit Freelance design', 'Adjustments for Freelance design', 'Delete Freelance design'] },
    {
      view: 'Income',
      ready: 'Salary — Sam',
      open: (page) => page.getByRole('button', { name: 'Adjustments for Salary — Sam' }).click(),
      buttons: ['Delete Adjustment from January 2027'],
    },
    {
      view: 'Events',
      ready: 'Kid starts college',
      buttons: [
        'Collapse all income events',
        'Collapse all planned expenses',
        '2026, 2 events: income events',
        '2026, 1 event: planned expenses',
        'Edit Tax refund',
        'Delete Tax refund',
        'Edit Pay down Visa',
        'Delete Pay down Visa',
        'Edit Kid starts college',
        'Delete Kid starts college',
      ],
    },
    {
      view: 'Rudider',
      ready: 'Childcare',
      buttons: [
        'Duplicate Sam goes part-time',
        'Duplicate Sell the house',
        'Rename Sam goes part-time',
        'Add income stop',
        'Add expense stop',
        'Add income stream',
        'Add expense',
        'Edit Childcare',
        'Remove Childcare',
      ],
    },
    { view: 'Prune', ready: 'Store card', buttons: ['Drag to reorder Visa Signature', 'Drag to reorder Store card'] },
  ];
  for (const { view, ready, open, buttons } of named) {
    test(`${view}${open ? ' panel' : ''}: each control is named for what it does and to what`, async ({ page }) => {
      await openView(page, view);
      await expect(page.getByText(ready, { exact: true }).first()).toBeVisible();
      if (open) await open(page);
      for (const name of buttons) await expect(page.getByRole('button', { name, exact: true }), name).toHaveCount(1);
    });
  }

  // Each month picker in these views says its field and the month it holds.
  const pickers: { view: string; open: (page: Page) => Promise<void>; names: string[] }[] = [
    { view: 'Bills', open: (page) => page.getByRole('button', { name: '+ Add bill' }).click(), names: ['Start month, Mar 2026'] },
    { view: 'Income', open: (page) => page.getByRole('button', { name: '+ Add stream' }).click(), names: ['Start month, Mar 2026'] },
    {
      view: 'Events',
      open: (page) => page.getByRole('button', { name: '+ Add expense' }).click(),
      names: ['Planned month, Mar 2026'],
    },
    {
      view: 'Rudider',
      open: async (page) => {
        await page.getByRole('button', { name: 'Edit Childcare' }).click();
        await page.getByRole('dialog').getByRole('button', { name: /Advanced options/ }).click();
      },
      names: ['Start month, Jan 2027', 'End month, End (optional)'],
    },
    { view: 'Rudider', open: (page) => page.getByRole('button', { name: 'Add income stop' }).click(), names: ['Stop from month, Select month'] },
  ];
  for (const { view, open, names } of pickers) {
    test(`${view}: the month picker's name holds its month (${names[0]})`, async ({ page }) => {
      await openView(page, view);
      await open(page);
      const panel = page.getByRole('dialog');
      for (const name of names) await expect(panel.getByRole('button', { name, exact: true }), name).toHaveCount(1);
    });
  }

  test('Compare Plans: pills and ranges say whether they are on; the chart has a name and a table of its figures', async ({ page }) => {
    await page.goto(pageUrl);
    await tabTo(page, sidebarItem(page, 'Rudider'));
    await page.keyboard.press('Enter');
    const card = page.locator('.rudider-chart-card');
    await expect(card.getByRole('button', { name: '5Y', exact: true })).toHaveAttribute('aria-pressed', 'true');
    await expect(card.getByRole('button', { name: 'All', exact: true })).toHaveAttribute('aria-pressed', 'false');
    const pill = (name: string, pressed: boolean) => card.getByRole('button', { name, exact: true, pressed });
    await expect(pill('Live', true)).toHaveCount(1);
    await expect(pill('Sam goes part-time', true)).toHaveCount(1);

    await expect(card.getByRole('img', { name: 'Net worth by month, March 2026 – February 2031: Live, Sam goes part-time, Sell the house' })).toHaveCount(1);
    const table = card.getByRole('table');
    await expect(table).toHaveAccessibleName('Net worth by month, March 2026 – February 2031');
    await expect(table.getByRole('columnheader')).toHaveText(['Month', 'Live', 'Sam goes part-time', 'Sell the house']);
    await expect(table.locator('tbody tr')).toHaveCount(60);
    await expect(table.locator('tbody tr').first().locator('th')).toHaveText('March 2026');

    await tabTo(page, pill('Live', true));
    await page.keyboard.press('Space');
    await expect(pill('Live', false)).toHaveCount(1);
    await expect(table.getByRole('columnheader')).toHaveText(['Month', 'Sam goes part-time', 'Sell the house']);

    await tabTo(page, card.getByRole('button', { name: '1Y', exact: true }), 'Shift+Tab');
    await page.keyboard.press('Enter');
    await expect(card.getByRole('button', { name: '1Y', exact: true })).toHaveAttribute('aria-pressed', 'true');
    await expect(card.getByRole('button', { name: '5Y', exact: true })).toHaveAttribute('aria-pressed', 'false');
    await expect(table.locator('tbody tr')).toHaveCount(12);
    await expect(table).toHaveAccessibleName('Net worth by month, March 2026 – February 2027');
    await expect(card.getByRole('img')).toHaveAccessibleName('Net worth by month, March 2026 – February 2027: Sam goes part-time, Sell the house');
  });
});
