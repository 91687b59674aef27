// The Settings view: the default account, the projection horizon, the Dashboard's display, the theme, and what is running.
import { Button } from '../../components';
import type { ViewProps } from '../types';
import { AboutSection, AppearanceSection, DefaultAccountSection, DisplaySection, HorizonSection } from './SettingsSections';
import { useSettingsView } from './useSettingsView';
import './settings.css';

export function SettingsView(_props: ViewProps) {
  const state = useSettingsView();
  const { saving, yearError, save } = state;
  return (
    <div className="view settings-view">
      <h1 className="view-title">Settings</h1>
      <p className="view-subtitle">Configure your projection horizon, display preferences, and default account.</p>
      <DefaultAccountSection {...state} />
      <HorizonSection {...state} />
      <DisplaySection {...state} />
      <AppearanceSection {...state} />
      <AboutSection />
      <div className="settings-actions">
        <Button label={saving ? 'Saving…' : 'Save settings'} disabled={saving || yearError !== null} onClick={save} />
      </div>
    </div>
  );
}
