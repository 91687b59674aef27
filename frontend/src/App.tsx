import type { Api } from './api';
import type { Lists } from './state/boot';
import { AppShell } from './shell/AppShell';
import { AppProvider } from './state';

export function App({ api, firstLists, initialLists }: { api?: Api; firstLists?: Promise<Lists>; initialLists?: Lists }) {
  return (
    <AppProvider api={api} firstLists={firstLists} initialLists={initialLists}>
      <AppShell />
    </AppProvider>
  );
}
