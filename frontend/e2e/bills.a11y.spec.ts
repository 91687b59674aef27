// Bills and its panels and dialogs, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import { a11yTests } from './a11y';
import { rowWith } from './viewHelpers';

a11yTests('Bills', [
  { name: 'New bill', opener: (p) => p.getByRole('button', { name: '+ Add bill' }) },
  { name: 'Edit bill', opener: (p) => rowWith(p, 'Mortgage').getByRole('button', { name: 'Edit' }) },
  // Its account is shown and cannot be changed.
  { name: "Edit a card's payment bill", opener: (p) => rowWith(p, 'Store card payment').getByRole('button', { name: 'Edit' }) },
  { name: 'Seasonal amounts', opener: (p) => rowWith(p, 'Gas & heating').getByRole('button', { name: 'Seasonal amounts' }) },
  {
    name: 'Scheduled payment changes',
    opener: (p) => rowWith(p, 'Internet & phone').getByRole('button', { name: 'Scheduled changes for Internet & phone' }),
  },
  { name: 'Delete bill', opener: (p) => rowWith(p, 'Streaming bundle').getByRole('button', { name: 'Delete' }), role: 'alertdialog' },
]);
