// Which view the shell shows, and the identity that decides when it is rebuilt.
import type { Navigation } from '../state';

// An unknown view id shows the Dashboard.
export function shownView(activeView: string, known: Readonly<Record<string, unknown>>): string {
  return Object.hasOwn(known, activeView) ? activeView : 'dashboard';
}

// Cash Flow's identity carries a counter renewed on every navigation to it.
export function viewKey(view: string, navigation: Navigation): string {
  return view === 'cashflow' ? `cashflow-${navigation.cashflowVersion}` : view;
}
