// What each view's accessibility spec (e2e/<view>.a11y.spec.ts) shares: the view, and every panel and dialog that
// opens on it, checked by axe against WCAG 2.1 A and AA in both themes on the household plan, and each panel and
// dialog worked by the keyboard alone.
//
// One test a view and theme, on one page: the view is checked, then its layers are opened in turn, each checked and
// closed before the next. Each view's spec stands beside the view's own spec file, so that the checks, the slowest
// tests there are, spread over the shards, which take the tests in file order.
import AxeBuilder from '@axe-core/playwright';
import type { Locator, Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { expect, pageUrl, test } from './fixture';
import { seedHousehold } from './household';
import { atRest, openView, type Theme } from './viewHelpers';

const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
// The pinned axe-core, not the one @axe-core/playwright brings: its newer releases need a newer Node.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A panel or dialog: how to reach its opener, what the opener is, and which role the layer has.
export interface Layer {
  name: string;
  opener: (page: Page) => Locator;
  // Steps before the opener is there: a parent panel, another month. A step that leaves the view changed once the
  // layer has closed (another month) belongs to the view's last layer.
  prepare?: (page: Page) => Promise<void>;
  role?: 'dialog' | 'alertdialog';
  // Where the focus goes back to, when the opener goes with the panel it stood in.
  returnsTo?: (page: Page) => Locator;
}

export const panelButton = (page: Page, name: string) => page.getByRole('dialog').getByRole('button', { name, exact: true });

export const clickOpen = (opener: (page: Page) => Locator) => async (page: Page) => {
  await opener(page).click();
  await atRest(page);
};

async function openWithTheme(page: Page, theme: Theme, view: string) {
  await page.goto(pageUrl);
  await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
  await page.goto(pageUrl);
  await openView(page, view);
  await atRest(page);
}

const layerOf = (page: Page, layer: Layer) => page.getByRole(layer.role ?? 'dialog').last();
const openLayers = (page: Page) => page.locator('[aria-modal="true"]:visible');

// Each violation as "rule on node — what is wrong"; also for a view's own spec, on a state the household lacks.
export async function violations(page: Page, include?: string): Promise<string[]> {
  let builder = new AxeBuilder({ page, axeSource }).withTags(wcagTags);
  if (include) builder = builder.include(include);
  const { violations } = await builder.analyze();
  return violations.flatMap((v) =>
    v.nodes.map((n) => `${v.id} on ${n.target.join(' ')} — ${(n.failureSummary ?? v.help).split('\n').slice(0, 2).join(' ')}`),
  );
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

// Where the focus first lands: a dialog starts on its safe button, a panel on its first field; one without fields
// (a list) on its first control.
async function firstFocusFailure(shown: Locator, layer: Layer): Promise<string | null> {
  const first = await focusIn(shown);
  if (first.index < 0) return 'the focus did not move in';
  const wrong = layer.role === 'alertdialog' ? first.label !== 'Cancel' : first.fields > 0 ? !first.field : first.index !== 0;
  return wrong ? `the first focus is on "${first.label}"` : null;
}

// Tab and Shift+Tab each go once round the layer's controls, never out of it; the first failure of each.
async function tabFailures(page: Page, shown: Locator): Promise<string[]> {
  const failures: string[] = [];
  const { count } = await focusIn(shown);
  for (const key of ['Tab', 'Shift+Tab']) {
    let at = (await focusIn(shown)).index;
    for (let i = 0, parts = 0; i <= count; i++) {
      await page.keyboard.press(key);
      const next = await focusIn(shown);
      if (next.index === at && next.segmented && parts++ < 3) {
        i--;
        continue;
      }
      parts = 0;
      const want = at < 0 ? -2 : (at + (key === 'Tab' ? 1 : next.count - 1)) % next.count;
      if (next.index !== want) {
        failures.push(`${key} from control ${at} went to ${next.index < 0 ? 'outside the layer' : `control ${next.index}`}, not ${want}`);
        break;
      }
      at = next.index;
    }
  }
  return failures;
}

// One layer, opened from the keyboard: axe on it, where the focus goes in, round and back; then closed, with any
// panel it was opened from, so that the view is at rest for the next one. Every finding is a soft failure naming
// the place, so that one test reports all of a view's.
async function checkLayer(page: Page, theme: Theme, view: string, layer: Layer) {
  const place = `${view}: ${layer.name}`;
  if (layer.prepare) await layer.prepare(page);
  const opener = layer.opener(page);
  await opener.focus();
  await page.keyboard.press('Enter');
  const shown = layerOf(page, layer);
  await expect(shown, place).toBeVisible();
  await atRest(page);
  // A panel that opens from another's save takes the focus once it is drawn.
  await expect.soft.poll(() => firstFocusFailure(shown, layer), `${place}: the first focus`).toBeNull();
  const found = await violations(page, layer.role === 'alertdialog' ? '[role="alertdialog"]' : '[aria-modal="true"]');
  expect.soft(found, `${place}: WCAG violations`).toEqual([]);
  // The theme changes no focus order: the rounds run in one.
  if (theme === 'spring') expect.soft(await tabFailures(page, shown), `${place}: Tab and Shift+Tab stay in the layer`).toEqual([]);
  await page.keyboard.press('Escape');
  await expect(shown, `${place}: Escape closes it`).toBeHidden();
  await expect.soft(layer.returnsTo ? layer.returnsTo(page) : opener, `${place}: the focus goes back to the opener`).toBeFocused();
  for (let left = await openLayers(page).count(); left > 0; left--) {
    await page.keyboard.press('Escape');
    await expect(openLayers(page), `${place}: the panel it was opened from closes`).toHaveCount(left - 1);
  }
}

// The view's tests: in each theme, the view itself and then each of its layers.
export function a11yTests(view: string, layers: readonly Layer[] = []) {
  test.describe(`${view}: WCAG 2.1 AA and the keyboard`, () => {
    // Many places a test: a control that is not there fails its step soon, not at the test's end.
    test.use({ actionTimeout: 15_000 });
    for (const theme of ['spring', 'night'] as const) {
      const keyboard = theme === 'spring' ? ', and each works by keyboard — focus moves in, Tab stays in, Escape closes, focus goes back' : '';
      const title = layers.length ? `${view} and its panels and dialogs meet WCAG 2.1 AA in ${theme}${keyboard}` : `${view} meets WCAG 2.1 AA in ${theme}`;
      test(title, async ({ page, server }) => {
        test.setTimeout(60_000 + 40_000 * layers.length);
        await seedHousehold(server);
        await openWithTheme(page, theme, view);
        const found = await violations(page);
        expect.soft(found, `${view}: WCAG violations`).toEqual([]);
        for (const layer of layers) await checkLayer(page, theme, view, layer);
      });
    }
  });
}
