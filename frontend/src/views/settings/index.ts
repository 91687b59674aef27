import { placeholderView } from '../Placeholder';

export const SettingsView = placeholderView('Settings');
