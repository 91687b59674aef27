// Steps the view flows share: opening a view from the sidebar, reading a list back, screenshots in both themes.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Locator, Page } from '@playwright/test';
import { artifactsDir, expect, pageUrl, type DevServer } from './fixture';
import { findCutTexts } from './textBoxes';

export type Row = Record<string, unknown>;

export async function openView(page: Page, label: string): Promise<void> {
  if (!page.url().startsWith(pageUrl)) await page.goto(pageUrl);
  // On a plan without accounts the Dashboard's welcome card covers the whole window, sidebar included.
  await page.locator('.sidebar').getByRole('button', { name: label }).dispatchEvent('click');
  await expect(page.locator('.sidebar .nav-active')).toContainText(label);
}

// The JSON answer of a read, failing the test when the server refuses it.
export async function read<T = Row[]>(server: DevServer, apiPath: string): Promise<T> {
  const answer = await server.api('GET', apiPath);
  expect(answer.status, JSON.stringify(answer.body)).toBe(200);
  return answer.body as T;
}

export async function write(server: DevServer, method: string, apiPath: string, body?: unknown): Promise<Row> {
  const answer = await server.api(method, apiPath, body);
  expect(answer.status, JSON.stringify(answer.body)).toBeLessThan(300);
  return answer.body as Row;
}

export const toast = (page: Page) => page.locator('.toast');

// The table row that holds a text.
export const rowWith = (page: Page, text: string) => page.locator('tr', { hasText: text });

// A full-page screenshot of the view in each theme, under build/artifacts/.
export async function screenshotThemes(page: Page, view: string, label: string, prepare?: () => Promise<void>): Promise<void> {
  mkdirSync(artifactsDir, { recursive: true });
  for (const theme of ['spring', 'night']) {
    await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await page.goto(pageUrl);
    await openView(page, label);
    if (prepare) await prepare();
    await atRest(page);
    await page.screenshot({ path: path.join(artifactsDir, `${view}-${theme}.png`), fullPage: true });
  }
}

export type Theme = 'spring' | 'night';

// The page at rest, to be measured or checked: no spinner in sight, two frames drawn (a resize reaches the size
// observers in the first, and what they set is drawn by the second), then every animation and transition that
// ends has ended. The page moves by CSS alone and does not ask for reduced motion, so the Web Animations API sees
// all of it.
export async function atRest(page: Page): Promise<void> {
  await expect(page.locator('.spinner')).toHaveCount(0, { timeout: 20_000 });
  await page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    // An animation whose element goes meanwhile ends by rejecting its promise.
    const ending = document.getAnimations().filter((a) => a.effect?.getTiming().iterations !== Infinity);
    await Promise.all(ending.map((a) => a.finished.catch(() => undefined)));
  });
}

// The window's smallest size and its default one.
export const windowSizes = [
  { width: 900, height: 600 },
  { width: 1280, height: 800 },
] as const;

// The page as it stands, in each theme given and at both window sizes, as build/artifacts/NAME-THEME-WxH.png.
// The theme is switched on the root element, which is all the style sheet needs; the Dashboard's chart takes
// its colours when it is drawn, so a test of the chart draws it in each theme and passes that one theme here.
export async function screenshotSizes(page: Page, name: string, themes: readonly Theme[] = ['spring', 'night']): Promise<void> {
  mkdirSync(artifactsDir, { recursive: true });
  const before = page.viewportSize();
  for (const theme of themes) {
    await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
    for (const size of windowSizes) {
      await page.setViewportSize(size);
      await page.screenshot({ path: path.join(artifactsDir, `${name}-${theme}-${size.width}x${size.height}.png`) });
    }
  }
  if (before) await page.setViewportSize(before);
}

// A toggle in a form: its track starts at the left edge of the form's other controls (`alignedWith`), its own
// label stands beside it on the same line, and no label holds another.
export async function expectToggleBesideLabel(page: Page, text: string, alignedWith: Locator): Promise<void> {
  // The panel slides in: measure where it comes to rest.
  await page.locator('.slide-panel').evaluate((el) => Promise.all(el.getAnimations().map((a) => a.finished)));
  const toggle = page.locator('label.toggle', { hasText: text });
  const track = (await toggle.locator('.toggle-track').boundingBox())!;
  const label = (await toggle.locator('.toggle-label').boundingBox())!;
  const control = (await alignedWith.boundingBox())!;
  expect(Math.abs(track.x - control.x), `"${text}": the track's left edge against the form's controls`).toBeLessThanOrEqual(1);
  expect(label.x, `"${text}": its label to the right of the track`).toBeGreaterThanOrEqual(track.x + track.width);
  expect(label.y, `"${text}": its label's first line beside the track`).toBeLessThan(track.y + track.height);
  await expect(page.locator('label label')).toHaveCount(0);
}

// The page's uncaught errors from now on, for a test that asserts there were none.
export function pageErrors(page: Page): string[] {
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

// What the page shows is whole: no page error so far, and no text cut by its cell, its card or the window.
export async function expectShownWhole(page: Page, errors: readonly string[], state: string): Promise<void> {
  expect(errors, `${state}: page errors`).toEqual([]);
  expect(await findCutTexts(page), `${state}: cut texts`).toEqual([]);
}

// Tab (or Shift+Tab) until the target holds the focus; the target must be one element by then.
export async function tabTo(page: Page, target: Locator, key: 'Tab' | 'Shift+Tab' = 'Tab', limit = 250): Promise<void> {
  await expect(target).toHaveCount(1);
  const handle = await target.elementHandle();
  for (let i = 0; i < limit; i++) {
    if (await handle!.evaluate((el) => el === document.activeElement)) return;
    await page.keyboard.press(key);
  }
  throw new Error(`${target.toString()} took no focus within ${limit} presses of ${key}`);
}
