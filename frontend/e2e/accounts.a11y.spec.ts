// Accounts and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import type { Page } from '@playwright/test';
import { a11yTests } from './a11y';
import { rowWith } from './viewHelpers';

// A new card's first panel filled in, up to the payment mode that decides its next step.
async function startCard(page: Page, name: string, mode: RegExp) {
  await page.getByRole('button', { name: '+ Add account' }).click();
  await page.getByLabel('Account name').fill(name);
  await page.getByLabel('Type').selectOption({ label: 'Credit card' });
  await page.getByRole('button', { name: mode }).click();
  await page.getByLabel('Current balance').fill('900');
}

a11yTests('Accounts', [
  { name: 'New account', opener: (p) => p.getByRole('button', { name: '+ Add account' }) },
  { name: 'Edit account', opener: (p) => rowWith(p, 'Everyday checking').getByRole('button', { name: 'Edit' }) },
  { name: 'Update balance', opener: (p) => rowWith(p, 'Everyday checking').getByRole('button', { name: 'Update balance' }) },
  { name: 'Update a card balance', opener: (p) => rowWith(p, 'Visa Signature').getByRole('button', { name: 'Update balance' }) },
  { name: 'Change payment mode', opener: (p) => rowWith(p, 'Store card').getByRole('button', { name: 'Change mode' }) },
  { name: 'Delete account', opener: (p) => rowWith(p, 'Brokerage').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
  {
    name: 'Set up payment bill',
    prepare: (p) => startCard(p, 'New fixed card', /Fixed monthly payment/),
    opener: (p) => p.getByRole('button', { name: 'Add card →' }),
    returnsTo: (p) => p.getByRole('button', { name: '+ Add account' }),
  },
  {
    name: 'Statement setup',
    prepare: async (p) => {
      await startCard(p, 'New full card', /Pay it off each month/);
      await p.getByLabel('Autopay from').selectOption({ label: 'Everyday checking' });
    },
    opener: (p) => p.getByRole('button', { name: 'Add card →' }),
    returnsTo: (p) => p.getByRole('button', { name: '+ Add account' }),
  },
]);
