// Rudider and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import type { Page } from '@playwright/test';
import { a11yTests } from './a11y';

// Each section's "+ Add" is named for what it adds.
const rudiderAdd = (page: Page, section: string, name: string) =>
  page.locator('.rudider-section', { has: page.getByRole('heading', { name: section }) }).getByRole('button', { name, exact: true });

a11yTests('Rudider', [
  { name: 'Stop income stream', opener: (p) => rudiderAdd(p, 'Stop existing income', 'Add income stop') },
  { name: 'Stop expense', opener: (p) => rudiderAdd(p, 'Stop existing expenses', 'Add expense stop') },
  { name: 'Add income stream', opener: (p) => rudiderAdd(p, 'Add new income', 'Add income stream') },
  { name: 'Add expense', opener: (p) => rudiderAdd(p, 'Add new expenses', 'Add expense') },
  { name: 'Edit income stop', opener: (p) => p.getByRole('button', { name: 'Edit Salary — Sam' }) },
  { name: 'Edit expense', opener: (p) => p.getByRole('button', { name: 'Edit Childcare' }) },
  { name: 'Delete scenario', opener: (p) => p.locator('.rudider-title-actions').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
]);
