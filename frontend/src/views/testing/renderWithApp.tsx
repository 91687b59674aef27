// Renders a view inside the provider with a fake API: each method answers from `answers` (a value, or a function
// of the call's arguments), boot lists default to empty, and every call is recorded.
import { render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
import { vi } from 'vitest';
import type { Api } from '../../api';
import { AppProvider, useApp } from '../../state';
import type { ViewProps } from '../types';

export type Answers = Partial<Record<keyof Api, unknown>>;

export function fakeApi(answers: Answers) {
  const base: Answers = { getSettings: { default_account_id: null }, listAccounts: [], listScenarios: [], listBills: [], runProjection: null };
  const all = { ...base, ...answers };
  return new Proxy({} as Record<string, ReturnType<typeof vi.fn>>, {
    get(target, name: string | symbol) {
      // Not a promise: awaiting the fake must not call it.
      if (typeof name !== 'string' || name === 'then') return undefined;
      if (!target[name]) {
        target[name] = vi.fn(async (...args: unknown[]) => {
          const answer = all[name as keyof Api];
          return typeof answer === 'function' ? (answer as (...a: unknown[]) => unknown)(...args) : (answer ?? null);
        });
      }
      return target[name];
    },
  });
}

// Shows the toast's text, which the app shell would show.
function Notification() {
  const { notification } = useApp();
  return notification ? <div data-testid="toast">{`${notification.kind}: ${notification.message}`}</div> : null;
}

export async function renderWithApp(View: ComponentType<ViewProps>, answers: Answers, waitForText: string) {
  const api = fakeApi(answers);
  render(
    <AppProvider api={api as unknown as Api}>
      <View navigateTo={() => {}} params={{}} />
      <Notification />
    </AppProvider>,
  );
  await screen.findAllByText(waitForText);
  return api;
}
