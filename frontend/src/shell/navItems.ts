// The views of the sidebar, in order, and the Settings entry of its footer.

export interface NavItem {
  id: string;
  label: string;
  icon: string;
}

export const navItems: readonly NavItem[] = [
  { id: 'dashboard', label: 'Dashboard', icon: '◈' },
  { id: 'cashflow', label: 'Cash Flow', icon: '☑' },
  { id: 'accounts', label: 'Accounts', icon: '◉' },
  { id: 'income', label: 'Income', icon: '↑' },
  { id: 'bills', label: 'Bills', icon: '↓' },
  { id: 'events', label: 'Events', icon: '◇' },
  { id: 'strategy', label: 'Prune', icon: '✂' },
  { id: 'rudider', label: 'Rudider', icon: '🌾' },
];

export const settingsItem: NavItem = { id: 'settings', label: 'Settings', icon: '⚙' };
