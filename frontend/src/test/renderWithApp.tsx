// Renders a view inside the shared state with a fake command table, once the boot's lists are in, with the toast.
import { configure, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import type { Api } from '../api';
import { Toast } from '../components';
import { AppProvider, useApp } from '../state';

// Whole views do real work between renders; a loaded machine needs more than the default second.
configure({ asyncUtilTimeout: 5000 });

function Booted({ children }: { children: ReactNode }) {
  const { loading, notification } = useApp();
  if (loading) return null;
  return (
    <>
      {children}
      {notification && <Toast message={notification.message} kind={notification.kind} />}
    </>
  );
}

export function renderWithApp(ui: ReactNode, api: Api) {
  return render(
    <AppProvider api={api}>
      <Booted>{ui}</Booted>
    </AppProvider>,
  );
}
