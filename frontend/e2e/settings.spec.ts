// The Settings view in the browser: what the end year stores, and the choices kept in local storage.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { artifactsDir, expect, test } from './fixture';
import { expectShownWhole, pageErrors, screenshotSizes } from './viewHelpers';

test.use({ baseURL: 'http://127.0.0.1:8001/' });

// A plan needs an account: without one the welcome card covers the whole window.
async function openSettings(page: import('@playwright/test').Page, server: import('./fixture').DevServer) {
  expect((await server.api('POST', '/accounts', { name: 'Everyday', type: 'checking', current_balance: 10 })).status).toBe(200);
  await page.goto('/');
  await page.locator('.nav-item', { hasText: 'Settings' }).click();
  await expect(page.getByRole('heading', { name: 'Settings' })).toBeVisible();
}

test('"25 years" saved stores the year 25 years ahead', async ({ page, server }) => {
  await openSettings(page, server);
  const Y = Number(server.today.slice(0, 4));
  await page.getByLabel('Calculate into the future for…').selectOption('25');
  await expect(page.locator('.settings-callout')).toHaveText(`🌸Projecting 25 years into the future — through ${Y + 25}.`);
  await page.getByRole('button', { name: 'Save settings' }).click();
  await expect(page.locator('.toast')).toContainText('Settings saved');
  const settings = (await server.api('GET', '/settings')).body as Record<string, unknown>;
  expect(settings.projection_end_year).toBe(Y + 25);
});

test('a custom year outside the years the plan can run, or not a year at all, shows one error and cannot be saved', async ({ page, server }) => {
  await openSettings(page, server);
  const Y = Number(server.today.slice(0, 4));
  const requests: string[] = [];
  page.on('request', (r) => {
    if (r.url().endsWith('/settings') && r.method() !== 'GET') requests.push(r.postData() ?? '');
  });
  await page.getByLabel('Account forecast table — months to show').selectOption('60');
  await page.getByLabel('Calculate into the future for…').selectOption('custom');
  const year = page.getByLabel('Calculate until…');
  const field = page.locator('.field', { has: year });
  const save = page.getByRole('button', { name: 'Save settings' });
  await expect(year).toHaveValue(String(Y + 40));
  for (const typed of [String(Y + 101), String(Y), String(Y - 1), 'abc', '20a7', '']) {
    await year.fill(typed);
    await expect(year).toHaveValue(typed);
    await expect(field.locator('.field-error')).toHaveText(`Enter a year from ${Y + 1} to ${Y + 100}.`);
    await expect(field.locator('.field-hint')).toHaveCount(0);
    await expect(save).toBeDisabled();
    if (typed === 'abc') await screenshotSizes(page, 'settings-year-not-a-year');
  }
  await year.fill(String(Y + 100));
  await expect(field.locator('.field-error')).toHaveCount(0);
  await expect(field.locator('.field-hint')).toHaveText('Your forecast runs through January of this year.');
  await year.fill(String(Y + 1));
  await expect(field.locator('.field-error')).toHaveCount(0);
  await expect(save).toBeEnabled();
  expect(requests).toEqual([]);
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).projection_end_year).toBe(Y + 40);
  expect(await page.evaluate(() => localStorage.getItem('forecast_months_display'))).toBeNull();
  await save.click();
  await expect(page.locator('.toast')).toContainText('Settings saved');
  await expect(page.locator('.toast')).not.toContainText('update_settings');
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).projection_end_year).toBe(Y + 1);
});

test('a stored end year of this year opens as an error that a horizon mends', async ({ page, server }) => {
  const Y = Number(server.today.slice(0, 4));
  expect((await server.api('PATCH', '/settings', { projection_end_year: Y })).status).toBe(200);
  await openSettings(page, server);
  await expect(page.getByLabel('Calculate until…')).toHaveValue(String(Y));
  await expect(page.locator('.field-error')).toHaveText(`Enter a year from ${Y + 1} to ${Y + 100}.`);
  await expect(page.getByRole('button', { name: 'Save settings' })).toBeDisabled();
  await screenshotSizes(page, 'settings-year-error');
  await page.getByLabel('Calculate into the future for…').selectOption('20');
  await expect(page.getByRole('button', { name: 'Save settings' })).toBeEnabled();
  await page.getByRole('button', { name: 'Save settings' }).click();
  await expect(page.locator('.toast')).toContainText('Settings saved');
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).projection_end_year).toBe(Y + 20);
});

test('Night survives a reload without saving', async ({ page, server }) => {
  await openSettings(page, server);
  await page.getByRole('button', { name: /Night/ }).click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'night');
  await page.reload();
  await expect(page.locator('.sidebar')).toBeVisible();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'night');
});

test('Settings shows whole in both themes, with the stored theme chosen', async ({ page, server }) => {
  const errors = pageErrors(page);
  mkdirSync(artifactsDir, { recursive: true });
  for (const [i, theme] of ['spring', 'night'].entries()) {
    await page.addInitScript((t) => localStorage.setItem('quillmarsh_theme', t), theme);
    if (i === 0) await openSettings(page, server);
    else {
      await page.reload();
      await page.locator('.nav-item', { hasText: 'Settings' }).click();
      await expect(page.getByRole('heading', { name: 'Settings' })).toBeVisible();
    }
    await expect(page.locator('html')).toHaveAttribute('data-theme', theme);
    await expect(page.getByLabel('Calculate into the future for…')).toBeVisible();
    // The window's engine draws a select's button natively, in the scheme the page names: a light one under
    // Night's light text could not be read.
    const scheme = await page.getByLabel('Calculate into the future for…').evaluate((el) => getComputedStyle(el).colorScheme);
    expect(scheme, theme).toBe(theme === 'night' ? 'dark' : 'light');
    await expectShownWhole(page, errors, `${theme}: Settings`);
    await page.screenshot({ path: path.join(artifactsDir, `settings-${theme}.png`), fullPage: true });
  }
});

test('the default account chosen in Settings is the one Accounts shows, and back', async ({ page, server }) => {
  await openSettings(page, server);
  const ids: Record<string, number> = {};
  for (const [name, type] of [['Joint', 'checking'], ['Rainy day', 'savings'], ['Visa', 'credit_card']]) {
    ids[name] = ((await server.api('POST', '/accounts', { name, type, current_balance: 10 })).body as { id: number }).id;
  }
  await page.reload();
  await page.locator('.nav-item', { hasText: 'Settings' }).click();
  const choice = page.getByLabel('Default account');
  await expect(choice).toHaveValue('');
  // Only an account that can pay bills can be the default; without one the first checking account is used.
  await expect(choice.locator('option')).toHaveText(['None (Everyday is used)', 'Everyday', 'Joint', 'Rainy day']);
  await choice.selectOption({ label: 'Joint' });
  await screenshotSizes(page, 'settings-default-account');
  await page.getByRole('button', { name: 'Save settings' }).click();
  await expect(page.locator('.toast')).toContainText('Settings saved');
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).default_account_id).toBe(ids.Joint);

  await page.locator('.nav-item', { hasText: 'Accounts' }).click();
  await expect(page.getByRole('button', { name: 'Default account: Joint' })).toBeDisabled();
  await page.locator('tr', { hasText: 'Rainy day' }).getByRole('button', { name: /Set default/ }).click();
  await expect(page.locator('.toast')).toContainText('Rainy day set as default account');
  await page.locator('.nav-item', { hasText: 'Settings' }).click();
  await expect(page.getByLabel('Default account')).toHaveValue(String(ids['Rainy day']));

  // Another setting saved leaves the default as it is; "None" clears it.
  const saved = async () => {
    const sent = page.waitForRequest((r) => r.method() === 'PATCH' && r.url().endsWith('/settings'));
    const answered = page.waitForResponse((r) => r.request().method() === 'PATCH' && r.url().endsWith('/settings'));
    await page.getByRole('button', { name: 'Save settings' }).click();
    await answered;
    // The save ends with the plan read again, which starts the fields from what is stored: a choice made before
    // that would be undone, as for a user who changes a field while "Saving…" is shown.
    await expect(page.getByRole('button', { name: 'Save settings' })).toBeEnabled();
    return (await sent).postDataJSON() as Record<string, unknown>;
  };
  await page.getByLabel('Calculate into the future for…').selectOption('25');
  expect(await saved()).not.toHaveProperty('default_account_id');
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).default_account_id).toBe(ids['Rainy day']);
  await page.getByLabel('Default account').selectOption({ label: 'None (Everyday is used)' });
  expect(await saved()).toMatchObject({ default_account_id: null });
  expect(((await server.api('GET', '/settings')).body as Record<string, unknown>).default_account_id).toBeNull();
  await page.locator('.nav-item', { hasText: 'Accounts' }).click();
  await expect(page.getByRole('button', { name: 'Default account: Joint' })).toHaveCount(0);
});
