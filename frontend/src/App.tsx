import type { Api } from './api';
import type { Lists } from './state/boot';
import { AppShell } from './shell/AppShell';
import { AppProvider } from './state';

export function App({ api, firstLists }: { api?: Api; firstLists?: Promise<Lists> }) {
  return (
    <AppProvider api={api} firstLists={firstLists}>
      <AppShell />
    </AppProvider>
  );
}
