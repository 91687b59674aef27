// The page over HTTP in Chromium: boot, sidebar and view switch, the theme before the first render, the
// two themes' colour roles and the typeface.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Page } from '@playwright/test';
import { apiUrl, artifactsDir, expect, pageUrl, test } from './fixture';
import { screenshotSizes } from './viewHelpers';

const sidebar = [
  ['◈', 'Dashboard'],
  ['☑', 'Cash Flow'],
  ['◉', 'Accounts'],
  ['↑', 'Income'],
  ['↓', 'Bills'],
  ['◇', 'Events'],
  ['✂', 'Prune'],
  ['🌾', 'Rudider'],
];

const roles: Record<string, [spring: string, night: string]> = {
  '--bg': ['#F7F9F4', '#0F1117'],
  '--bg-2': ['#FFFFFF', '#161B27'],
  '--bg-3': ['#EEF3E8', '#1C2333'],
  '--bg-4': ['#E4EDD9', '#222840'],
  '--border': ['rgba(90,140,60,.15)', 'rgba(255,255,255,.08)'],
  '--border-2': ['rgba(90,140,60,.28)', 'rgba(255,255,255,.14)'],
  '--text': ['#2C3320', '#E8EAF0'],
  '--text-2': ['#556040', '#9AA0B4'],
  '--text-3': ['#627350', '#83899E'],
  '--amber': ['#487030', '#F59E0B'],
  '--amber-dim': ['rgba(90,140,60,.12)', 'rgba(245,158,11,.15)'],
  '--amber-glow': ['rgba(90,140,60,.06)', 'rgba(245,158,11,.08)'],
  '--green': ['#296F4E', '#34D399'],
  '--red': ['#A8413B', '#F87171'],
  '--blue': ['#3C6692', '#60A5FA'],
  '--purple': ['#8B6BB5', '#A78BFA'],
  '--positive-color': ['#296F4E', '#34D399'],
  '--negative-color': ['#A8413B', '#F87171'],
  '--sidebar-bg': ['#2C4A1E', '#0B0E17'],
  '--sidebar-text': ['rgba(255,255,255,.85)', 'rgba(255,255,255,.75)'],
  '--sidebar-text-2': ['rgba(255,255,255,.5)', 'rgba(255,255,255,.35)'],
  '--sidebar-active-bg': ['rgba(255,255,255,.15)', 'rgba(245,158,11,.12)'],
  '--sidebar-active-text': ['#FFFFFF', '#F59E0B'],
  '--sidebar-logo-color': ['#A8D878', '#F59E0B'],
  '--border-control': ['rgba(90,140,60,.91)', 'rgba(255,255,255,.39)'],
};

// Whether each role resolves to the colour of its table value, as the browser computes both for an element
// (the built sheet writes colours in its own short forms).
async function resolvedColours(page: Page, values: Record<string, string>): Promise<Record<string, string>> {
  return page.evaluate((vals) => {
    const probe = document.createElement('div');
    document.body.appendChild(probe);
    const out: Record<string, string> = {};
    for (const [role, value] of Object.entries(vals)) {
      probe.style.color = `var(${role})`;
      const viaRole = getComputedStyle(probe).color;
      probe.style.color = value;
      out[role] = viaRole === getComputedStyle(probe).color ? 'same' : `${viaRole} is not ${getComputedStyle(probe).color}`;
    }
    probe.remove();
    return out;
  }, values);
}

async function sidebarShown(page: Page) {
  await page.goto(pageUrl);
  // Without the scenarios command the boot spends its retries before the shell shows.
  await expect(page.locator('nav.sidebar')).toBeVisible({ timeout: 30_000 });
}

test('boots over HTTP with the four list requests and shows the sidebar', async ({ page }) => {
  const apiRequests: string[] = [];
  page.on('request', (request) => {
    if (request.url().startsWith(apiUrl) && request.method() !== 'OPTIONS') {
      apiRequests.push(`${request.method()} ${new URL(request.url()).pathname}`);
    }
  });
  await sidebarShown(page);
  const items = page.locator('nav.sidebar .nav-list .nav-item');
  await expect(items.locator('.nav-icon')).toHaveText(sidebar.map(([icon]) => icon));
  await expect(items.locator('.nav-label')).toHaveText(sidebar.map(([, label]) => label));
  await expect(page.locator('.sidebar-footer .nav-item')).toHaveText('⚙Settings');
  await expect(page.locator('.nav-active')).toHaveText('◈Dashboard');
  await expect(page.locator('.sidebar-logo')).toHaveAttribute('aria-label', 'Quillmarsh');
  await expect(page.locator('.sidebar-logo .o-anchor .o-bloom')).toHaveText('🌸');

  // The Dashboard, once shown, asks for its own data, and the shared sandbox list is read once the boot is done;
  // the boot's requests all come before the projection.
  const afterBoot = ['POST /projection', 'GET /milestones', 'GET /bill_schedule/all', 'GET /sandboxes'];
  const boot = apiRequests.filter((r) => !afterBoot.includes(r));
  const attempts = boot.length / 4;
  expect(Number.isInteger(attempts) && attempts >= 1, apiRequests.join(', ')).toBe(true);
  const once = ['GET /settings', 'GET /accounts', 'GET /scenarios', 'GET /bills'];
  expect([...new Set(boot)].sort()).toEqual([...once].sort());
  for (const request of once) expect(boot.filter((r) => r === request)).toHaveLength(attempts);
  const firstProjection = apiRequests.indexOf('POST /projection');
  if (firstProjection >= 0) for (const request of once) expect(apiRequests.lastIndexOf(request)).toBeLessThan(firstProjection);
});

// The first heading each view shows.
const viewTitles: Record<string, RegExp> = {
  Dashboard: /^Dashboard$/,
  'Cash Flow': /^Cash Flow$/,
  Accounts: /^Accounts$/,
  Income: /^Income streams — /,
  Bills: /^Regular bills$/,
  Events: /^Income events$/,
  Prune: /^Prune$/,
  Rudider: /^Rudider$/,
  Settings: /^Settings$/,
};

test('each sidebar entry becomes active and swaps the main area', async ({ page, server }) => {
  // An empty plan's Dashboard is a welcome card over the whole window, sidebar included.
  expect((await server.api('POST', '/accounts', { name: 'Everyday', type: 'checking' })).status).toBe(200);
  await sidebarShown(page);
  for (const [icon, label] of [...sidebar, ['⚙', 'Settings']]) {
    await page.locator('nav.sidebar .nav-item', { hasText: label }).click();
    await expect(page.locator('.nav-active')).toHaveText(icon + label);
    await expect(page.locator('main.main-content').locator('h1, h2').first()).toHaveText(viewTitles[label]);
  }
  expect(new URL(page.url()).pathname).toBe('/');
});

test('a stored night theme is on the root before the first render and survives a reload', async ({ page }) => {
  await page.addInitScript(() => {
    const record = () => {
      const root = document.getElementById('root');
      if (root && root.childElementCount > 0 && !('themeAtFirstRender' in window)) {
        (window as unknown as Record<string, unknown>).themeAtFirstRender = document.documentElement.getAttribute('data-theme');
      }
    };
    new MutationObserver(record).observe(document, { childList: true, subtree: true });
  });
  await page.goto(pageUrl);
  await page.evaluate(() => localStorage.setItem('quillmarsh_theme', 'night'));
  for (let load = 0; load < 2; load++) {
    await page.reload();
    await expect(page.locator('#root > *')).not.toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as Record<string, unknown>).themeAtFirstRender)).toBe('night');
    expect(await page.evaluate(() => localStorage.getItem('quillmarsh_theme'))).toBe('night');
  }
});

test('an unreadable stored theme counts as spring', async ({ page }) => {
  await page.goto(pageUrl);
  await page.evaluate(() => localStorage.setItem('quillmarsh_theme', 'dusk'));
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'spring');
  expect(await page.evaluate(() => localStorage.getItem('quillmarsh_theme'))).toBe('spring');
});

for (const [index, theme] of (['spring', 'night'] as const).entries()) {
  test(`the ${theme} theme gives every colour role its value and the body Sora`, async ({ page }) => {
    await page.goto(pageUrl);
    await page.evaluate((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    await sidebarShown(page);
    await expect(page.locator('html')).toHaveAttribute('data-theme', theme);

    const declared = await page.evaluate((names) => {
      const style = getComputedStyle(document.documentElement);
      return Object.fromEntries(names.map((n) => [n, style.getPropertyValue(n).trim()]));
    }, [...Object.keys(roles), '--card-shadow']);
    const want = Object.fromEntries(Object.entries(roles).map(([role, values]) => [role, values[index]]));
    expect(Object.values(await resolvedColours(page, want)).filter((v) => v !== 'same')).toEqual([]);
    if (theme === 'night') expect(declared['--card-shadow']).toBe('none');
    // Two shadows: commas outside parentheses part them.
    else expect(declared['--card-shadow'].split(/,(?![^(]*\))/)).toHaveLength(2);

    // On a slow machine the faces may still be loading when the sidebar shows.
    const body = await page.evaluate(async () => {
      await document.fonts.ready;
      return {
        font: getComputedStyle(document.body).fontFamily,
        size: getComputedStyle(document.body).fontSize,
        sidebar: getComputedStyle(document.querySelector('nav.sidebar')!).width,
        soraLoaded: document.fonts.check('14px Sora'),
      };
    });
    expect(body.font.startsWith('Sora')).toBe(true);
    expect(body.size).toBe('14px');
    expect(body.sidebar).toBe('220px');
    expect(body.soraLoaded).toBe(true);

    mkdirSync(artifactsDir, { recursive: true });
    await page.screenshot({ path: path.join(artifactsDir, `shell-${theme}.png`) });
  });
}

test('without the attribute the sheet falls back to the night values', async ({ page }) => {
  await sidebarShown(page);
  await page.evaluate(() => document.documentElement.removeAttribute('data-theme'));
  const night = Object.fromEntries(Object.entries(roles).slice(0, 16).map(([role, values]) => [role, values[1]]));
  expect(Object.values(await resolvedColours(page, night)).filter((v) => v !== 'same')).toEqual([]);
  expect(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--sidebar-bg'))).toBe('');
});

test('a view that throws shows its own message while the sidebar keeps switching views', async ({ page, server }) => {
  expect((await server.api('POST', '/accounts', { name: 'Everyday', type: 'checking' })).status).toBe(200);
  const errors: string[] = [];
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  // An answer the Events view cannot draw: a row that is no record.
  await page.route('**/one_time_income', (route) => route.fulfill({ status: 200, contentType: 'application/json', body: '[null]' }));
  await sidebarShown(page);
  await page.locator('nav.sidebar .nav-item', { hasText: 'Events' }).click();
  const main = page.locator('main.main-content');
  await expect(main.getByText('This view could not be shown.')).toBeVisible();
  expect(errors.some((e) => e.includes('TypeError'))).toBe(true);
  await page.locator('nav.sidebar .nav-item', { hasText: 'Accounts' }).click();
  await expect(page.locator('.nav-active')).toHaveText('◉Accounts');
  await expect(main.getByRole('heading', { name: 'Accounts', exact: true })).toBeVisible();
  await page.locator('nav.sidebar .nav-item', { hasText: 'Events' }).click();
  await expect(main.getByText('This view could not be shown.')).toBeVisible();
  await screenshotSizes(page, 'shell-view-failed');
  await page.unroute('**/one_time_income');
  await main.getByRole('button', { name: 'Show it again' }).click();
  await expect(main.locator('h2').first()).toHaveText(viewTitles.Events);
});
