// Cash Flow and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import type { Page } from '@playwright/test';
import { a11yTests, clickOpen, panelButton } from './a11y';
import { expect } from './fixture';

const cfRow = (page: Page, label: string) => page.locator('.cf-row-main', { has: page.locator('.cf-row-label', { hasText: label }) });
// The button in a checklist row that opens its panel, as the keyboard reaches it.
const cfOpen = (page: Page, label: string) => cfRow(page, label).locator('.cf-row-open');

a11yTests('Cash Flow', [
  { name: 'Edit bill', opener: (p) => cfOpen(p, 'Mortgage') },
  { name: 'Spending', opener: (p) => cfOpen(p, 'Groceries') },
  { name: 'Edit income stream', opener: (p) => cfOpen(p, 'Salary — Sam') },
  { name: 'Edit one-time expense', opener: (p) => cfOpen(p, 'Dentist') },
  {
    name: 'Delete one-time expense, from its panel',
    prepare: clickOpen((p) => cfRow(p, 'Dentist')),
    opener: (p) => panelButton(p, 'Delete'),
    role: 'alertdialog',
  },
  { name: 'Delete one-time expense', opener: (p) => cfRow(p, 'Dentist').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
  { name: 'Pay different amount', opener: (p) => p.getByTitle('Pay a different amount this month').first() },
  { name: 'Add one-time income', opener: (p) => p.getByRole('button', { name: /Add a one-time income event/ }) },
  { name: 'Add one-time expense', opener: (p) => p.locator('[data-section="oneTimeExpense"] .cf-add-small') },
  { name: 'Add transfer', opener: (p) => p.getByRole('button', { name: /Add a transfer/ }) },
  {
    name: 'Edit transfer',
    prepare: async (p) => {
      await p.getByLabel('Next month').click();
      await expect(cfRow(p, 'Pay down Visa')).toBeVisible();
    },
    opener: (p) => cfOpen(p, 'Pay down Visa'),
  },
]);
