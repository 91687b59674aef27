// Renders a view inside the provider with a fake API whose methods answer from `answers` (a value, or a function
// of the call's arguments); the boot lists default to empty and the projection to nothing.
import { render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
import type { MethodName } from '../../api/table';
import { AppProvider, useApp } from '../../state';
import { fakeApi } from '../../test/fakeApi';
import type { ViewProps } from '../types';

export type Answers = Partial<Record<MethodName, unknown>>;

const asFunction = (answer: unknown) => (typeof answer === 'function' ? (answer as (...args: unknown[]) => unknown) : () => answer);

// Shows the toast's text, which the app shell would show.
function Notification() {
  const { notification } = useApp();
  return notification ? <div data-testid="toast">{`${notification.kind}: ${notification.message}`}</div> : null;
}

export async function renderWithApp(View: ComponentType<ViewProps>, answers: Answers, waitForText: string) {
  const all: Answers = { getSettings: { default_account_id: null }, listAccounts: [], listScenarios: [], listBills: [], runProjection: null, ...answers };
  const api = fakeApi(Object.fromEntries(Object.entries(all).map(([name, answer]) => [name, asFunction(answer)])));
  render(
    <AppProvider api={api}>
      <View navigateTo={() => {}} params={{}} />
      <Notification />
    </AppProvider>,
  );
  await screen.findAllByText(waitForText, undefined, { timeout: 10_000 });
  return api;
}
