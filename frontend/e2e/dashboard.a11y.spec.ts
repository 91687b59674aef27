// The Dashboard and its quick updates, checked by axe in both themes and worked by the keyboard (e2e/a11y.ts).
import type { Page } from '@playwright/test';
import { a11yTests } from './a11y';

const tile = (page: Page, name: string) => page.locator('.tile', { hasText: name });

a11yTests('Dashboard', [
  { name: 'Update a bank account', opener: (p) => tile(p, 'Everyday checking') },
  { name: 'Update a card', opener: (p) => tile(p, 'Visa Signature') },
]);
