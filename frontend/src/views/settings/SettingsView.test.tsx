import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { App } from '../../App';
import { fakeApi } from '../../test/fakeApi';

const Y = new Date().getFullYear();

function settingsApp(endYear: number, update: (body: unknown) => unknown) {
  const api = fakeApi({
    getSettings: () => ({ id: 1, projection_end_year: endYear }),
    listAccounts: () => [{ id: 1, name: 'Checking', type: 'checking', current_balance: 0 }],
    listScenarios: () => [],
    listBills: () => [],
    runProjection: () => ({ months: {} }),
    updateSettings: (body) => update(body),
  });
  render(<App api={api} />);
  return api;
}

async function openSettings() {
  const user = userEvent.setup();
  await user.click(await screen.findByText('Settings', { selector: '.nav-label' }));
  return user;
}

describe('SettingsView', () => {
  it('shows a custom end year in its field', async () => {
    settingsApp(Y + 33, () => ({}));
    await openSettings();
    expect((screen.getByDisplayValue('Custom year…') as HTMLSelectElement).value).toBe('custom');
    expect(screen.getByDisplayValue(String(Y + 33))).toBeTruthy();
    expect(screen.getByText('Calculate until…')).toBeTruthy();
    expect(screen.getByText(/Projecting/).textContent).toBe(`Projecting 33 years into the future — through ${Y + 33}.`);
  });

  it('saves a chosen horizon and the table length', async () => {
    const api = settingsApp(Y + 40, (body) => ({ projection_end_year: (body as { projection_end_year: number }).projection_end_year }));
    const user = await openSettings();
    await user.selectOptions(screen.getByDisplayValue('40 years'), '25');
    await user.selectOptions(screen.getByDisplayValue('24 months (2 years)'), '60');
    await user.click(screen.getByText('Save settings'));
    await waitFor(() => expect(api.updateSettings).toHaveBeenCalledWith({ projection_end_year: Y + 25 }));
    expect(await screen.findByText('Settings saved')).toBeTruthy();
    expect(localStorage.getItem('forecast_months_display')).toBe('60');
  });

  it('reports a refused save and stores nothing', async () => {
    settingsApp(Y + 40, () => {
      throw new Error('update_settings: sqlite: database is locked');
    });
    const user = await openSettings();
    await user.selectOptions(screen.getByDisplayValue('40 years'), 'custom');
    const field = screen.getByDisplayValue(String(Y + 40));
    await user.clear(field);
    await user.type(field, String(Y + 60));
    await user.selectOptions(screen.getByDisplayValue('24 months (2 years)'), '12');
    await user.click(screen.getByText('Save settings'));
    expect(await screen.findByText('Sqlite: database is locked')).toBeTruthy();
    expect(localStorage.getItem('forecast_months_display')).toBeNull();
    expect(screen.getByDisplayValue(String(Y + 60))).toBeTruthy();
  });

  it('applies the theme and the help switch at once', async () => {
    settingsApp(Y + 40, () => ({}));
    const user = await openSettings();
    await user.click(screen.getByText('🌺 Night'));
    expect(document.documentElement.getAttribute('data-theme')).toBe('night');
    expect(localStorage.getItem('quillmarsh_theme')).toBe('night');
    await user.click(screen.getByText('Show help toggle'));
    expect(localStorage.getItem('help_show_toggle')).toBe('false');
  });

  it('refuses a custom year the plan cannot run to, or text that is not a year: the field keeps it, says so, and Save waits', async () => {
    const api = settingsApp(Y, () => ({}));
    const user = await openSettings();
    const field = screen.getByDisplayValue(String(Y));
    const save = screen.getByText('Save settings').closest('button') as HTMLButtonElement;
    const error = `Enter a year from ${Y + 1} to ${Y + 100}.`;
    expect(screen.getByText(error)).toBeTruthy();
    expect(screen.queryByText('Your forecast runs through January of this year.')).toBeNull();
    expect(save.disabled).toBe(true);
    for (const typed of [String(Y + 101), 'next year']) {
      await user.clear(field);
      await user.type(field, typed);
      expect((field as HTMLInputElement).value).toBe(typed);
      expect(screen.getByText(error)).toBeTruthy();
      expect(save.disabled).toBe(true);
    }
    await user.clear(field);
    await user.type(field, String(Y + 1));
    expect(screen.queryByText(error)).toBeNull();
    expect(save.disabled).toBe(false);
    await user.click(save);
    await waitFor(() => expect(api.updateSettings).toHaveBeenCalledWith({ projection_end_year: Y + 1 }));
  });
});
