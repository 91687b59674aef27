// Income and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import type { Page } from '@playwright/test';
import { a11yTests, clickOpen, panelButton } from './a11y';
import { rowWith } from './viewHelpers';

const adjustments = (page: Page) => rowWith(page, 'Salary — Sam').getByRole('button', { name: 'Adjustments' });

a11yTests('Income', [
  { name: 'New income stream', opener: (p) => p.getByRole('button', { name: '+ Add stream' }) },
  { name: 'Edit income stream', opener: (p) => rowWith(p, 'Salary — Dana').getByRole('button', { name: 'Edit' }) },
  { name: 'Adjustments', opener: adjustments },
  { name: 'New adjustment', prepare: clickOpen(adjustments), opener: (p) => panelButton(p, '+ Add adjustment'), returnsTo: adjustments },
  {
    name: 'Delete adjustment',
    prepare: clickOpen(adjustments),
    opener: (p) => p.getByRole('dialog').getByRole('button', { name: /^Delete .+ from / }).first(),
    role: 'alertdialog',
  },
  { name: 'Delete income stream', opener: (p) => rowWith(p, 'Freelance design').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
]);
