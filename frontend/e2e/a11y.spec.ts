// Every view of the sidebar, and Settings, has its accessibility spec, <view>.a11y.spec.ts, which checks the view
// and each of its panels and dialogs (e2e/a11y.ts): a new view is not left out.
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { navItems, settingsItem } from '../src/shell/navItems';
import { expect, test } from './fixture';

test('each view has its accessibility spec', () => {
  const specs = readdirSync(path.dirname(fileURLToPath(import.meta.url)));
  const missing = [...navItems, settingsItem]
    .map((item) => `${item.label.toLowerCase().replace(/ /g, '')}.a11y.spec.ts`)
    .filter((file) => !specs.includes(file));
  expect(missing).toEqual([]);
});
