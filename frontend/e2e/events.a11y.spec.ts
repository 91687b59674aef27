// Events and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import { a11yTests } from './a11y';
import { rowWith } from './viewHelpers';

a11yTests('Events', [
  { name: 'New income event', opener: (p) => p.getByRole('button', { name: '+ Add income event' }) },
  { name: 'New planned expense', opener: (p) => p.getByRole('button', { name: '+ Add expense' }) },
  { name: 'New transfer', opener: (p) => p.getByRole('button', { name: '+ Add transfer' }) },
  { name: 'New milestone', opener: (p) => p.getByRole('button', { name: '+ Add milestone' }) },
  { name: 'Edit income event', opener: (p) => rowWith(p, 'Tax refund').getByRole('button', { name: 'Edit' }) },
  { name: 'Delete income event', opener: (p) => rowWith(p, 'Tax refund').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
]);
