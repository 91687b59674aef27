// The view switch: view id to component. Each view lives in the folder named by its id, which exports the
// component its line names.
import type { ComponentType } from 'react';
import type { ViewProps } from './types';

import { DashboardView } from './dashboard';

import { CashFlowView } from './cashflow';

import { AccountsView } from './accounts';

import { IncomeView } from './income';

import { BillsView } from './bills';

import { EventsView } from './events';

import { PruneView } from './strategy';

import { RudiderView } from './rudider';

import { SettingsView } from './settings';

export type { ViewProps } from './types';

export const views: Readonly<Record<string, ComponentType<ViewProps>>> = {
  dashboard: DashboardView,

  cashflow: CashFlowView,

  accounts: AccountsView,

  income: IncomeView,

  bills: BillsView,

  events: EventsView,

  strategy: PruneView,

  rudider: RudiderView,

  settings: SettingsView,
};
