// The Settings view's state: the default account, the horizon fields, the table length, the help toggle, the
// theme and the save.
import { useReducer, useState } from 'react';
import { errorText } from '../../api';
import { useApp } from '../../state';
import { applyTheme, readHelpShowToggle, readMonths, readTheme, storageDefaults, storageKeys, writeFlag, writeText, type Theme } from '../../state/storage';
import { defaultAccountChange, defaultAccountOptions, storedDefaultChoice } from './defaultAccount';
import { endYearOf } from './horizon';
import { horizonError, horizonReducer, horizonStart } from './horizonState';

// Read once when the script loads.
const scriptYear = new Date().getFullYear();

export function useSettingsView() {
  const { settings, accounts, api, refreshWorld, notify } = useApp();
  const Y = scriptYear;
  const [horizon, dispatch] = useReducer(horizonReducer, null, () => horizonStart(endYearOf(settings, Y), Y));
  const [tableLength, setTableLength] = useState(() => String(readMonths(storageKeys.forecastMonthsDisplay, storageDefaults.forecastMonthsDisplay)));
  const [showHelp, setShowHelp] = useState(readHelpShowToggle);
  const [theme, setTheme] = useState<Theme>(readTheme);
  const [saving, setSaving] = useState(false);
  const storedDefault = storedDefaultChoice(accounts, settings?.default_account_id);
  const [defaultChoice, setDefaultChoice] = useState(storedDefault);
  // New settings from the store (after any save or reload, the Accounts view's too) start the fields again.
  const [shownSettings, setShownSettings] = useState(settings);
  if (shownSettings !== settings) {
    setShownSettings(settings);
    dispatch({ type: 'stored', endYear: endYearOf(settings, Y), year: Y });
    setDefaultChoice(storedDefault);
  }

  const toggleHelp = (on: 1 | 0) => {
    writeFlag(storageKeys.helpShowToggle, on === 1);
    setShowHelp(on === 1);
  };

  const chooseTheme = (id: Theme) => {
    applyTheme(id);
    setTheme(id);
  };

  const save = async () => {
    setSaving(true);
    try {
      await api.updateSettings({ projection_end_year: horizon.endYear, ...defaultAccountChange(defaultChoice, storedDefault) });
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

  return {
    defaultChoice,
    defaultOptions: defaultAccountOptions(accounts),
    chooseDefault: setDefaultChoice,
    year: Y,
    horizon,
    yearError: horizonError(horizon, Y),
    chooseHorizon: (choice: string) => dispatch({ type: 'choose', choice, year: Y }),
    typeYear: (text: string) => dispatch({ type: 'typeYear', text }),
    tableLength,
    setTableLength,
    showHelp,
    toggleHelp,
    theme,
    chooseTheme,
    saving,
    save,
  };
}

export type SettingsViewState = ReturnType<typeof useSettingsView>;
