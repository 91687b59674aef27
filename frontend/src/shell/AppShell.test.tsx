import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { StrictMode, useEffect } from 'react';
import { describe, expect, it } from 'vitest';
import { AppProvider, useApp } from '../state';
import { bootAnswers, fakeApi } from '../test/fakeApi';
import type { ViewProps } from '../views';
import { views } from '../views';
import { AppShell } from './AppShell';

function renderShell(table = views) {
  const api = fakeApi(bootAnswers());
  return render(
    <StrictMode>
      <AppProvider api={api}>
        <AppShell views={table} />
      </AppProvider>
    </StrictMode>,
  );
}

describe('app shell', () => {
  it('shows the sidebar in order with the Dashboard active, and switches views', async () => {
    const { container } = renderShell();
    expect(container.querySelector('.boot-logo')).not.toBeNull();
    const nav = await screen.findByRole('navigation');
    const items = within(nav).getAllByRole('button');
    expect(items.map((b) => b.textContent)).toEqual([
      '◈Dashboard',
      '☑Cash Flow',
      '◉Accounts',
      '↑Income',
      '↓Bills',
      '◇Events',
      '✂Prune',
      '🌾Rudider',
      '⚙Settings',
    ]);
    expect(container.querySelector('.nav-active')?.textContent).toBe('◈Dashboard');
    const main = container.querySelector('main.main-content') as HTMLElement;
    expect(within(main).getByRole('heading', { level: 1 }).textContent).toBe('Dashboard');

    await userEvent.click(screen.getByText('Prune'));
    expect(container.querySelector('.nav-active')?.textContent).toBe('✂Prune');
    expect(within(main).getByRole('heading', { level: 1 }).textContent).toBe('Prune');
    await userEvent.click(screen.getByText('Settings'));
    expect(container.querySelector('.sidebar-footer .nav-active')?.textContent).toBe('⚙Settings');
  });

  it('rebuilds Cash Flow at the month asked for, even while it is shown', async () => {
    let mounts = 0;
    function CashFlow({ params, navigateTo }: ViewProps) {
      useEffect(() => {
        mounts += 1;
      }, []);
      return (
        <div>
          <p>month {String(params.month ?? 'current')}</p>
          <button onClick={() => navigateTo('cashflow', { month: '2026-07-01' })}>July</button>
        </div>
      );
    }
    function Dashboard({ navigateTo }: ViewProps) {
      return <button onClick={() => navigateTo('cashflow', { month: '2026-05-01' })}>May</button>;
    }
    renderShell({ ...views, dashboard: Dashboard, cashflow: CashFlow });
    await userEvent.click(await screen.findByText('May'));
    expect(screen.getByText('month 2026-05-01')).toBeTruthy();
    const afterFirst = mounts;
    await userEvent.click(screen.getByText('July'));
    expect(screen.getByText('month 2026-07-01')).toBeTruthy();
    expect(mounts).toBeGreaterThan(afterFirst);
    await userEvent.click(screen.getByText('Cash Flow'));
    expect(screen.getByText('month current')).toBeTruthy();
  });

  it('shows the Dashboard for an unknown view, and the toast while a notification is set', async () => {
    function Dashboard() {
      const { setView, notify } = useApp();
      return (
        <div>
          <h1>Dash</h1>
          <button onClick={() => setView('nowhere')}>lost</button>
          <button onClick={() => notify('Saved')}>save</button>
        </div>
      );
    }
    const { container } = renderShell({ ...views, dashboard: Dashboard });
    await userEvent.click(await screen.findByText('lost'));
    expect(screen.getByRole('heading').textContent).toBe('Dash');
    expect(container.querySelector('.nav-active')?.textContent).toBe('◈Dashboard');
    await userEvent.click(screen.getByText('save'));
    expect(container.querySelector('.toast')?.textContent).toBe('✓Saved');
  });

  it('keeps one live region from the boot screen on and writes each toast into it', async () => {
    function Dashboard() {
      const { notify } = useApp();
      return <button onClick={() => notify('Bill deleted')}>save</button>;
    }
    const { container } = renderShell({ ...views, dashboard: Dashboard });
    expect(container.querySelector('.boot-logo')).not.toBeNull();
    // The boot screen's spinner is a status of its own.
    const region = screen.getAllByRole('status').find((el) => el.getAttribute('aria-live') === 'polite')!;
    expect(region).toBeTruthy();
    expect(region.textContent).toBe('');
    await userEvent.click(await screen.findByText('save'));
    expect(screen.getByRole('status')).toBe(region);
    expect(region.textContent).toBe('✓Bill deleted');
  });

  it('keeps a view that throws inside its own frame: the sidebar still switches, the error is logged, the view can be shown again', async () => {
    let broken = true;
    function Accounts() {
      if (broken) throw new Error('cannot draw');
      return <h1>Accounts drawn</h1>;
    }
    const logged: unknown[][] = [];
    const original = console.error;
    console.error = (...args: unknown[]) => logged.push(args);
    // React rethrows a render error to the window in development; the boundary has handled it.
    const quiet = (e: ErrorEvent) => e.preventDefault();
    window.addEventListener('error', quiet);
    try {
      const { container } = renderShell({ ...views, accounts: Accounts });
      await userEvent.click(await screen.findByText('Accounts'));
      const main = container.querySelector('main.main-content') as HTMLElement;
      expect(within(main).getByRole('alert').textContent).toBe('This view could not be shown.Show it again');
      expect(logged.some((args) => args.some((a) => a instanceof Error && a.message === 'cannot draw'))).toBe(true);

      await userEvent.click(screen.getByText('Prune'));
      expect(within(main).getByRole('heading', { level: 1 }).textContent).toBe('Prune');
      await userEvent.click(screen.getByText('Accounts'));
      expect(within(main).getByRole('alert')).toBeTruthy();
      broken = false;
      await userEvent.click(screen.getByText('Show it again'));
      expect(within(main).getByRole('heading', { level: 1 }).textContent).toBe('Accounts drawn');
    } finally {
      console.error = original;
      window.removeEventListener('error', quiet);
    }
  });
});
