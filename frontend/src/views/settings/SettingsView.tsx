import { useState } from 'react';
import { errorText } from '../../api';
import { devServerBase } from '../../api/transport';
import { Button, Field, Select, TextInput, Toggle } from '../../components';
import { useApp } from '../../state';
import { applyTheme, readHelpShowToggle, readMonths, readTheme, storageDefaults, storageKeys, writeFlag, writeText, type Theme } from '../../state/storage';
import type { ViewProps } from '../types';
import { CUSTOM_HORIZON, customYearError, endYearError, endYearForChoice, endYearOf, horizonChoice, horizonOptions, tableLengthOptions, typedEndYear } from './horizon';
import './settings.css';

// Read once when the script loads.
const scriptYear = new Date().getFullYear();

const themes: readonly { id: Theme; name: string; line: string }[] = [
  { id: 'spring', name: '🌸 Spring', line: 'Bright, warm, growth-oriented' },
  { id: 'night', name: '🌺 Night', line: 'Refined dark mode' },
];

export function SettingsView(_props: ViewProps) {
  const { settings, api, refreshWorld, notify } = useApp();
  const Y = scriptYear;
  const [endYear, setEndYear] = useState(() => endYearOf(settings, Y));
  const [choice, setChoice] = useState(() => horizonChoice(endYearOf(settings, Y), Y));
  const [customText, setCustomText] = useState(() => String(endYearOf(settings, Y)));
  const [tableLength, setTableLength] = useState(() => String(readMonths(storageKeys.forecastMonthsDisplay, storageDefaults.forecastMonthsDisplay)));
  const [showHelp, setShowHelp] = useState(readHelpShowToggle);
  const [theme, setTheme] = useState<Theme>(readTheme);
  const [saving, setSaving] = useState(false);
  // New settings from the store (after any save or reload) start the horizon fields again.
  const [shownSettings, setShownSettings] = useState(settings);
  if (shownSettings !== settings) {
    setShownSettings(settings);
    const year = endYearOf(settings, Y);
    setEndYear(year);
    setChoice(horizonChoice(year, Y));
    setCustomText(String(year));
  }
  // The custom field is judged by its text, which may not be a year at all.
  const yearError = choice === CUSTOM_HORIZON ? customYearError(customText, Y) : endYearError(endYear, Y);

  const chooseHorizon = (value: string) => {
    setChoice(value);
    const year = endYearForChoice(value, endYear, Y);
    setEndYear(year);
    setCustomText(String(year));
  };

  const typeYear = (text: string) => {
    setCustomText(text);
    setEndYear((previous) => typedEndYear(text, previous));
  };

  const save = async () => {
    setSaving(true);
    try {
      await api.updateSettings({ projection_end_year: endYear });
      writeText(storageKeys.forecastMonthsDisplay, tableLength);
      // The end year is stored by now; a failed reload only leaves the old lists on screen.
      await refreshWorld().catch(() => undefined);
      notify('Settings saved');
    } catch (error) {
      notify(errorText(error), 'error');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="view settings-view">
      <h1 className="view-title">Settings</h1>
      <p className="view-subtitle">Configure your projection horizon, display preferences, and default account.</p>

      <section className="card settings-section">
        <h2 className="settings-heading">Projection horizon</h2>
        <Field label="Calculate into the future for…" hint="How far ahead your forecast runs. 40 years is a solid default for most people.">
          <Select value={choice} options={horizonOptions} onChange={chooseHorizon} />
        </Field>
        {choice === CUSTOM_HORIZON && (
          <Field label="Calculate until…" hint="Your forecast runs through January of this year." error={yearError}>
            <TextInput inputMode="numeric" value={customText} onChange={typeYear} />
          </Field>
        )}
        <div className="settings-callout">
          <span className="settings-callout-icon">🌸</span>
          <span>
            Projecting <strong>{endYear - Y} years</strong> into the future — through <strong>{endYear}</strong>.
          </span>
        </div>
      </section>

      <section className="card settings-section">
        <h2 className="settings-heading">Dashboard display</h2>
        <Field
          label="Account forecast table — months to show"
          hint="How many months of projected balances to display in the account table on the dashboard."
        >
          <Select value={tableLength} options={tableLengthOptions} onChange={setTableLength} />
        </Field>
        <div className="field">
          <span className="field-label">Show contextual help on each page</span>
          <div className="settings-toggle">
            <Toggle
            checked={showHelp}
            label="Show help toggle"
            onChange={(on) => {
              writeFlag(storageKeys.helpShowToggle, on === 1);
              setShowHelp(on === 1);
              }}
            />
          </div>
          <div className="field-hint">
            Displays a '? How this works' button on each page. Turn off once you know your way around.
          </div>
        </div>
      </section>

      <section className="card settings-section">
        <h2 className="settings-heading">Appearance</h2>
        <p className="settings-hint">Choose a theme. Spring is bright and growth-oriented. Night is the classic dark mode.</p>
        <div className="theme-choices">
          {themes.map((t) => (
            <button
              key={t.id}
              type="button"
              className={t.id === theme ? 'theme-choice theme-active' : 'theme-choice'}
              aria-pressed={t.id === theme}
              onClick={() => {
                applyTheme(t.id);
                setTheme(t.id);
              }}
            >
              <span className="theme-name">{t.name}</span>
              <span className="theme-line">{t.line}</span>
            </button>
          ))}
        </div>
      </section>

      <section className="card settings-section">
        <h2 className="settings-heading">About</h2>
        <dl className="settings-about">
          <dt>App</dt>
          <dd>🌸 Quillmarsh</dd>
          <dt>Version</dt>
          <dd className="mono">1.0.0-beta.1</dd>
          <dt>API endpoint</dt>
          <dd className="mono">{devServerBase}</dd>
          <dt>Database</dt>
          <dd>SQLite</dd>
        </dl>
      </section>

      <div className="settings-actions">
        <Button label={saving ? 'Saving…' : 'Save settings'} disabled={saving || yearError !== null} onClick={save} />
      </div>
    </div>
  );
}
