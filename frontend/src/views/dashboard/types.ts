// The fields of the shared lists and of the projection document that the Dashboard reads.

export interface DashAccount {
  readonly id: number;
  readonly name: string;
  readonly type: string;
  readonly current_balance: number;
  readonly interest_rate?: number | null;
  readonly cc_payment_type?: string | null;
  readonly balance_updated_at?: string | null;
}

export interface DashBill {
  readonly id: number;
  readonly pay_from_account_id?: number | null;
  readonly pay_to_account_id?: number | null;
  readonly display_amount?: number | null;
}

export interface OneTimeAmount {
  readonly label: string;
  readonly amount: number;
}

export interface ProjectionMonth {
  readonly account_balances?: Record<string, number>;
  readonly bills_applied?: Record<string, number>;
  readonly net_worth?: number;
  readonly total_income?: number;
  readonly total_expenses?: number;
  readonly active_scenario_name?: string | null;
  readonly one_time_income?: readonly OneTimeAmount[];
  readonly one_time_expenses?: readonly OneTimeAmount[];
}

export interface Projection {
  readonly months: Record<string, ProjectionMonth>;
}

export interface Milestone {
  readonly planned_month: string;
  readonly label: string;
  readonly emoji?: string | null;
  readonly sandbox_session_id?: number | null;
}

// A zoom window: the first and last month shown, "YYYY-MM-01".
export interface MonthWindow {
  readonly start: string;
  readonly end: string;
}
