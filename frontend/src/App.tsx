import type { Api } from './api';
import { AppShell } from './shell/AppShell';
import { AppProvider } from './state';

export function App({ api }: { api?: Api }) {
  return (
    <AppProvider api={api}>
      <AppShell />
    </AppProvider>
  );
}
