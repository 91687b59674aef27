// The Settings view's cards: the projection horizon, the Dashboard's display, the theme and what is running.
import { devServerBase } from '../../api/transport';
import { Field, Select, TextInput, Toggle } from '../../components';
import type { Theme } from '../../state/storage';
import { CUSTOM_HORIZON, horizonOptions, tableLengthOptions } from './horizon';
import type { SettingsViewState } from './useSettingsView';

const themes: readonly { id: Theme; name: string; line: string }[] = [
  { id: 'spring', name: '🌸 Spring', line: 'Bright, warm, growth-oriented' },
  { id: 'night', name: '🌺 Night', line: 'Refined dark mode' },
];

type DefaultAccountSectionProps = Pick<SettingsViewState, 'defaultChoice' | 'defaultOptions' | 'chooseDefault'>;

// The same setting as the Accounts view's "Set default" and its form's toggle.
export function DefaultAccountSection({ defaultChoice, defaultOptions, chooseDefault }: DefaultAccountSectionProps) {
  return (
    <section className="card settings-section">
      <Field label="Default account" hint="Bills and income with no specific account assigned will use this account">
        <Select value={defaultChoice} options={defaultOptions} onChange={chooseDefault} />
      </Field>
    </section>
  );
}

type HorizonSectionProps = Pick<SettingsViewState, 'year' | 'horizon' | 'yearError' | 'chooseHorizon' | 'typeYear'>;

export function HorizonSection({ year: Y, horizon: { endYear, choice, customText }, yearError, chooseHorizon, typeYear }: HorizonSectionProps) {
  return (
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
  );
}

type DisplaySectionProps = Pick<SettingsViewState, 'tableLength' | 'setTableLength' | 'showHelp' | 'toggleHelp'>;

export function DisplaySection({ tableLength, setTableLength, showHelp, toggleHelp }: DisplaySectionProps) {
  return (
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
          <Toggle checked={showHelp} label="Show help toggle" onChange={toggleHelp} />
        </div>
        <div className="field-hint">
          Displays a '? How this works' button on each page. Turn off once you know your way around.
        </div>
      </div>
    </section>
  );
}

type AppearanceSectionProps = Pick<SettingsViewState, 'theme' | 'chooseTheme'>;

export function AppearanceSection({ theme, chooseTheme }: AppearanceSectionProps) {
  return (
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
            onClick={() => chooseTheme(t.id)}
          >
            <span className="theme-name">{t.name}</span>
            <span className="theme-line">{t.line}</span>
          </button>
        ))}
      </div>
    </section>
  );
}

export function AboutSection() {
  return (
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
  );
}
