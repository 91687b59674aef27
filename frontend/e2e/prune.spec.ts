// The debt planner against the dev server: cards with payment bills made through the API, the attack order
// reordered by keyboard, preview, apply, a later visit, a refused budget and a clear.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { artifactsDir, create, expect, pageUrl, test, type DevServer } from './fixture';
import { seedMinimumCard } from './minimumCard';
import { seedStudent } from './studentHousehold';
import { expectShownWhole, pageErrors, screenshotSizes, windowSizes } from './viewHelpers';

test.use({ today: '2026-12-10' });

// A checking account, an income stream into it, and three cards paid by fixed amounts from it.
async function seedPlan(server: DevServer) {
  const checking = await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 6500 });
  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  await create(server, '/income_streams', {
    scenario_id: scenarios[0].id,
    label: 'Salary',
    amount: 5200,
    frequency: 'monthly',
    start_month: '2026-01-01',
    deposit_account_id: checking.id,
  });
  const card = (name: string, balance: number, rate: number, payment: number) =>
    create(server, '/accounts', {
      name,
      type: 'credit_card',
      current_balance: balance,
      interest_rate: rate,
      cc_payment_type: 'fixed',
      cc_fixed_amount: payment,
      cc_payment_account_id: checking.id,
    });
  const visa = await card('Visa', 2400, 22.99, 90);
  const amex = await card('Amex', 5200, 17.5, 160);
  const store = await card('Store card', 650, 0, 40);
  return { visa: visa.id as number, amex: amex.id as number, store: store.id as number };
}

const orderNames = (page: Page) => page.locator('.prune-order-row .prune-order-name').allTextContents();

async function openPrune(page: Page) {
  await page.goto(pageUrl);
  await page.locator('.nav-item[data-view="strategy"]').click();
  await expect(page.getByRole('heading', { name: 'Configure your attack' })).toBeVisible();
}

async function shoot(page: Page, name: string) {
  mkdirSync(artifactsDir, { recursive: true });
  await page.screenshot({ path: path.join(artifactsDir, name), fullPage: true });
}

test('reorder by keyboard, preview, apply, come back, refuse a low budget, clear', async ({ page, server }) => {
  const ids = await seedPlan(server);
  await openPrune(page);
  await expect(page.getByRole('textbox', { name: 'Monthly debt budget' })).toHaveValue('290');
  expect(await orderNames(page)).toEqual(['Store card', 'Visa', 'Amex']);

  // Space picks the first card up, the arrow moves it one row down, Space drops it. The sensor measures the
  // rows only once the pick-up has rendered, and the drop takes the row the last render found under the card.
  const row = page.locator(`.prune-order-row[data-card-id="${ids.store}"]`);
  const handle = row.getByRole('button', { name: 'Drag to reorder Store card' });
  await handle.focus();
  await page.keyboard.press('Space');
  await expect(handle).toHaveAttribute('aria-pressed', 'true');
  await page.waitForTimeout(200);
  await page.keyboard.press('ArrowDown');
  await expect(row).toHaveAttribute('style', /translate3d\([-\d.]+px, [1-9]/);
  await page.waitForTimeout(100);
  await page.keyboard.press('Space');
  await expect.poll(() => orderNames(page)).toEqual(['Visa', 'Store card', 'Amex']);

  await expect(page.getByRole('button', { name: 'Apply strategy' })).toBeDisabled();
  await page.getByRole('textbox', { name: 'Monthly debt budget' }).fill('450');
  await page.getByRole('button', { name: 'Preview' }).click();
  await expect(page.getByRole('heading', { name: 'Payoff timeline' })).toBeVisible();
  await page.getByRole('button', { name: 'Apply strategy' }).click();
  await expect(page.locator('.toast')).toContainText('Strategy applied — charts updated');
  await expect(page.getByText(/A payoff strategy is active/)).toBeVisible();
  await expect(page.locator('.prune-applied')).toContainText('Payment changes take effect starting');

  const stored = (await server.api('GET', '/strategy')).body as { attack_order: number[]; monthly_budget: number };
  expect(stored.attack_order).toEqual([ids.visa, ids.store, ids.amex]);
  expect(stored.monthly_budget).toBe(450);
  await shoot(page, 'prune-spring.png');

  // A later visit knows the debt-free month but not whether payments changed.
  await page.locator('.nav-item[data-view="dashboard"]').click();
  await page.locator('.nav-item[data-view="strategy"]').click();
  await expect(page.locator('.prune-applied')).toContainText('Strategy active.');
  await expect(page.locator('.prune-applied')).toContainText('Projected debt-free:');
  await expect(page.getByText(/No future payment changes/)).toHaveCount(0);

  await page.getByRole('textbox', { name: 'Monthly debt budget' }).fill('10');
  await page.getByRole('button', { name: 'Preview' }).click();
  await expect(page.locator('.toast-message')).toHaveText("Monthly budget $10.00 is below the cards' combined minimum payments $290.00");

  await page.getByRole('button', { name: 'Clear strategy' }).click();
  await expect(page.locator('.toast')).toContainText('Strategy cleared');
  await expect(page.getByText(/A payoff strategy is active/)).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Clear strategy' })).toHaveCount(0);
  expect((await server.api('GET', '/strategy')).body).toBeNull();
});

test('night theme with a previewed plan', async ({ page, server }) => {
  await seedPlan(server);
  await page.addInitScript(() => localStorage.setItem('quillmarsh_theme', 'night'));
  await openPrune(page);
  await page.getByRole('button', { name: 'Preview' }).click();
  await expect(page.getByRole('heading', { name: 'Payoff timeline' })).toBeVisible();
  await page.getByText(/Payment schedule changes/).click();
  await shoot(page, 'prune-night.png');
});

test('a negative budget can be neither previewed nor applied', async ({ page, server }) => {
  await seedPlan(server);
  await openPrune(page);
  const budget = page.getByRole('textbox', { name: 'Monthly debt budget' });
  const preview = page.getByRole('button', { name: 'Preview' });
  const apply = page.getByRole('button', { name: 'Apply strategy' });
  await budget.fill('300');
  await preview.click();
  await expect(apply).toBeEnabled();

  // Editing the budget keeps the preview, but a negative one may not be applied with it.
  await budget.fill('-50');
  await expect(page.getByText("The budget can't be negative.")).toBeVisible();
  await expect(preview).toBeDisabled();
  await expect(apply).toBeDisabled();
  await screenshotSizes(page, 'prune-negative-budget');
  await budget.fill('300');
  await expect(page.getByText("The budget can't be negative.")).toHaveCount(0);
  await expect(apply).toBeEnabled();
  expect((await server.api('GET', '/strategy')).body).toBeNull();
});

test('a keyboard reorder is told by the card and its place', async ({ page, server }) => {
  const ids = await seedPlan(server);
  await openPrune(page);
  const row = page.locator(`.prune-order-row[data-card-id="${ids.store}"]`);
  const handle = row.getByRole('button', { name: 'Drag to reorder Store card' });
  await expect(handle).toHaveAccessibleDescription(
    'To move a card, press Space or Enter on its handle, move it up or down with the arrow keys, and press Space or Enter again to drop it there. Escape puts it back.',
  );
  const told = page.locator('[id^="DndLiveRegion"]');
  await handle.focus();
  await page.keyboard.press('Space');
  await expect(told).toHaveText('Picked up Store card, at position 1 of 3.');
  await page.waitForTimeout(200);
  await page.keyboard.press('ArrowDown');
  await expect(told).toHaveText('Store card moved to position 2 of 3.');
  await page.waitForTimeout(100);
  await page.keyboard.press('Space');
  await expect(told).toHaveText('Store card dropped at position 2 of 3.');
  await expect.poll(() => orderNames(page)).toEqual(['Visa', 'Store card', 'Amex']);
});

test("a minimum-payment card's pace is the month the projection first has it paid off", async ({ page, server }) => {
  const { months, paidOff } = await seedMinimumCard(server, 4200);
  const [y, m] = months[paidOff].split('-').map(Number);
  const [ty, tm] = server.today.split('-').map(Number);
  const long = `${new Date(y, m - 1, 1).toLocaleString('en-US', { month: 'long' })} ${y}`;
  await openPrune(page);
  await expect(page.locator('.prune-tile', { hasText: 'Visa' }).locator('.prune-tile-pace-month')).toHaveText(`${long} (${(y - ty) * 12 + (m - tm)} mo)`);
});

test("with only cards, the Visa's payment that nothing pays is not counted: Prune's figures are the projection's", async ({ page, server }) => {
  const errors = pageErrors(page);
  const { visa } = await seedStudent(server);
  // Paid for by the Visa, as a bill with no paying account falls to the first account and a card's to it again.
  const store = await create(server, '/accounts', { name: 'Store card', type: 'credit_card', current_balance: 900, cc_payment_type: 'fixed', cc_fixed_amount: 25 });
  const bills = (await server.api('GET', '/bills')).body as { id: number; pay_to_account_id: number | null }[];
  const paymentInto = (id: number) => bills.find((b) => b.pay_to_account_id === id)!.id;
  const projection = (await server.api('POST', '/projection', {})).body as {
    months: Record<string, { account_balances: Record<string, number>; bills_applied: Record<string, number> }>;
  };
  const first = Object.values(projection.months)[0];
  expect(first.bills_applied).not.toHaveProperty(String(paymentInto(visa)));
  expect(first.bills_applied[String(paymentInto(store.id))]).toBe(25);
  // Its pace is the month the projection first has it owing nothing (the campus job's pay goes to it too).
  const months = Object.keys(projection.months);
  const zero = months.find((k) => projection.months[k].account_balances[String(visa)] >= 0);
  const [y, m] = (zero ?? '').split('-').map(Number);
  const [ty, tm] = server.today.split('-').map(Number);
  const pace = zero === undefined ? 'never' : `${new Date(y, m - 1, 1).toLocaleString('en-US', { month: 'long' })} ${y} (${(y - ty) * 12 + (m - tm)} mo)`;

  await openPrune(page);
  const notPaid = 'Not paid: no other account pays it';
  const tile = (name: string) => page.locator('.prune-tile', { has: page.locator('.prune-tile-name', { hasText: name }) });
  await expect(tile('Visa').locator('.prune-tile-terms')).toHaveText(`23.0% APR · ${notPaid}`);
  await expect(tile('Visa').locator('.prune-tile-pace-month')).toHaveText(pace);
  await expect(tile('Store card').locator('.prune-tile-terms')).toHaveText('No APR set · $25.00/mo');
  // The budget is what the projection pays into the cards in its first month, and only the card it pays is
  // attacked: the system previews the plan rather than refuse a budget below a payment never made.
  await expect(page.getByLabel('Monthly debt budget')).toHaveValue('25');
  await expect.poll(() => orderNames(page)).toEqual(['Store card']);
  for (const size of windowSizes) {
    await page.setViewportSize(size);
    await expectShownWhole(page, errors, `Prune at ${size.width} x ${size.height}`);
  }
  await screenshotSizes(page, 'prune-not-paid');
  await page.locator('.prune-order-row').evaluate((el) => el.scrollIntoView({ block: 'center' }));
  await screenshotSizes(page, 'prune-not-paid-order');
  await page.getByRole('button', { name: 'Preview' }).click();
  await expect(page.locator('.prune-timeline-row')).toHaveText([/Store card/]);
});
