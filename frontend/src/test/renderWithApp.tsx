// Renders a view inside the shared state with a fake command table, once the boot's lists are in, as the app
// shell shows it, with the notification the shell would show.
import { configure, render, screen } from '@testing-library/react';
import type { ComponentType, ReactNode } from 'react';
import type { Api } from '../api';
import { Toast } from '../components';
import { AppProvider, useApp } from '../state';
import type { ViewProps } from '../views/types';
import { fakeApi, type Answers } from './fakeApi';

// Whole views do real work between renders; a loaded machine needs more than the default second.
configure({ asyncUtilTimeout: 5000 });

// The notification as the shell's toast, or as one line of text "kind: message" for tests that read it whole.
export type NotificationShown = 'toast' | 'text';

function Booted({ children, notificationAs }: { children: ReactNode; notificationAs: NotificationShown }) {
  const { loading, notification } = useApp();
  if (loading) return null;
  return (
    <>
      {children}
      {notification &&
        (notificationAs === 'toast' ? (
          <Toast message={notification.message} kind={notification.kind} />
        ) : (
          <div data-testid="toast">{`${notification.kind}: ${notification.message}`}</div>
        ))}
    </>
  );
}

export function renderWithApp(ui: ReactNode, api: Api, notificationAs: NotificationShown = 'toast') {
  return render(
    <AppProvider api={api}>
      <Booted notificationAs={notificationAs}>{ui}</Booted>
    </AppProvider>,
  );
}

// A view whose fake API answers from `answers` (a value, or a function of the call's arguments); the boot lists
// default to empty and the projection to nothing. Resolves once `waitForText` shows.
export async function renderView(View: ComponentType<ViewProps>, answers: ViewAnswers, waitForText: string) {
  const all: ViewAnswers = { getSettings: { default_account_id: null }, listAccounts: [], listScenarios: [], listBills: [], runProjection: null, ...answers };
  const api = fakeApi(Object.fromEntries(Object.entries(all).map(([name, answer]) => [name, typeof answer === 'function' ? answer : () => answer])));
  renderWithApp(<View navigateTo={() => {}} params={{}} />, api, 'text');
  await screen.findAllByText(waitForText, undefined, { timeout: 10_000 });
  return api;
}

// A method's answer, or a function of its arguments that gives it.
export type ViewAnswers = { [K in keyof Answers]?: Answers[K] | object | null };
