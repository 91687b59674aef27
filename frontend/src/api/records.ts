// The shapes of what the commands answer and of the bodies the page sends: one record type per table the page
// reads (keys are the column names), the projection and this-month documents, and the strategy result. Flags are
// the integers 0 and 1; months are "YYYY-MM-01" texts; ids in object keys are decimal texts.
//
// These are type aliases, not interfaces, so that a record still passes where a helper takes any row object.

// Any row object, for the pure helpers that read a column by name whatever the table.
export type RecordObject = Record<string, unknown>;

export type Id = number;
export type Flag = number;
export type MonthText = string;

export type AccountType = 'checking' | 'savings' | 'credit_card' | 'line_of_credit' | 'investment' | 'retirement' | 'loan' | (string & {});
export type CardPaymentType = 'full' | 'fixed' | 'minimum';

export type Account = {
  id: Id;
  name: string;
  type: AccountType;
  current_balance: number;
  credit_limit: number | null;
  interest_rate: number | null;
  cc_monthly_payment: number | null;
  is_active: Flag;
  sort_order: number;
  notes: string | null;
  cc_closing_day: number | null;
  cc_payment_day: number | null;
  cc_payment_account_id: Id | null;
  cc_is_autopay: Flag;
  cc_payment_type: CardPaymentType | (string & {});
  cc_fixed_amount: number | null;
  loc_payment_type: string | null;
  balance_updated_at: string;
  created_at: string;
  updated_at: string;
};

export type Settings = {
  id: Id;
  birth_year: number | null;
  projection_end_year: number;
  default_account_id: Id | null;
  created_at?: string;
  updated_at?: string;
};

export type Scenario = {
  id: Id;
  name: string;
  description: string | null;
  is_baseline: Flag;
  created_at?: string;
  updated_at?: string;
};

export type Bill = {
  id: Id;
  label: string;
  category: string | null;
  default_amount: number;
  frequency: string;
  start_month: MonthText;
  end_month: MonthText | null;
  is_seasonal: Flag;
  pay_from_account_id: Id | null;
  pay_to_account_id: Id | null;
  is_active: Flag;
  sort_order: number;
  loan_is_amortized: Flag;
  loan_original_principal: number | null;
  loan_annual_rate: number | null;
  loan_term_months: number | null;
  loan_origination_date: string | null;
  is_locked: Flag;
  is_auto_generated: Flag;
  auto_source_account_id: Id | null;
  is_user_edited: Flag;
  escalation_rate: number | null;
  is_envelope: Flag;
  notes: string | null;
  created_at: string;
  updated_at: string;
  raise_month?: number | null;
  sandbox_session_id?: Id | null;
  parent_account_id?: Id | null;
};

// The bill list adds what the bill costs this month and, on a card's payment bill, the computed payment.
export type ListedBill = Bill & { display_amount?: number; computed_payment?: number | null };

export type IncomeStream = {
  id: Id;
  scenario_id: Id;
  label: string;
  amount: number;
  frequency: string;
  start_month: MonthText;
  end_month: MonthText | null;
  deposit_account_id: Id | null;
  notes: string | null;
  sandbox_session_id: Id | null;
  escalation_rate: number | null;
  raise_month: number | null;
  created_at?: string;
  updated_at?: string;
  applied_from_sandbox_id?: Id | null;
};

export type IncomeAdjustment = {
  id: Id;
  income_stream_id: Id;
  effective_month: MonthText;
  new_amount: number | null;
  label: string | null;
  sandbox_session_id: Id | null;
  created_at: string;
};

export type ScenarioSwitch = {
  id: Id;
  from_scenario_id: Id | null;
  to_scenario_id: Id;
  switch_month: MonthText;
  sandbox_session_id: Id | null;
  notes: string | null;
  created_at: string;
};

// One entry of a bill's amount schedule as a write answers it (`amount` null for an entry that ends the
// scheduled amount), and as the full listing sends it, with its 0/1 flags and its source.
export type ScheduleEntry = {
  id: Id;
  bill_id: Id;
  effective_month: MonthText;
  amount: number | null;
  label: string | null;
  created_at: string;
  one_month: boolean;
};

export type ListedScheduleEntry = {
  id: Id;
  bill_id: Id;
  effective_month: MonthText;
  amount: number | null;
  label: string | null;
  is_terminator: Flag;
  one_month: Flag;
  source: string;
  sandbox_session_id: Id | null;
  created_at?: string;
};

export type MonthlyOverride = {
  id: Id;
  bill_id: Id;
  month_number: number;
  amount: number;
  notes: string | null;
  updated_at: string;
};

export type SpendingEntry = {
  id: Id;
  bill_id: Id;
  month: MonthText;
  amount: number;
  label: string | null;
  recorded_at: string;
};

export type OneTimeIncome = {
  id: Id;
  label: string;
  amount: number;
  planned_month: MonthText;
  deposit_account_id: Id | null;
  sandbox_session_id: Id | null;
  notes: string | null;
  created_at: string;
  is_milestone: Flag;
};

export type OneTimeExpense = {
  id: Id;
  label: string;
  amount: number;
  planned_month: MonthText;
  pay_from_account_id: Id | null;
  sandbox_session_id: Id | null;
  notes: string | null;
  created_at: string;
  is_milestone: Flag;
};

export type OneTimeTransfer = {
  id: Id;
  label: string;
  amount: number;
  planned_month: MonthText;
  from_account_id: Id | null;
  to_account_id: Id | null;
  sandbox_session_id: Id | null;
  notes: string | null;
  created_at: string;
};

export type Milestone = {
  id: Id;
  label: string;
  planned_month: MonthText;
  planned_date: string | null;
  sandbox_session_id: Id | null;
  emoji: string | null;
  notes: string | null;
  created_at: string;
};

export type Sandbox = {
  id: Id;
  label: string;
  notes: string | null;
  is_archived: Flag;
  color: string | null;
  created_at: string;
  updated_at: string;
};

// A sandbox's stop of a live income stream or bill, as listed (the month from which it no longer counts) and as
// a save answers it (the request echoed).
export type SandboxCutoff = { id: Id; income_stream_id: Id; effective_month: MonthText; sandbox_session_id: Id };
export type SandboxBillStop = { id: Id; bill_id: Id; effective_month: MonthText; sandbox_session_id: Id };
export type SandboxCutoffSaved = { income_stream_id: Id; cutoff_month: MonthText; sandbox_session_id: Id };
export type SandboxBillStopSaved = { bill_id: Id; stop_month: MonthText; sandbox_session_id: Id };

export type ChartSeries = {
  id: Id;
  chart_id: Id;
  series_type: string;
  source_id: Id | null;
  label_override: string | null;
  color_hex: string | null;
  show_sandbox_overlay: Flag;
  sort_order: number;
};

export type Chart = {
  id: Id;
  label: string;
  chart_type: string;
  date_range_months: number | null;
  is_default: Flag;
  sandbox_session_id: Id | null;
  notes: string | null;
  created_at: string;
  updated_at: string;
  series: ChartSeries[];
};

// ---- The projection document

export type ProjectedOneTime = {
  id: Id;
  label: string;
  amount: number;
  planned_month: MonthText;
  deposit_account_id?: Id | null;
  pay_from_account_id?: Id | null;
  from_account_id?: Id | null;
  to_account_id?: Id | null;
};

export type ProjectionMonth = {
  month: MonthText;
  account_balances: Record<string, number>;
  income_applied: Record<string, number>;
  bills_applied: Record<string, number>;
  one_time_income: ProjectedOneTime[];
  one_time_expenses: ProjectedOneTime[];
  one_time_transfers: ProjectedOneTime[];
  total_income: number;
  total_expenses: number;
  net_worth: number;
  active_scenario_id: Id | null;
  active_scenario_name: string | null;
};

export type ProjectionDocument = {
  accounts: Record<string, string>;
  scenarios: Record<string, string>;
  start_month: MonthText;
  end_month: MonthText;
  sandbox_id: Id | null;
  generated_at: null;
  chart_series: unknown[];
  months: Record<MonthText, ProjectionMonth>;
};

export type ProjectionRequest = { start_month?: string; end_month?: string; sandbox_id?: Id | null };

// ---- The this-month document

type MonthEntryBase = { id: Id; label: string; completed: boolean; completion_id: Id | null };

export type MonthBill = MonthEntryBase & {
  category: string | null;
  default_amount: number;
  display_amount: number;
  frequency: string;
  start_month: MonthText;
  end_month: MonthText | null;
  pay_from_account_id: Id | null;
  pay_to_account_id: Id | null;
  escalation_rate: number | null;
  is_seasonal: Flag;
  is_envelope: Flag;
  is_auto_generated: Flag;
  is_locked: Flag;
  spending_entries?: SpendingEntry[];
  spent_amount?: number;
  remaining_amount?: number;
};

export type MonthIncome = MonthEntryBase & {
  amount: number;
  frequency: string;
  start_month: MonthText;
  deposit_account_id: Id | null;
  original_stream_id?: Id;
  monthly_amount?: number;
};

export type MonthOneTime = MonthEntryBase & { amount: number; deposit_account_id?: Id | null; pay_from_account_id?: Id | null };
export type MonthTransfer = MonthEntryBase & { amount: number; from_account_id: Id | null; to_account_id: Id | null };

export type ThisMonthDocument = {
  month: MonthText;
  bills: MonthBill[];
  income_streams: MonthIncome[];
  one_time_income: MonthOneTime[];
  one_time_expenses: MonthOneTime[];
  one_time_transfers: MonthTransfer[];
};

export type EventType = 'income' | 'one_time_income' | 'one_time_expense' | 'one_time_transfer' | 'bill';

export type Completion = { id: Id; event_type: EventType; event_id: Id; month: MonthText; completed_at: string };

// ---- Cards, statements and the debt strategy

export type StatementWindow = {
  bill_id: Id | null;
  paid_this_month: boolean;
  m1_amount: number | null;
  m2_amount: number | null;
};

export type StatementWindowSaved = {
  account_id: Id;
  bill_id: Id;
  completed: boolean;
  entries: Record<string, unknown>[];
};

export type BillLock = { bill_id: Id; is_locked: boolean };

export type CardMode = { mode: string; fixed_amount?: number | null; confirm_wipe_schedule?: boolean };

export type StrategyCard = {
  acct_id: Id;
  apr: number;
  balance: number;
  min_payment: number;
  name: string;
  payoff_month: MonthText | null;
};

export type StrategyScheduleEntry = { amount: number; bill_id: Id; effective_month: MonthText; label: string };

export type StrategyResult = {
  attack_order: StrategyCard[];
  debt_free_month: MonthText | null;
  monthly_budget: number;
  schedule_entries: StrategyScheduleEntry[];
  total_interest: number;
};

export type StrategyRequest = { attack_order: Id[]; monthly_budget?: number | null };

export type StrategyConfig = {
  id: Id;
  attack_order: string;
  monthly_budget: number | null;
  applied_at: string;
  debt_free_month: MonthText | null;
};

// ---- Bodies: the fields a create or an update sends (an update sends only what it changes)

// Any field may be sent as null: an optional one to clear it, a required one to be refused with its message.
type Fields<R> = { [K in Exclude<keyof R, 'id' | 'created_at' | 'updated_at'>]?: R[K] | null };

export type AccountBody = Fields<Account>;
export type SettingsBody = Fields<Settings>;
export type ScenarioBody = Fields<Scenario>;
export type BillBody = Fields<Bill>;
export type IncomeStreamBody = Fields<IncomeStream>;
export type IncomeAdjustmentBody = Fields<IncomeAdjustment>;
export type ScenarioSwitchBody = Fields<ScenarioSwitch>;
export type ScheduleEntryBody = { bill_id?: Id; effective_month?: MonthText; amount?: number | null; label?: string | null };
export type MonthlyOverrideBody = { month_number?: number; amount: number; notes?: string | null };
export type SpendingBody = { amount: number; month: MonthText; label?: string | null };
export type OneTimeIncomeBody = Fields<OneTimeIncome>;
export type OneTimeExpenseBody = Fields<OneTimeExpense>;
export type OneTimeTransferBody = Fields<OneTimeTransfer>;
export type MilestoneBody = Fields<Milestone>;
export type SandboxBody = Fields<Sandbox>;
export type SandboxStreamBody = Fields<IncomeStream>;
export type SandboxBillBody = Fields<Bill> & { amount?: number };
export type SandboxCutoffBody = { income_stream_id: Id; cutoff_month: MonthText };
export type SandboxBillStopBody = { bill_id: Id; stop_month: MonthText };
// A card's balance is sent as what has posted and what is pending.
export type BalanceBody = { current_balance: number } | { posted_balance: number; pending_amount: number };
export type StatementWindowBody = { paid_this_month: boolean; m1_amount?: number | null; m2_amount?: number | null };
export type ChartBody = Fields<Omit<Chart, 'series'>> & { series?: Fields<ChartSeries>[] };
export type ChartSeriesBody = Fields<ChartSeries>;
