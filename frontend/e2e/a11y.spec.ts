// Every view, and every panel and dialog that opens on it, checked by axe against WCAG 2.1 A and AA in both
// themes on the household plan; and each panel and dialog worked by the keyboard alone.
import AxeBuilder from '@axe-core/playwright';
import type { Locator, Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { navItems, settingsItem } from '../src/shell/navItems';
import { expect, pageUrl, test } from './fixture';
import { seedHousehold } from './household';
import { openView, rowWith, type Theme } from './viewHelpers';

const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
// The pinned axe-core, not the one @axe-core/playwright brings: its newer releases need a newer Node.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Many places a test: a control that is not there fails its step soon, not at the test's end.
test.use({ actionTimeout: 15_000 });

// A panel or dialog: how to reach its opener, what the opener is, and which role the layer has.
interface Layer {
  view: string;
  name: string;
  opener: (page: Page) => Locator;
  // Steps before the opener is there: a parent panel, another month.
  prepare?: (page: Page) => Promise<void>;
  role?: 'dialog' | 'alertdialog';
  // Where the focus goes back to, when the opener goes with the panel it stood in.
  returnsTo?: (page: Page) => Locator;
}

const cfRow = (page: Page, label: string) => page.locator('.cf-row-main', { has: page.locator('.cf-row-label', { hasText: label }) });
// The button in a checklist row that opens its panel, as the keyboard reaches it.
const cfOpen = (page: Page, label: string) => cfRow(page, label).locator('.cf-row-open');
const tile = (page: Page, name: string) => page.locator('.tile', { hasText: name });
const panelButton = (page: Page, name: string) => page.getByRole('dialog').getByRole('button', { name, exact: true });
const clickOpen = (opener: (page: Page) => Locator) => async (page: Page) => {
  await opener(page).click();
  await settled(page);
};

const layers: Layer[] = [
  { view: 'Dashboard', name: 'Update a bank account', opener: (p) => tile(p, 'Everyday checking') },
  { view: 'Dashboard', name: 'Update a card', opener: (p) => tile(p, 'Visa Signature') },

  { view: 'Cash Flow', name: 'Edit bill', opener: (p) => cfOpen(p, 'Mortgage') },
  { view: 'Cash Flow', name: 'Spending', opener: (p) => cfOpen(p, 'Groceries') },
  { view: 'Cash Flow', name: 'Edit income stream', opener: (p) => cfOpen(p, 'Salary — Sam') },
  { view: 'Cash Flow', name: 'Edit one-time expense', opener: (p) => cfOpen(p, 'Dentist') },
  {
    view: 'Cash Flow',
    name: 'Delete one-time expense, from its panel',
    prepare: clickOpen((p) => cfRow(p, 'Dentist')),
    opener: (p) => panelButton(p, 'Delete'),
    role: 'alertdialog',
  },
  { view: 'Cash Flow', name: 'Delete one-time expense', opener: (p) => cfRow(p, 'Dentist').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
  { view: 'Cash Flow', name: 'Pay different amount', opener: (p) => p.getByTitle('Pay a different amount this month').first() },
  { view: 'Cash Flow', name: 'Add one-time income', opener: (p) => p.getByRole('button', { name: /Add a one-time income event/ }) },
  { view: 'Cash Flow', name: 'Add one-time expense', opener: (p) => p.locator('[data-section="oneTimeExpense"] .cf-add-small') },
  { view: 'Cash Flow', name: 'Add transfer', opener: (p) => p.getByRole('button', { name: /Add a transfer/ }) },
  {
    view: 'Cash Flow',
    name: 'Edit transfer',
    prepare: async (p) => {
      await p.getByLabel('Next month').click();
      await expect(cfRow(p, 'Pay down Visa')).toBeVisible();
    },
    opener: (p) => cfOpen(p, 'Pay down Visa'),
  },

  { view: 'Accounts', name: 'New account', opener: (p) => p.getByRole('button', { name: '+ Add account' }) },
  { view: 'Accounts', name: 'Edit account', opener: (p) => rowWith(p, 'Everyday checking').getByRole('button', { name: 'Edit' }) },
  { view: 'Accounts', name: 'Update balance', opener: (p) => rowWith(p, 'Everyday checking').getByRole('button', { name: 'Update balance' }) },
  { view: 'Accounts', name: 'Update a card balance', opener: (p) => rowWith(p, 'Visa Signature').getByRole('button', { name: 'Update balance' }) },
  { view: 'Accounts', name: 'Change payment mode', opener: (p) => rowWith(p, 'Store card').getByRole('button', { name: 'Change mode' }) },
  { view: 'Accounts', name: 'Delete account', opener: (p) => rowWith(p, 'Brokerage').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
  {
    view: 'Accounts',
    name: 'Set up payment bill',
    prepare: async (p) => {
      await startCard(p, 'New fixed card', /Fixed monthly payment/);
    },
    opener: (p) => p.getByRole('button', { name: 'Add card →' }),
    returnsTo: (p) => p.getByRole('button', { name: '+ Add account' }),
  },
  {
    view: 'Accounts',
    name: 'Statement setup',
    prepare: async (p) => {
      await startCard(p, 'New full card', /Pay it off each month/);
      await p.getByLabel('Autopay from').selectOption({ label: 'Everyday checking' });
    },
    opener: (p) => p.getByRole('button', { name: 'Add card →' }),
    returnsTo: (p) => p.getByRole('button', { name: '+ Add account' }),
  },

  { view: 'Income', name: 'New income stream', opener: (p) => p.getByRole('button', { name: '+ Add stream' }) },
  { view: 'Income', name: 'Edit income stream', opener: (p) => rowWith(p, 'Salary — Dana').getByRole('button', { name: 'Edit' }) },
  { view: 'Income', name: 'Adjustments', opener: (p) => rowWith(p, 'Salary — Sam').getByRole('button', { name: 'Adjustments' }) },
  {
    view: 'Income',
    name: 'New adjustment',
    prepare: clickOpen((p) => rowWith(p, 'Salary — Sam').getByRole('button', { name: 'Adjustments' })),
    opener: (p) => panelButton(p, '+ Add adjustment'),
    returnsTo: (p) => rowWith(p, 'Salary — Sam').getByRole('button', { name: 'Adjustments' }),
  },
  {
    view: 'Income',
    name: 'Delete adjustment',
    prepare: clickOpen((p) => rowWith(p, 'Salary — Sam').getByRole('button', { name: 'Adjustments' })),
    opener: (p) => p.getByRole('dialog').getByRole('button', { name: /^Delete .+ from / }).first(),
    role: 'alertdialog',
  },
  { view: 'Income', name: 'Delete income stream', opener: (p) => rowWith(p, 'Freelance design').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },

  { view: 'Bills', name: 'New bill', opener: (p) => p.getByRole('button', { name: '+ Add bill' }) },
  { view: 'Bills', name: 'Edit bill', opener: (p) => rowWith(p, 'Mortgage').getByRole('button', { name: 'Edit' }) },
  { view: 'Bills', name: 'Seasonal amounts', opener: (p) => rowWith(p, 'Gas & heating').getByRole('button', { name: 'Seasonal amounts' }) },
  { view: 'Bills', name: 'Scheduled payment changes', opener: (p) => rowWith(p, 'Internet & phone').getByRole('button', { name: 'Scheduled changes for Internet & phone' }) },
  { view: 'Bills', name: 'Delete bill', opener: (p) => rowWith(p, 'Streaming bundle').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },

  { view: 'Events', name: 'New income event', opener: (p) => p.getByRole('button', { name: '+ Add income event' }) },
  { view: 'Events', name: 'New planned expense', opener: (p) => p.getByRole('button', { name: '+ Add expense' }) },
  { view: 'Events', name: 'New transfer', opener: (p) => p.getByRole('button', { name: '+ Add transfer' }) },
  { view: 'Events', name: 'New milestone', opener: (p) => p.getByRole('button', { name: '+ Add milestone' }) },
  { view: 'Events', name: 'Edit income event', opener: (p) => rowWith(p, 'Tax refund').getByRole('button', { name: 'Edit' }) },
  { view: 'Events', name: 'Delete income event', opener: (p) => rowWith(p, 'Tax refund').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },

  { view: 'Rudider', name: 'Stop income stream', opener: (p) => rudiderAdd(p, 'Stop existing income', 'Add income stop') },
  { view: 'Rudider', name: 'Stop expense', opener: (p) => rudiderAdd(p, 'Stop existing expenses', 'Add expense stop') },
  { view: 'Rudider', name: 'Add income stream', opener: (p) => rudiderAdd(p, 'Add new income', 'Add income stream') },
  { view: 'Rudider', name: 'Add expense', opener: (p) => rudiderAdd(p, 'Add new expenses', 'Add expense') },
  { view: 'Rudider', name: 'Edit income stop', opener: (p) => p.getByRole('button', { name: 'Edit Salary — Sam' }) },
  { view: 'Rudider', name: 'Edit expense', opener: (p) => p.getByRole('button', { name: 'Edit Childcare' }) },
  {
    view: 'Rudider',
    name: 'Delete scenario',
    opener: (p) => p.locator('.rudider-title-actions').getByRole('button', { name: 'Delete' }),
    role: 'alertdialog',
  },
];

// Each section's "+ Add" is named for what it adds.
const rudiderAdd = (page: Page, section: string, name: string) =>
  page.locator('.rudider-section', { has: page.getByRole('heading', { name: section }) }).getByRole('button', { name, exact: true });

async function startCard(page: Page, name: string, mode: RegExp) {
  await page.getByRole('button', { name: '+ Add account' }).click();
  await page.getByLabel('Account name').fill(name);
  await page.getByLabel('Type').selectOption({ label: 'Credit card' });
  await page.getByRole('button', { name: mode }).click();
  await page.getByLabel('Current balance').fill('900');
}

// The page at rest: every animation done, no spinner in sight.
async function settled(page: Page) {
  await expect(page.locator('.spinner')).toHaveCount(0, { timeout: 20_000 });
  // An animation whose element goes meanwhile ends by rejecting its promise.
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getTiming().iterations !== Infinity)
        .map((a) => a.finished.catch(() => undefined)),
    ),
  );
}

async function openWithTheme(page: Page, theme: Theme, view: string) {
  await page.goto(pageUrl);
  await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
  await page.goto(pageUrl);
  await openView(page, view);
  await settled(page);
}

const layerOf = (page: Page, layer: Layer) => page.getByRole(layer.role ?? 'dialog').last();

// Each violation as "place: rule on node — what is wrong".
async function violations(page: Page, place: string, include?: string): Promise<string[]> {
  let builder = new AxeBuilder({ page, axeSource }).withTags(wcagTags);
  if (include) builder = builder.include(include);
  const { violations } = await builder.analyze();
  return violations.flatMap((v) =>
    v.nodes.map((n) => `${place}: ${v.id} on ${n.target.join(' ')} — ${(n.failureSummary ?? v.help).split('\n').slice(0, 2).join(' ')}`),
  );
}

const views = [...navItems, settingsItem].map((item) => item.label);

for (const theme of ['spring', 'night'] as const) {
  for (const view of views) {
    test(`${view} and its panels and dialogs meet WCAG 2.1 AA in ${theme}`, async ({ page, server }) => {
      test.setTimeout(240_000);
      await seedHousehold(server);
      await openWithTheme(page, theme, view);
      const found = await violations(page, view);
      for (const layer of layers.filter((l) => l.view === view)) {
        const place = `${view}: ${layer.name}`;
        await openWithTheme(page, theme, view);
        if (layer.prepare) await layer.prepare(page);
        await layer.opener(page).click();
        await expect(layerOf(page, layer)).toBeVisible();
        await settled(page);
        found.push(...(await violations(page, place, layer.role === 'alertdialog' ? '[role="alertdialog"]' : '[aria-modal="true"]')));
      }
      expect(found, found.join('\n')).toEqual([]);
    });
  }
}

// What has the focus: its place among the layer's controls (-1 outside the layer), whether it is a field, and how
// many fields the layer has.
async function focusIn(
  layer: Locator,
): Promise<{ index: number; count: number; field: boolean; fields: number; segmented: boolean; label: string }> {
  return layer.evaluate((el) => {
    const controls = [...el.querySelectorAll<HTMLElement>('a[href], button, input, select, textarea, [tabindex]')].filter(
      (c) => c.tabIndex >= 0 && !(c as HTMLButtonElement).disabled && c.getClientRects().length > 0,
    );
    const active = document.activeElement as HTMLElement | null;
    const index = active ? controls.indexOf(active) : -1;
    const fieldSelector = 'input, select, textarea, .month-picker-button';
    const field = !!active && active.matches(fieldSelector);
    const fields = controls.filter((c) => c.matches(fieldSelector)).length;
    // A date or month input takes a Tab for each of its parts before the next control.
    const segmented = !!active && active.matches('input[type="date"], input[type="month"], input[type="time"]');
    return { index, count: controls.length, field, fields, segmented, label: active?.getAttribute('aria-label') ?? active?.textContent ?? '' };
  });
}

// The keyboard alone on one layer: what went wrong, as lines naming the place.
async function keyboardFlow(page: Page, layer: Layer): Promise<string[]> {
  const place = `${layer.view}: ${layer.name}`;
  const failures: string[] = [];
  await openWithTheme(page, 'spring', layer.view);
  if (layer.prepare) await layer.prepare(page);
  const opener = layer.opener(page);
  await opener.focus();
  await page.keyboard.press('Enter');
  const shown = layerOf(page, layer);
  await expect(shown, place).toBeVisible();
  await settled(page);

  const first = await focusIn(shown);
  if (first.index < 0) failures.push(`${place}: the focus did not move in`);
  // A dialog starts on its safe button, a panel on its first field; one without fields (a list) on its first control.
  else if (layer.role === 'alertdialog' ? first.label !== 'Cancel' : first.fields > 0 ? !first.field : first.index !== 0)
    failures.push(`${place}: the first focus is on "${first.label}"`);
  for (const key of ['Tab', 'Shift+Tab']) {
    let at = (await focusIn(shown)).index;
    for (let i = 0, parts = 0; i <= first.count; i++) {
      await page.keyboard.press(key);
      const next = await focusIn(shown);
      if (next.index === at && next.segmented && parts++ < 3) {
        i--;
        continue;
      }
      parts = 0;
      const want = at < 0 ? -2 : (at + (key === 'Tab' ? 1 : next.count - 1)) % next.count;
      if (next.index !== want) {
        failures.push(`${place}: ${key} from control ${at} went to ${next.index < 0 ? 'outside the layer' : `control ${next.index}`}, not ${want}`);
        break;
      }
      at = next.index;
    }
  }
  await page.keyboard.press('Escape');
  await expect(shown, place).toBeHidden();
  const back = layer.returnsTo ? layer.returnsTo(page) : opener;
  // Focus goes back a moment after the layer has gone.
  await page.waitForTimeout(100);
  if (!(await back.evaluate((el) => el === document.activeElement))) failures.push(`${place}: the focus did not go back to the opener`);
  return failures;
}

for (const view of views) {
  const own = layers.filter((l) => l.view === view);
  if (own.length === 0) continue;
  test(`${view}: each panel and dialog by keyboard — focus moves in, Tab stays in, Escape closes, focus goes back`, async ({ page, server }) => {
    test.setTimeout(240_000);
    await seedHousehold(server);
    const failures: string[] = [];
    for (const layer of own) failures.push(...(await keyboardFlow(page, layer)));
    expect(failures, failures.join('\n')).toEqual([]);
  });
}
