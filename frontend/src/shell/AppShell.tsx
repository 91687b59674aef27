import type { ComponentType } from 'react';
import { Toast } from '../components';
import { useApp } from '../state';
import { views as defaultViews, type ViewProps } from '../views';
import { shownView, viewKey } from './activeView';
import { BootScreen } from './BootScreen';
import { Sidebar } from './Sidebar';
import { ViewBoundary } from './ViewBoundary';

export interface AppShellProps {
  // The view table; tests give stand-ins.
  views?: Readonly<Record<string, ComponentType<ViewProps>>>;
}

export function AppShell({ views = defaultViews }: AppShellProps) {
  const { loading, activeView, notification, navigateTo, navigation } = useApp();
  // The toast's live region stands in the same place from the boot screen on, so that the first toast is heard.
  const toast = <Toast message={notification?.message} kind={notification?.kind} />;
  if (loading)
    return (
      <>
        <BootScreen />
        {toast}
      </>
    );

  const view = shownView(activeView, views);
  const View = views[view];
  return (
    <>
      <div className="app">
        <Sidebar activeView={view} onNavigate={(id) => navigateTo(id)} />
        <main className="main-content">
          <ViewBoundary key={viewKey(view, navigation)}>
            <View navigateTo={navigateTo} params={navigation.params[view] ?? {}} />
          </ViewBoundary>
        </main>
      </div>
      {toast}
    </>
  );
}
