// Prune, checked by axe in both themes (e2e/a11y.ts); it opens no panel or dialog.
import { a11yTests } from './a11y';

a11yTests('Prune');
